// The dials and their parts: the needle's geometry, the speedometer's doubling scale, the compass
// letters by "scl" and by the caller, the distance badge's forms, painted offscreen for the
// known fix.
#include "views/instruments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view_rig.h"
#include "views/instrument_views.h"

namespace norvane {
namespace {

using test::ViewRig;

TEST(Arrow, AngleKindsTurnTheNeedleAboutTheRectangleCentre) {
  const Rect r{0, 0, 80, 80};
  // Upright: the tip is at the top, an eighth of the height down; the feet at seven eighths.
  ArrowShape up = ArrowPoints(r, 0, AngleKind::Degrees, 0);
  EXPECT_FLOAT_EQ(up.points[0].x, 40);
  EXPECT_FLOAT_EQ(up.points[0].y, 40);
  EXPECT_FLOAT_EQ(up.points[1].x, 30);
  EXPECT_FLOAT_EQ(up.points[1].y, 70);
  EXPECT_FLOAT_EQ(up.points[2].x, 40);
  EXPECT_FLOAT_EQ(up.points[2].y, 10);
  EXPECT_FLOAT_EQ(up.points[3].x, 50);
  EXPECT_FLOAT_EQ(up.points[3].y, 70);
  // 90 degrees (kind 0) and pi/2 radians (kind 2) both point right; kind 1 nearly so.
  for (auto [angle, kind] : {std::pair{90.0, AngleKind::Degrees}, std::pair{M_PI / 2, AngleKind::Radians},
                             std::pair{90.0, AngleKind::DegreesCoarse}}) {
    ArrowShape right = ArrowPoints(r, angle, kind, 0);
    EXPECT_NEAR(right.points[2].x, 70, 0.01);
    EXPECT_NEAR(right.points[2].y, 40, 0.01);
    EXPECT_NEAR(right.points[1].x, 10, 0.01);  // the left foot ends up low left of the centre
    EXPECT_NEAR(right.points[1].y, 30, 0.01);
  }
  // A tip offset moves the tip down and the feet up.
  ArrowShape short_ = ArrowPoints(r, 0, AngleKind::Degrees, 3);
  EXPECT_FLOAT_EQ(short_.points[2].y, 13);
  EXPECT_FLOAT_EQ(short_.points[1].y, 67);
}

TEST(Speedometer, ScaleTopDoublesWhileTheSpeedIsAboveIt) {
  EXPECT_EQ(SpeedometerTop(200, 0), 200);
  EXPECT_EQ(SpeedometerTop(200, 200), 200);
  EXPECT_EQ(SpeedometerTop(200, 201), 400);
  EXPECT_EQ(SpeedometerTop(200, 450), 800);
  EXPECT_NEAR(SpeedometerAngle(0, 200), -150 * M_PI / 180, 1e-5);  // standing: the needle at -150
  EXPECT_NEAR(SpeedometerAngle(100, 200), 0, 1e-5);
  EXPECT_NEAR(SpeedometerAngle(450, 800), (-150 + 300 * 450.0 / 800) * M_PI / 180, 1e-5);

  // Painted at 450 km/h with sxv 200: the ticks read 0, 80, ..., 800 and the unit is under the
  // centre.
  ViewRig rig;
  rig.snapshot.fix.speedKmh = 450;
  InstrumentViews views;
  TextBuffer text;
  ViewPaint p = rig.Begin();
  DrawSpeedometer(p, text, {20, 20, 220, 220}, 200);
  rig.End();
  std::vector<std::string> values;
  for (const test::DrawnText& t : rig.Canvas().texts) values.push_back(t.text);
  const std::vector<std::string> expected = {"0",   "80",  "160", "240", "320", "400",
                                             "480", "560", "640", "720", "800", "Km/H"};
  EXPECT_EQ(values, expected);
  EXPECT_GT(rig.Text("Km/H")->rect.top, 120);  // under the centre
}

TEST(Compass, LettersFollowSclOnlyOnTheGpsView) {
  struct Case {
    bool scl;
    int letters;
    bool shown;
  } cases[] = {{true, kLettersBySetting, true}, {false, kLettersBySetting, false}, {false, 0, true}, {true, 0, true}};
  for (const Case& c : cases) {
    ViewRig rig;
    TextBuffer text;
    CompassStyle style;
    style.lettersSetting = c.scl;
    ViewPaint p = rig.Begin();
    DrawCompass(p, text, 0, {20, 40, 220, 240}, false, c.letters, style);
    rig.End();
    for (const char* letter : {"N", "E", "S", "W"}) EXPECT_EQ(rig.Text(letter) != nullptr, c.shown) << letter;
    if (!c.shown) continue;
    // N above the centre, E right of it, S below, W left; in the data font and the fix colour
    const test::DrawnText* n = rig.Text("N");
    const test::DrawnText* e = rig.Text("E");
    EXPECT_LT(n->rect.bottom, 140);
    EXPECT_GT(e->rect.left, 120);
    EXPECT_EQ(n->colour, rig.scheme.OK());
    EXPECT_EQ(n->font.height, rig.fonts.data.height);
    EXPECT_GT(rig.Text("S")->rect.top, 140);
    EXPECT_LT(rig.Text("W")->rect.right, 120);
  }
}

TEST(Compass, NeedlePointsAlongTheCourseAndTheRingIsDrawn) {
  ViewRig rig;
  TextBuffer text;
  ViewPaint p = rig.Begin();
  DrawCompass(p, text, 90, {20, 40, 220, 240}, false, 0, {});
  rig.End();
  // the ring: the outer circle at the left and right ends of the centre line, in Info (idle)
  EXPECT_EQ(rig.At(21, 140), rig.scheme.Info());
  // course 90: the needle's tip lies right of the centre, nothing of it straight above
  EXPECT_EQ(rig.At(190, 140), rig.scheme.OK());
  EXPECT_NE(rig.At(120, 70), rig.scheme.OK());
}

TEST(DistanceBadge, FormsByUnit) {
  struct Case {
    double d;
    int dmvl, dmvs;
    std::string text;
  } cases[] = {
      {0.25, 0, 0, "250m"}, {3.5, 0, 0, "3.50Km"}, {3.5, 1, 1, "3.50mi"}, {0.5, 1, 1, "31680i"},
      {0.1, 2, 2, "607f"},  {2, 2, 2, "2.00Nmi"},  {0.25, 1, 0, "250m"},  // metres as the short unit
  };
  for (const Case& c : cases) {
    TextBuffer text;
    DistanceBadgeText(text, c.d, UnitSettings{0, c.dmvl, c.dmvs, 0});
    EXPECT_EQ(text.Str(), c.text) << c.d << " " << c.dmvl;
  }
}

TEST(FlightView, TapesAndAttitude) {
  int ticks = 0, last = -1;
  ForEachTapeTick(320, 3, [&](int y, int v) {
    ++ticks;
    if (y >= 160) {
      EXPECT_EQ(v, 3 - (y - 160) / 4);
    }
    last = v;
  });
  EXPECT_GT(ticks, 4);
  int headingTicks = 0;
  ForEachHeadingTick(240, 358, [&](int x, int d, int length) {
    ++headingTicks;
    if (x == 120) {
      EXPECT_EQ(d, 358);
    }
    if (x == 128) {  // wrapped past north
      EXPECT_EQ(d, 0);
      EXPECT_EQ(length, 20);
    }
    if (x == 88) {
      EXPECT_EQ(d, 350);
      EXPECT_EQ(length, 10);
    }
    if (x == 124) {
      EXPECT_EQ(length, 5);
    }
  });
  EXPECT_EQ(headingTicks, 60);
  EXPECT_EQ(FlightLayoutOf({240, 320}, 100).horizonY, 160 + 106);  // limited to 50: half the box
  EXPECT_EQ(FlightLayoutOf({240, 320}, 0).centralBox, (Rect{40, 53, 200, 266}));

  // The course and altitude changes come from the painted fixes, the last non-zero one kept.
  InstrumentViews views;
  ViewRig rig;
  for (auto [course, z] : {std::pair{80.0, 500.0}, std::pair{90.0, 520.0}, std::pair{90.0, 520.0}}) {
    rig.snapshot.fix.course = course;
    rig.snapshot.fix.z = z;
    ViewPaint p = rig.Begin();
    views.DrawFlightView(p, {});
    rig.End();
  }
  EXPECT_DOUBLE_EQ(views.CourseChange(), 10);
  EXPECT_DOUBLE_EQ(views.AltitudeChange(), 20);
  ASSERT_TRUE(rig.Text("Meters"));
  EXPECT_TRUE(rig.Text("90°"));
  ASSERT_TRUE(rig.Text("41.48 Km/H"));
  EXPECT_TRUE(rig.Text("520.00 Meters"));
}

TEST(PathView, PanelTextsAndPlaybackStatus) {
  ViewRig rig;
  InstrumentViews views;
  GpsViewPainter gps;
  rig.state.viewId = 13;
  rig.snapshot.fix.cellId = 77;
  rig.settings.units.xmv = 1;
  ViewPaint p = rig.Begin();
  const Rect map = views.DrawPathPanel(p);
  views.DrawPathOverlay(p, gps);
  rig.End();
  ASSERT_TRUE(rig.Text("X: "));
  EXPECT_EQ(rig.Text("X: ")->text, "X: 11.5000000\r\nY: 48.1250000\r\nZ: 545.40\r\nC: 77");
  EXPECT_EQ(map.top, rig.Text("X: ")->rect.bottom);
  EXPECT_TRUE(views.PlaybackText().empty());  // nothing plays back

  rig.state.trackState = 3;
  rig.state.navigation = {true, 11.52, 48.13, 7, 40, 0.25, 9.75};
  ViewPaint again = rig.Begin();
  views.DrawPathPanel(again);
  views.DrawPathOverlay(again, gps);
  rig.End();
  ASSERT_TRUE(rig.Text("7/40"));
  // 250 m at 41.48 km/h (11.52 m/s): 21 s
  EXPECT_EQ(views.PlaybackText(), "7/40\r\n250m\r\n00:00:21\r\n9.75Km\r\n00:14:06");
}

}  // namespace
}  // namespace norvane

