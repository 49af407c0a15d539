/*
 * Tests the GPS view painter by painting it offscreen through a ViewRig and checking the texts,
 * fills, pixels and tap areas that were recorded. Each test changes the rig's settings, state or
 * fix snapshot, paints through the helpers below, and reads the result after rig.End(). The
 * painter keeps state between paints, such as the alternating time mark and the remembered tap
 * areas, so the order of paints on one painter matters. Row and panel heights are measured from
 * the rig's fonts instead of being fixed numbers.
 */
#include "views/gps_view.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_image.h"
#include "view_rig.h"
#include "views/background.h"

namespace norvane {
namespace {

using test::DrawnText;
using test::ViewRig;

// The height of "abc012" in the data font, the row height of the GPS view.
int RowHeight(ViewRig& rig) {
  // Measures inside its own Begin/End pair and closes it before returning, so the caller can start
  // a paint of its own afterwards.
  ViewPaint p = rig.Begin();
  p.canvas.SetFont(rig.fonts.data);
  const int e = p.canvas.TextExtent("abc012").height;
  rig.End();
  return e;
}

// The same height measured in the big font, which is the speed panel's height; tests add it to 3 *
// E + 5 to find where the instrument area starts.
int BigHeight(ViewRig& rig) {
  ViewPaint p = rig.Begin();
  p.canvas.SetFont(rig.fonts.big);
  const int h = p.canvas.TextExtent("abc012").height;
  rig.End();
  return h;
}

// By default every part is painted, with no instruments and no pursued objects; the result is
// returned so tests can check speedCue.
GpsViewResult PaintGpsView(ViewRig& rig, GpsViewPainter& painter, int mask = kGpsViewAll, bool speedometer = false,
                           GpsViewInstruments* instruments = nullptr, std::span<const PursuedObject> pursued = {}) {
  ViewPaint p = rig.Begin();
  GpsViewResult result = painter.DrawGpsView(p, mask, speedometer, instruments, pursued);
  rig.End();
  return result;
}

// Reads the integer digits that start at index at; from_chars stops at the decimal point, so "X:
// 5333216.546" with at = 3 gives 5333216, and the value stays -1 if no digit is found there.
long WholeNumberAfter(const std::string& text, size_t at) {
  long value = -1;
  std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

// The boxes of the GPS view: where each line goes and what it says, for every coordinate form,
// at both screen sizes the program offers for it.
TEST(GpsView, CoordinateBoxesFollowTheCoordinateFormAtBothScreenSizes) {
  // Painting at two widths shows that the boxes scale with W: at 240 the left boxes end at x 140,
  // at 480 they end at x 260.
  for (Size size : {Size{240, 320}, Size{480, 640}}) {
    SCOPED_TRACE(size.width);
    ViewRig rig(size.width, size.height);
    const int W = size.width, E = RowHeight(rig);
    GpsViewPainter painter;

    // xmv picks the coordinate form and cut the UTM ellipsoid; x and y are the exact lines
    // expected.
    struct Case {
      int xmv, cut;
      std::string x, y;
    } cases[] = {
        {0, 0, "X: 11 30' 0.000''E", "Y: 48 7' 30.000''N"},
        {1, 0, "X: 11.5000000", "Y: 48.1250000"},
        {2, 0, "X: 0", "Y: 0"},                              // no ellipsoid chosen: no conversion
        {3, 0, "X: 11 30' 0.000''E", "Y: 48 7' 30.000''N"},  // an unknown form reads as 0
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.xmv);
      // The same rig and painter are reused for every case, so each paint must follow the current
      // settings rather than the previous ones.
      rig.settings.units.xmv = c.xmv;
      rig.settings.utmType = c.cut;
      PaintGpsView(rig, painter);
      const DrawnText* x = rig.Text("X: ");
      const DrawnText* y = rig.Text("Y: ");
      ASSERT_TRUE(x && y);
      EXPECT_EQ(x->text, c.x);
      EXPECT_EQ(y->text, c.y);
      // The X box runs from x 2 to W / 2 + 20 and is one row tall, starting at y 2; the Y box sits
      // directly below it.
      EXPECT_EQ(x->rect, (Rect{2, 2, W / 2 + 20, E + 2}));
      EXPECT_EQ(y->rect, (Rect{2, E + 2, W / 2 + 20, 2 * E + 2}));
      EXPECT_EQ(x->colour, rig.scheme.OK());
      EXPECT_EQ(x->font.height, rig.fonts.data.height);
    }

    // UTM on WGS-84 (position 23): the X line holds the northing, the Y line the easting
    // (PROJ gives 5333216.546 N, 686031.447 E in zone 32 for this point).
    rig.settings.units.xmv = 2;
    rig.settings.utmType = 23;
    PaintGpsView(rig, painter);
    ASSERT_TRUE(rig.Text("X: ") && rig.Text("Y: "));
    // A tolerance of 2 allows for small differences between this conversion and the reference
    // values.
    EXPECT_NEAR(WholeNumberAfter(rig.Text("X: ")->text, 3), 5333216, 2);
    EXPECT_NEAR(WholeNumberAfter(rig.Text("Y: ")->text, 3), 686031, 2);

    const DrawnText* z = rig.Text("Z: ");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->text, "Z: 545.40m");
    EXPECT_EQ(z->rect, (Rect{2, 2 * E + 2, W / 2 + 20, 3 * E + 2}));
    ASSERT_TRUE(rig.Text("Sat: ") && rig.Text("Crs: ") && rig.Text("13:35:19"));
    EXPECT_EQ(rig.Text("Sat: ")->text, "Sat: 3 (1.80)");
    // The right-hand boxes start 10 pixels past the left ones' right edge, and the Sat box starts
    // one pixel higher, at y 1.
    EXPECT_EQ(rig.Text("Sat: ")->rect, (Rect{W / 2 + 30, 1, W, E + 2}));
    EXPECT_EQ(rig.Text("Crs: ")->text, "Crs: 84.40");
    EXPECT_EQ(rig.Text("Crs: ")->rect, (Rect{W / 2 + 30, E + 2, W, 2 * E + 2}));
    EXPECT_EQ(rig.Text("13:35:19")->rect, (Rect{W / 2 + 30, 2 * E + 2, W, 3 * E + 2}));

    // Every box is filled with Bk first; the separator is an Info line under the rows.
    for (const Rect& box :
         {Rect{2, 2, W / 2 + 20, E + 2}, Rect{W / 2 + 30, 1, W, E + 2}, Rect{W / 2 + 30, 2 * E + 2, W, 3 * E + 2}}) {
      bool filled = false;
      // A box counts as filled only if some fill matches its rectangle exactly and uses Bk.
      for (auto& [rect, colour] : rig.Canvas().fills) filled |= rect == box && colour == rig.scheme.Bk();
      EXPECT_TRUE(filled) << box.left << "," << box.top;
    }
    // The Info pixel at 3E + 4 and the Bk pixel at 3E + 6 show that the separator is a thin line
    // just below the third row.
    EXPECT_EQ(rig.At(W / 2, 3 * E + 4), rig.scheme.Info());
    EXPECT_EQ(rig.At(W / 2, 3 * E + 6), rig.scheme.Bk());
  }
}

TEST(GpsView, AltitudeFollowsTheShortUnit) {
  ViewRig rig;
  GpsViewPainter painter;
  rig.snapshot.fix.z = 100;
  // 100 m is shown as 3937 inches in form 1 and as 328 feet in form 2.
  const std::pair<int, const char*> cases[] = {{0, "Z: 100.00m"}, {1, "Z: 3937.00i"}, {2, "Z: 328.00f"}};
  for (auto [dmvs, expected] : cases) {
    rig.settings.units.dmvs = dmvs;
    PaintGpsView(rig, painter);
    ASSERT_TRUE(rig.Text("Z: "));
    EXPECT_EQ(rig.Text("Z: ")->text, expected);
  }
}

TEST(GpsView, TimeMarkAlternatesAndAnInvalidFixWritesInErr) {
  ViewRig rig;
  GpsViewPainter painter;
  // Every paint flips the mark between / and \; the flip is kept in the painter, so a new painter
  // would start again at /.
  PaintGpsView(rig, painter);
  ASSERT_TRUE(rig.Text("13:35:19"));
  EXPECT_EQ(rig.Text("13:35:19")->text, "13:35:19 [/]");
  PaintGpsView(rig, painter);
  EXPECT_EQ(rig.Text("13:35:19")->text, "13:35:19 [\\]");
  PaintGpsView(rig, painter);
  EXPECT_EQ(rig.Text("13:35:19")->text, "13:35:19 [/]");

  rig.snapshot.fix.fixStatus = 2;  // a differential GGA quality is not a valid fix here
  PaintGpsView(rig, painter);
  EXPECT_EQ(rig.Text("X: ")->colour, rig.scheme.Err());
  EXPECT_EQ(rig.Text("Crs: ")->colour, rig.scheme.Err());
}

TEST(GpsView, SatellitesBoxOnlyWithASatelliteRecord) {
  ViewRig rig;
  GpsViewPainter painter;
  rig.snapshot.hasSatellites = false;
  PaintGpsView(rig, painter);
  EXPECT_EQ(rig.Text("Sat: "), nullptr);
  EXPECT_NE(rig.Text("Crs: "), nullptr);
}

TEST(GpsView, SingleBitsDrawOnlyTheirPart) {
  ViewRig rig;
  GpsViewPainter painter;
  rig.state.trackState = 1;  // the status row would draw the record icon and a point count
  rig.state.trackPoints = 12;
  // With only the course bit set, exactly one text is drawn, and the record icon's tap area stays
  // empty even though the track state would show the icon.
  PaintGpsView(rig, painter, kPartCourseBox);
  ASSERT_EQ(rig.Canvas().texts.size(), 1u);
  EXPECT_EQ(rig.Canvas().texts[0].text, "Crs: 84.40");
  EXPECT_EQ(painter.TapAreas().recordIcon, Rect{});
  PaintGpsView(rig, painter, kPartXBox | kPartZBox);
  ASSERT_EQ(rig.Canvas().texts.size(), 2u);
  // The coordinates tap area ends at the lowest coordinate box that was drawn, here Z.
  EXPECT_EQ(painter.TapAreas().coordinates.bottom, rig.Text("Z: ")->rect.bottom);
}

TEST(GpsView, SpeedNumberDecimalsFollowItsSize) {
  ViewRig rig;
  GpsViewPainter painter;
  // The number keeps four significant digits, and the decimals are chosen before rounding: 9.9996
  // is below 10 and so gets three decimals, and rounding then gives "10.000".
  const std::pair<double, const char*> cases[] = {{5, "5.000"}, {12.5, "12.50"},    {123.4, "123.4"},
                                                  {0, "0.000"}, {9.9996, "10.000"}, {99.99, "99.99"}};
  for (auto [kmh, expected] : cases) {
    rig.snapshot.fix.speedKmh = kmh;
    PaintGpsView(rig, painter, kPartSpeedPanel);
    ASSERT_FALSE(rig.Canvas().texts.empty());
    EXPECT_EQ(rig.Canvas().texts.front().text, expected);
    EXPECT_EQ(rig.Canvas().texts.back().text, "Km/H");
  }
  // The unit picks the fix's matching speed field.
  rig.snapshot.fix.speedKnots = 12.5, rig.snapshot.fix.speedMs = 123.4, rig.snapshot.fix.speedMph = 5;
  const std::tuple<int, const char*, const char*> units[] = {
      {1, "12.50", "Knots"}, {2, "123.4", "m/s"}, {3, "5.000", "MpH"}};
  for (auto [smv, number, unit] : units) {
    rig.settings.units.smv = smv;
    PaintGpsView(rig, painter, kPartSpeedPanel);
    EXPECT_EQ(rig.Canvas().texts.front().text, number);
    EXPECT_EQ(rig.Canvas().texts.back().text, unit);
  }
}

TEST(GpsView, SpeedOutsideTheLimitsIsDrawnInErrAndAsksForTheWarning) {
  ViewRig rig;
  GpsViewPainter painter;
  rig.snapshot.fix.speedKmh = 60;
  // A zero limit is not checked: 0-0 is never outside, and 70-0 is outside only because 60 is
  // below 70. A speed equal to the high limit (0-60) counts as inside. speedCue is set only when
  // the speed is outside and the warning setting is on.
  struct Case {
    int low, high;
    bool slw, outside;
  } cases[] = {
      {0, 50, false, true},  {0, 50, true, true}, {70, 0, true, true},
      {50, 70, true, false}, {0, 0, true, false}, {0, 60, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << "-" << c.high << " slw " << c.slw);
    rig.state.lowSpeedLimit = c.low, rig.state.highSpeedLimit = c.high;
    rig.settings.speedWarning = c.slw;
    const GpsViewResult result = PaintGpsView(rig, painter);
    const DrawnText* number = rig.Text("60.00");
    ASSERT_TRUE(number);
    const Colour expected = c.outside ? rig.scheme.Err() : rig.scheme.OK();
    EXPECT_EQ(number->colour, expected);
    // More than 20 pixels in the number's tap area carry the expected colour, so the digits really
    // were drawn in it.
    EXPECT_GT(rig.Count(painter.TapAreas().speedNumber, expected), 20);
    EXPECT_EQ(result.speedCue, c.outside && c.slw);
  }
}

TEST(GpsView, SpeedPanelRemembersTheNumberAndUnitAreas) {
  ViewRig rig;
  GpsViewPainter painter;
  const int E = RowHeight(rig), h = BigHeight(rig);
  // The panel starts at x 5, just under the separator (3E + 5), and is one big-font row tall.
  const Rect panel{5, 3 * E + 5, 240, 3 * E + 5 + h};
  ViewPaint p = rig.Begin();
  const SpeedPanelResult result = painter.DrawSpeedPanel(p, panel);
  p.canvas.SetFont(rig.fonts.big);
  const Size number = p.canvas.TextExtent("41.48");
  p.canvas.SetFont(rig.fonts.caption);
  const Size unit = p.canvas.TextExtent("Km/H");
  rig.End();
  // The unit sits 4 pixels right of the number, with its bottom 2 pixels above the panel's bottom.
  const GpsViewTapAreas& areas = painter.TapAreas();
  EXPECT_EQ(areas.speedNumber, (Rect{5, panel.top, 5 + number.width, panel.top + number.height}));
  EXPECT_EQ(areas.speedUnit, (Rect{5 + number.width + 4, panel.bottom - unit.height - 2,
                                   5 + number.width + 4 + unit.width, panel.bottom - 2}));
  EXPECT_EQ(result.unitRight, areas.speedUnit.right);
  EXPECT_EQ(rig.Text("41.48")->font.weight, 700);

  // While a track is played back on the GPS view the unit goes under the number.
  rig.state.trackState = 3;
  {
    // With trackState 3 and the GPS view active, the unit moves under the number, flush with its
    // left edge.
    ViewPaint again = rig.Begin();
    painter.DrawSpeedPanel(again, panel);
    rig.End();
  }
  EXPECT_EQ(painter.TapAreas().speedUnit.left, 5);
  EXPECT_EQ(painter.TapAreas().speedUnit.top, panel.top + number.height);
  // ... but not on the other views that show the panel.
  rig.state.viewId = 13;
  {
    // trackState is still 3 here; only the view changes, and the unit goes back beside the number.
    ViewPaint again = rig.Begin();
    painter.DrawSpeedPanel(again, panel);
    rig.End();
  }
  EXPECT_EQ(painter.TapAreas().speedUnit.left, 5 + number.width + 4);
}

TEST(GpsView, LedFontIsTheSevenSegmentFace) {
  ViewRig rig;
  GpsViewPainter painter;
  rig.settings.useLedFont = true;
  PaintGpsView(rig, painter);
  const DrawnText* number = rig.Text("41.48");
  ASSERT_TRUE(number);
  EXPECT_EQ(number->font.face, "DSEG7 Classic");
  EXPECT_EQ(number->font.height, -34);
  EXPECT_EQ(QFontInfo(ToQFont(number->font)).family(), QString("DSEG7 Classic"));  // fonts-dseg is there
  EXPECT_EQ(rig.Text("Km/H")->font.height, rig.fonts.caption.height);
}

TEST(GpsView, BackgroundImageShowsThroughTheBoxes) {
  QTemporaryDir dir;
  const QString file = dir.filePath("bg.png");
  // A plain green 16x16 picture, so any green pixel on screen must come from the background.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  ASSERT_TRUE(picture.save(file));
  QtImageStore store;
  ViewRig rig;
  BackgroundImages images{file.toStdString(), "", ""};
  LoadSchemeBackground(rig.scheme, store, images);
  ASSERT_TRUE(rig.scheme.HasBackground());
  GpsViewPainter painter;
  PaintGpsView(rig, painter);
  // With a background there are no Bk fills at all, which lets the picture show through behind the
  // boxes.
  EXPECT_TRUE(rig.Canvas().fills.empty());
  const Colour green = Rgb(10, 200, 30);
  // Green at opposite corners shows that the picture covers the whole client area.
  EXPECT_EQ(rig.At(0, 0), green);
  EXPECT_EQ(rig.At(239, 319), green);
  EXPECT_GT(rig.Count({2, 2, 140, 14}, green), 100);  // inside the X box, between the letters

  // Without "Show Icons" the picture is not drawn, and the boxes stay unfilled.
  rig.settings.showIcons = false;
  // showIcons was switched off, so this paint leaves the screen in Bk.
  PaintGpsView(rig, painter);
  EXPECT_EQ(rig.At(0, 0), rig.scheme.Bk());
  EXPECT_TRUE(rig.Canvas().fills.empty());
}

// Records each area handed over instead of drawing dials, so the test can check the layout alone.
class RecordingInstruments : public GpsViewInstruments {
 public:
  std::vector<InstrumentArea> areas;
  void DrawInstruments(const ViewPaint&, const InstrumentArea& area) override { areas.push_back(area); }
};

TEST(GpsView, InstrumentAreaAndPursuitLines) {
  ViewRig rig;
  GpsViewPainter painter;
  RecordingInstruments instruments;
  const int E = RowHeight(rig), h = BigHeight(rig);

  PaintGpsView(rig, painter, kGpsViewAll, false, &instruments);
  ASSERT_EQ(instruments.areas.size(), 1u);
  // Without pursuit, the dial takes the whole area between the speed panel's bottom and the
  // screen's bottom.
  EXPECT_EQ(instruments.areas[0].area, (Rect{0, 3 * E + 5 + h, 240, 320}));
  EXPECT_EQ(instruments.areas[0].dial, instruments.areas[0].area);
  EXPECT_FALSE(instruments.areas[0].speedometer);

  // The speedometer view has no speed panel; its dial starts under the separator.
  PaintGpsView(rig, painter, kGpsViewAll, true, &instruments);
  EXPECT_EQ(rig.Text("41.48"), nullptr);
  // The speedometer view has no speed panel, so its area starts right at 3E + 5.
  EXPECT_EQ(instruments.areas[1].area.top, 3 * E + 5);
  EXPECT_TRUE(instruments.areas[1].speedometer);

  // With pursuit the dial takes the left half and the distances the rest.
  rig.settings.pursuitEnabled = true;
  // Both objects share the fix's longitude of 11.5; being 0.01 and 0.1 degrees of latitude north
  // of 48.125 gives about 1.11 km and 11.12 km.
  const PursuedObject pursued[] = {{1, 11.5, 48.135}, {2, 11.5, 48.225}};
  PaintGpsView(rig, painter, kGpsViewAll, false, &instruments, pursued);
  const InstrumentArea& area = instruments.areas[2];
  // The dial takes the left half, from 0 to 120, and the pursuit distances take 120 to 240, both
  // starting under the speed panel.
  EXPECT_EQ(area.dial, (Rect{0, 3 * E + 5 + h, 120, 320}));
  EXPECT_EQ(area.pursuitText, (Rect{120, 3 * E + 5 + h, 240, 320}));
  const DrawnText* lines = rig.Text("#1: ");
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->text, "#1: 1.11\r\n#2: 11.12\r\n");
  EXPECT_EQ(lines->rect, area.pursuitText);

  // Not without the full mask.
  PaintGpsView(rig, painter, kPartXBox, false, &instruments, pursued);
  // A partial mask does not call the instruments, so the count of recorded areas stays at 3.
  EXPECT_EQ(instruments.areas.size(), 3u);
}

}  // namespace
}  // namespace norvane
