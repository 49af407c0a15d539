#include "views/satellites_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view_rig.h"

namespace norvane {
namespace {

using test::ViewRig;

void Paint(ViewRig& rig, SatellitesPainter& painter) {
  ViewPaint p = rig.Begin();
  painter.DrawSatellites(p);
  rig.End();
}

TEST(SatellitesView, FourSatellitesOnA240PixelScreenGiveBars60Wide) {
  ViewRig rig;
  SatellitesPainter painter;
  Paint(rig, painter);
  const Size client{240, 320};
  EXPECT_EQ(BarAreaTop(client), 256);
  for (int k = 0; k < 4; ++k) {
    const Rect bar = BarRect(client, 4, k, 100);
    EXPECT_EQ(bar, (Rect{60 * k, 256, 60 * (k + 1), 320}));
  }
  EXPECT_EQ(BarRect(client, 4, 0, 42).top, 293);  // 320 - 0.2 x 320 x 42 / 100 = 293.12
  EXPECT_EQ(BarRect(client, 0, 0, 42).Width(), 0);
  EXPECT_EQ(BarRect(client, 3, 2, 150).top, 256);  // a signal above 100 stays in the bar area
  EXPECT_EQ(BarRect(client, 3, 2, -5).top, 320);

  // The bars in table order: PRN 3, 7, 19, 28; the third is not used.
  const int prns[] = {3, 7, 19, 28};
  const float snrs[] = {42, 30, 18, 47};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const bool used = k != 2;
    const Rect bar = BarRect(client, 4, k, snrs[k]);
    EXPECT_EQ(rig.At(bar.left + 5, bar.top + 3), used ? rig.scheme.OK() : rig.scheme.LtGray());
    EXPECT_EQ(rig.At(bar.left + 5, bar.top - 2), rig.scheme.Bk());
    const char number[3] = {char('0' + prns[k] / 10), char('0' + prns[k] % 10), 0};
    const test::DrawnText* label = nullptr;  // the bar's number (the sky plot has one too)
    for (const test::DrawnText& t : rig.Canvas().texts)
      if (t.text == number && t.rect.bottom == 320) label = &t;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->rect.left, 60 * k);
    EXPECT_EQ(label->rect.right, 60 * (k + 1));
    EXPECT_EQ(label->rect.bottom, 320);
    EXPECT_TRUE(label->flags & kTextCenter);
    EXPECT_EQ(label->colour, used ? rig.scheme.Err() : rig.scheme.OK());
  }
  EXPECT_EQ(rig.At(30, 256), rig.scheme.Gray());  // the bar area's top line
}

TEST(SatellitesView, ElevationNinetyLiesOnTheOuterCircleAndZeroInTheCentre) {
  const Rect square = SkySquare({240, 320});
  EXPECT_EQ(square, (Rect{0, 0, 240, 240}));
  EXPECT_EQ(SkySquare({480, 320}), (Rect{112, 0, 368, 256}));  // wide: centred horizontally

  auto near = [](PointF p, float x, float y) { return std::fabs(p.x - x) < 0.01f && std::fabs(p.y - y) < 0.01f; };
  EXPECT_TRUE(near(SkyPoint(square, 90, 0, 0), 120, 0));
  EXPECT_TRUE(near(SkyPoint(square, 0, 0, 0), 120, 120));
  EXPECT_TRUE(near(SkyPoint(square, 0, 200, 0), 120, 120));
  EXPECT_TRUE(near(SkyPoint(square, 45, 90, 0), 180, 120));              // east is to the right
  EXPECT_TRUE(near(SkyPoint(square, 90, 180, 0), 120, 240));             // south at the bottom
  EXPECT_TRUE(near(SkyPoint(square, 90, 0, 3.1415927f / 2), 240, 120));  // the sky rotation turns it on

  // Painted: a used satellite at elevation 90 and azimuth 0 has its dot at the top of the
  // outer circle; one at elevation 0 sits in the centre.
  ViewRig rig;
  GPS_SATELLITES& t = rig.snapshot.satellites;
  t = {};
  t.entries[4] = {1, 1, 4, 90, 0, 40};
  t.entries[9] = {1, 0, 9, 0, 0, 40};
  SatellitesPainter painter;
  Paint(rig, painter);
  EXPECT_GT(rig.Count({110, 0, 130, 8}, rig.scheme.Err()), 15);
  EXPECT_GT(rig.Count({110, 112, 130, 128}, rig.scheme.Gray()), 15);
  EXPECT_EQ(rig.Text("4")->colour, rig.scheme.OK());    // used: OK label on an Err dot
  EXPECT_EQ(rig.Text("9")->colour, rig.scheme.Info());  // not used: Info label on a Gray dot
  EXPECT_EQ(rig.Text("9")->font.height, rig.fonts.satelliteLabel.height);
}