namespace norvane {
namespace {

TEST(MapCompass, NeedleTurnsByDegreesOrByRadiansInMode2) {
  for (auto [angle, mode] : {std::pair{90.0, 0}, std::pair{M_PI / 2, 2}}) {
    test::ViewRig rig;
    MapCompassPainter compass;
    ViewPaint p = rig.Begin();
    compass.Draw(p.canvas, rig.scheme, rig.fonts, {70, 110, 170, 210}, angle, mode, rig.scheme.Gray(),
                 rig.scheme.Gray(), 0);
    rig.End();
    ASSERT_TRUE(rig.Text("N"));
    EXPECT_LT(rig.Text("N")->rect.bottom, 160);
    // the needle's tip lies right of the centre (120, 160), nothing of it above
    EXPECT_EQ(rig.At(155, 160), rig.scheme.Gray()) << mode;
    EXPECT_NE(rig.At(120, 128), rig.scheme.Gray()) << mode;
  }
}

}  // namespace
}  // namespace norvane

namespace norvane {
namespace {

// The GPS view's instrument area: the compass square is the area under the speed panel, inset
// by CompassZ and shifted by CompassX and CompassY; the speedometer view has the dial instead.
TEST(GpsViewInstruments, CompassSquareFollowsTheCompassSettings) {
  test::ViewRig rig;
  InstrumentViews instruments;
  GpsViewPainter gps;
  rig.settings.drawAcceleration = false;
  rig.settings.compassX = 10, rig.settings.compassY = -5, rig.settings.compassZ = 15;
  ViewPaint p = rig.Begin();
  p.canvas.SetFont(rig.fonts.data);
  const int E = p.canvas.TextExtent("abc012").height;
  p.canvas.SetFont(rig.fonts.big);
  const int h = p.canvas.TextExtent("abc012").height;
  gps.DrawGpsView(p, kGpsViewAll, false, &instruments);
  rig.End();
  const int top = 3 * E + 5 + h, side = std::min(240, 320 - top);
  const int left = (240 - side) / 2, squareTop = top + (320 - top - side) / 2;
  EXPECT_EQ(instruments.CompassArea(),
            (Rect{left + 15 + 10, squareTop + 15 - 5, left + side - 15 + 10, squareTop + side - 15 - 5}));
  EXPECT_TRUE(rig.Text("N"));

  // the speedometer view: the dial's values, no compass
  test::ViewRig dial;
  dial.state.viewId = 15;
  ViewPaint q = dial.Begin();
  gps.DrawGpsView(q, kGpsViewAll, true, &instruments);
  dial.End();
  EXPECT_TRUE(dial.Text("200"));
  EXPECT_FALSE(dial.Text("N"));
  EXPECT_EQ(instruments.CompassArea(), Rect{});
  EXPECT_FALSE(dial.Text("41.48"));  // no speed panel on the speedometer view
}

}  // namespace
}  // namespace norvane
