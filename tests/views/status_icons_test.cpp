/*
 * Checks the status icons painted over the views: where the map buttons lie in each mode, how they
 * look, which track-state icons and point count appear, and when the scheme's background image is
 * drawn. Each test paints through ViewRig and reads back the recorded texts or the pixels.
 * PaintIcons returns the rectangle DrawStatusIcons reports through its last argument.
 */
#include "views/status_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "platform/qt/qt_image.h"
#include "view_rig.h"
#include "views/background.h"

namespace norvane {
namespace {

using test::ViewRig;

// A fresh text buffer and an empty record rectangle on each call, so the result reflects this
// paint alone.
Rect PaintIcons(ViewRig& rig, const Rect& r) {
  TextBuffer text;
  Rect record;
  ViewPaint p = rig.Begin();
  DrawStatusIcons(p, r, text, record);
  rig.End();
  return record;
}

// Pixels that are not the background.
int Ink(const ViewRig& rig, const Rect& r) {
  // Counts the pixels in r that differ from the pixel at (0, 0), which is taken as the background
  // colour.
  const QImage& image = rig.Image();
  const QRgb bk = image.pixel(0, 0);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += image.pixel(x, y) != bk;
  return n;
}

// Items 0 and 1 are the two zoom corners; the loop sorts the rest into the left column when the
// rectangle starts at x 1, otherwise into the right. In 2D there are four left and two right, in
// 3D six on each side, and in 3D with a path none on the right.
TEST(StatusIcons, MapButtonsByModeAndView) {
  const Rect r{0, 0, 240, 320};
  struct Case {
    bool mode3D, path;
    int left, right;
  } cases[] = {{false, false, 4, 2}, {true, false, 6, 6}, {false, true, 4, 2}, {true, true, 6, 0}};
  for (const Case& c : cases) {
    const MapIconLayout layout = MapIcons(r, c.mode3D, c.path);
    int left = 0, right = 0;
    for (int i = 2; i < layout.count; ++i) (layout.items[i].rect.left == 1 ? left : right)++;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
  const MapIconLayout layout = MapIcons(r, true, false);
  EXPECT_EQ(layout.items[0].icon, Icon::ZoomIn);
  EXPECT_EQ(layout.items[0].rect, (Rect{0, 296, 24, 320}));
  EXPECT_TRUE(layout.items[0].outlined);
  EXPECT_EQ(layout.items[1].rect, (Rect{216, 296, 240, 320}));
  EXPECT_EQ(layout.items[2].icon, Icon::Left);
  // Side buttons are 16 pixels square, one pixel in from the edge and starting 16 pixels down. The
  // right column mirrors this, at 240 − 17 = 223.
  EXPECT_EQ(layout.items[2].rect, (Rect{1, 16, 17, 32}));
  EXPECT_EQ(layout.items[7].icon, Icon::ZDown);
  EXPECT_EQ(layout.items[7].rect.top, 101);
  EXPECT_EQ(layout.items[8].icon, Icon::XRRight);
  EXPECT_EQ(layout.items[8].rect, (Rect{223, 16, 239, 32}));
  EXPECT_EQ(layout.items[13].icon, Icon::ZRLeft);
  EXPECT_EQ(layout.items[13].rect.top, 101);
  // Relative to the map's rectangle.
  EXPECT_EQ(MapIcons({10, 40, 200, 300}, false, false).items[2].rect, (Rect{11, 56, 27, 72}));
}

// View 4 is treated as a map view here, and with no recording the call reports an empty rectangle.
TEST(StatusIcons, MapViewsDrawTheButtonsOutlinedInGray) {
  ViewRig rig;
  rig.state.viewId = 4;
  EXPECT_EQ(PaintIcons(rig, {0, 0, 240, 320}), Rect{});
  EXPECT_EQ(rig.At(12, 296), rig.scheme.Gray());  // the zoom-in corner's outline
  EXPECT_EQ(rig.At(239, 310), rig.scheme.Gray());
  EXPECT_GT(Ink(rig, {1, 16, 17, 32}), 30);
  EXPECT_EQ(Ink(rig, {1, 84, 17, 117}), 0);  // no camera height buttons in 2D

  // Recording with a marker-only repaint: the record icon at the bottom left, remembered.
  rig.state.trackState = 1;
  rig.state.markerOnlyUpdate = true;
  // While recording with a marker-only repaint, the record icon's 32-pixel square is reported
  // back, starting at 320 − 32 = 288.
  EXPECT_EQ(PaintIcons(rig, {0, 0, 240, 320}), (Rect{0, 288, 32, 320}));
  EXPECT_EQ(rig.At(16, 304), Rgb(220, 30, 30));
}

// Track state 0 draws nothing. State 1 draws record, pause and photo, with the point count and
// limit centred between them. State 2 with limit 0 drops the record icon and the limit, and state
// 3 shows a green play icon and no pause icon.
TEST(StatusIcons, TrackStateIconsAndPointCount) {
  ViewRig rig;
  const Rect r{0, 0, 240, 320};
  EXPECT_EQ(PaintIcons(rig, r), Rect{});
  EXPECT_EQ(Ink(rig, r), 0);  // idle: nothing

  rig.state.trackState = 1;
  rig.state.trackPoints = 12;
  rig.state.pointLimit = 500;
  EXPECT_EQ(PaintIcons(rig, r), (Rect{0, 288, 32, 320}));
  EXPECT_GT(Ink(rig, {0, 288, 32, 320}), 200);     // record
  EXPECT_GT(Ink(rig, {35, 288, 67, 320}), 150);    // pause
  EXPECT_GT(Ink(rig, {205, 288, 237, 320}), 200);  // photo
  ASSERT_TRUE(rig.Text("12"));
  EXPECT_EQ(rig.Text("12")->text, "12/500");
  EXPECT_EQ(rig.Text("12")->rect, (Rect{163, 288, 209, 320}));
  EXPECT_TRUE(rig.Text("12")->flags & kTextCenter);

  rig.state.trackState = 2;
  rig.state.pointLimit = 0;
  EXPECT_EQ(PaintIcons(rig, r), Rect{});
  EXPECT_EQ(rig.Text("12")->text, "12");
  EXPECT_EQ(Ink(rig, {0, 288, 32, 320}), 0);

  rig.state.trackState = 3;
  PaintIcons(rig, r);
  EXPECT_EQ(rig.At(14, 16 + 288), Rgb(30, 160, 60));  // play
  EXPECT_EQ(Ink(rig, {35, 288, 67, 320}), 0);

  // With showIcons off, nothing is drawn even while a track state is set.
  rig.settings.showIcons = false;  // "Show Icons" off
  PaintIcons(rig, r);
  EXPECT_EQ(Ink(rig, r), 0);
}

// A night scheme with an 8 by 8 orange picture is selected, and the centre pixel shows whether the
// picture was drawn. Views 1, 5 and 19 in Cartesian 2D draw it; view 29, or a map not in Cartesian
// 2D, does not.
TEST(StatusIcons, BackgroundImageOnNonMapViewsBelow21InCartesian2D) {
  QTemporaryDir dir;
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(QColor(200, 120, 20));
  ASSERT_TRUE(picture.save(dir.filePath("n.png")));
  QtImageStore store;
  ViewRig rig;
  BackgroundImages images{"", dir.filePath("n.png").toStdString(), ""};
  ASSERT_TRUE(SelectSchemeCommand(kCmdSchemeNight, rig.scheme, store, images));
  ASSERT_TRUE(rig.scheme.HasBackground());
  const Colour orange = Rgb(200, 120, 20);
  struct Case {
    int view;
    bool cartesian2D, drawn;
  } cases[] = {{1, true, true}, {5, true, true}, {19, true, true}, {1, false, false}, {29, true, false}};
  for (const Case& c : cases) {
    rig.state.viewId = c.view;
    rig.state.mapCartesian2D = c.cartesian2D;
    PaintIcons(rig, {0, 0, 240, 320});
    EXPECT_EQ(rig.At(120, 160) == orange, c.drawn) << c.view;
  }
}

}  // namespace
}  // namespace norvane