TEST(SatellitesView, SkyPlotCirclesAndTurnedDiameters) {
  ViewRig rig;
  SatellitesPainter painter;
  rig.snapshot.satellites = {};
  Paint(rig, painter);
  const Colour ok = rig.scheme.OK(), bk = rig.scheme.Bk();
  // The circles are smoothed: their pixels are OK blended into Bk.
  EXPECT_GT(40 - rig.Count({0, 110, 2, 130}, bk), 15);    // outer circle, left
  EXPECT_GT(80 - rig.Count({48, 110, 52, 130}, bk), 15);  // inner circle, inset by 50
  EXPECT_EQ(rig.Count({60, 120, 95, 121}, ok), 35);       // the horizontal diameter, one sharp row
  EXPECT_EQ(rig.Count({60, 119, 95, 120}, bk), 35);
  EXPECT_EQ(rig.Count({120, 60, 121, 95}, ok), 35);  // the vertical one

  // Turned by 45 degrees the diameters run diagonally.
  painter.TurnSky(3.1415927f / 4);
  Paint(rig, painter);
  EXPECT_EQ(rig.Count({60, 118, 95, 123}, bk), 35 * 5);
  EXPECT_LT(rig.Count({78, 78, 83, 83}, bk), 25);
  painter.TurnSky(-3.1415927f / 2);  // stays within [0, 2 pi)
  EXPECT_NEAR(painter.SkyRotation(), 2 * 3.1415927f - 3.1415927f / 4, 1e-5);
}

TEST(SatellitesView, LivenessMarkAndNoRecordDrawsNothing) {
  ViewRig rig;
  SatellitesPainter painter;
  Paint(rig, painter);
  ASSERT_TRUE(rig.Text("["));
  EXPECT_EQ(rig.Text("[")->text, "[\\]");
  EXPECT_EQ(rig.Text("[")->rect, (Rect{0, 0, 240, 20}));
  EXPECT_EQ(rig.Text("[")->font.height, rig.fonts.caption.height);
  Paint(rig, painter);
  EXPECT_EQ(rig.Text("[")->text, "[/]");

  rig.snapshot.hasSatellites = false;
  rig.state.trackState = 1;
  Paint(rig, painter);
  EXPECT_TRUE(rig.Canvas().texts.empty());
  EXPECT_EQ(rig.Count({0, 0, 240, 320}, rig.scheme.Bk()), 240 * 320);
}

TEST(SatellitesView, TrackStateIconsStayVisibleOverTheBars) {
  ViewRig rig;
  SatellitesPainter painter;
  rig.state.viewId = 5;
  rig.state.trackState = 1;
  rig.state.trackPoints = 77;
  Paint(rig, painter);
  EXPECT_EQ(rig.At(45, 303), Rgb(60, 90, 160));  // the pause icon's bar, over the first two signal bars
  EXPECT_EQ(painter.RecordIcon(), (Rect{0, 288, 32, 320}));
  EXPECT_EQ(rig.Canvas().texts.back().text, "77");  // the count comes last
}

TEST(SatellitesView, WalkOfTheTable) {
  FixSnapshot s = test::KnownFix();
  SkyList list;
  CollectSkySatellites(s, list);
  ASSERT_EQ(list.count, 4);
  EXPECT_EQ(list.items[0].tableIndex, 3);
  EXPECT_EQ(list.items[3].prn, 28);
  EXPECT_FALSE(list.items[2].used);

  // The platform GPS interface fills the table in list order: only the first in-view-count
  // entries count (and a count beyond the table is clamped).
  s.protocol = kProtocolPlatformGps;
  s.satellites = {};
  s.satellites.entries[0] = {1, 1, 12, 30, 40, 35};
  s.satellites.entries[1] = {1, 0, 22, 50, 140, 25};
  s.satellites.entries[5] = {1, 0, 5, 50, 140, 25};  // stale, beyond the count
  s.satellites.inViewCount = 2;
  CollectSkySatellites(s, list);
  EXPECT_EQ(list.count, 2);
  s.satellites.inViewCount = 1000;
  CollectSkySatellites(s, list);
  EXPECT_EQ(list.count, 3);
  s.hasSatellites = false;
  CollectSkySatellites(s, list);
  EXPECT_EQ(list.count, 0);
}

TEST(SatellitesView, SatellitesOfOtherSystemsCarryTheirLetter) {
  ViewRig rig;
  SkyList list;
  list.items[0] = {5, 5, 40, 90, 30, true, 0};
  list.items[1] = {71, 36, 40, 270, 30, false, 'R'};
  list.count = 2;
  SatellitesPainter painter;
  ViewPaint p = rig.Begin();
  painter.DrawSatellites(p, list);
  rig.End();
  EXPECT_NE(rig.Text("05"), nullptr);
  EXPECT_NE(rig.Text("R71"), nullptr);
  EXPECT_NE(rig.Text("R36"), nullptr);
  EXPECT_EQ(BarRect({240, 320}, 2, 1, 30).left, 120);
}

}  // namespace
}  // namespace norvane
