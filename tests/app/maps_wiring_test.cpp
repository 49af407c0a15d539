// The maps area put in place of its shell: the window's keys, wheel, map buttons, paints and fixes
// reach the real map view and painter.
#include "app/maps_wiring.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/map_test_support.h"
#include "app_fixture.h"
#include "gps/gps_receiver.h"
#include "platform/image_store.h"

namespace norvane::test {
namespace {

constexpr int kViewMapCommand = 204, kWaypointToggle = 348;

TEST(MapsWiring, KeysWheelButtonsAndPaintsReachTheMapView) {
  AppFixture f;
  NoImages images;
  Camp waypoints;
  InstalledMaps maps = InstallMaps(*f.program, f.W(), images, &waypoints);
  MapsFeature& feature = *f.program->features.maps;
  EXPECT_EQ(&maps.area.Geometry(), &maps.area.View());
  ASSERT_TRUE(maps.trackMap.Box());
  f.W().OnCommand(kViewMapCommand, 0);
  ASSERT_EQ(f.W().CurrentView(), kViewMap);

  RecordingCanvas canvas;
  f.W().OnPaint(canvas);
  EXPECT_TRUE(Has(canvas.texts, "90.0000")) << "the whole world's grid labels";

  f.W().OnWheel(120, 0);  // zoom in
  MapBox box = *feature.Box();
  EXPECT_DOUBLE_EQ(box.north, 45);
  EXPECT_DOUBLE_EQ(box.east, 90);
  EXPECT_DOUBLE_EQ(maps.trackMap.Box()->north, 45);

  f.W().OnKeyDown(vk::kUp, 0);  // one grid step of the last paint up (180 / 12)
  EXPECT_DOUBLE_EQ(feature.Box()->north, 60);
  f.W().OnWheel(-120, 0);  // zoom out, held at the world's limits
  EXPECT_DOUBLE_EQ(feature.Box()->north, 90);
  EXPECT_DOUBLE_EQ(feature.Box()->south, -75);

  // the left strip's first button moves left, a step of the grid
  f.W().OnWheel(120, 0);
  const MapBox before = *feature.Box();
  EXPECT_DOUBLE_EQ(before.west, -90);
  f.W().OnMouseDown(MouseButton::Left, 5, 20, 0);
  f.W().OnMouseUp(MouseButton::Left, 5, 20, 0);
  EXPECT_DOUBLE_EQ(feature.Box()->west, -120);
  EXPECT_EQ(feature.Box()->north, before.north);

  // the paint uses the client size of the back buffer: a fresh paint labels the new box
  canvas = RecordingCanvas{};
  canvas.size = {480, 640};
  f.W().OnPaint(canvas);
  EXPECT_TRUE(Has(canvas.texts, "-120.0000"));
  EXPECT_TRUE(Has(canvas.texts, "48.7500"));
  std::optional<PointF> corner = feature.ScreenToWorld(480, 640);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->y, -33.75, 1e-3);

  // the waypoint marker is drawn with a tap rectangle while "Waypoint Toggle" is on
  f.W().OnCommand(349, 0);  // reset to the whole world
  f.W().OnPaint(canvas);
  std::optional<Point> at = feature.WorldToScreen(10, 20);
  ASSERT_TRUE(at);
  EXPECT_EQ(feature.MarkerTextAt(at->x, at->y), "Camp");
  f.W().OnCommand(kWaypointToggle, 0);
  f.W().OnPaint(canvas);
  EXPECT_EQ(feature.MarkerTextAt(at->x, at->y), std::nullopt);
  ShutdownProgram(*f.program);
}

TEST(MapsWiring, FixesMoveTheMapAndCountDownTheOverlays) {
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><norv mfp="1" mrp="0"/></cfg></norv>)");
  NoImages images;
  InstallMaps(*f.program, f.W(), images);
  MapsFeature& feature = *f.program->features.maps;
  f.W().OnCommand(kViewMapCommand, 0);
  for (int i = 0; i < 3; ++i) f.W().OnCommand(331, 0);  // a box 22.5 x 45 degrees round 0, 0

  GpsMessage message{};
  GPS_CURRENT fix{};
  fix.x = 100, fix.y = 40, fix.course = 90;
  f.W().FixWork().overlayCountdown = 0;
  FixEvent event{message, fix, kViewMap, std::nullopt, std::nullopt};
  feature.OnFixPassed(event);
  MapBox box = *feature.Box();
  EXPECT_DOUBLE_EQ((box.west + box.east) / 2, 100);  // "Map to position": centred on the fix
  EXPECT_DOUBLE_EQ((box.south + box.north) / 2, 40);
  EXPECT_EQ(box.rotationDeg, 0);  // "Map Rotates Position" off

  // with the window's countdown at 0 the map shows no labels; a tap brings them back
  RecordingCanvas canvas;
  f.W().OnPaint(canvas);
  EXPECT_FALSE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                           [](const std::string& t) { return t.find(".0000") != std::string::npos; }));
  f.W().OnMouseDown(MouseButton::Left, 120, 160, 0);
  f.W().OnMouseUp(MouseButton::Left, 120, 160, 0);
  canvas = RecordingCanvas{};
  f.W().OnPaint(canvas);
  EXPECT_TRUE(Has(canvas.texts, "40.0000"));  // the middle latitude line
  ShutdownProgram(*f.program);
}

TEST(MapsWiring, TheEndOfADragFetchesTheDynamicMapOfTheNewBox) {
  AppFixture f(
      R"(<?xml version="1.0"?><norv><cfg><norv lod="1" tileurl="http://tiles.test/{z}/{x}/{y}.png"/></cfg></norv>)");
  NoImages images;
  InstalledMaps maps = InstallMaps(*f.program, f.W(), images);
  f.W().OnCommand(kViewMapCommand, 0);
  f.W().OnWheel(120, 0);
  maps.area.Raster().WaitForDownload();
  const double west = maps.area.View().State().west;
  const size_t before = f.platform.http.requests.size();
  f.W().OnMouseDown(MouseButton::Left, 120, 160, 0);
  f.W().OnMouseMove(220, 160, 0, true);
  f.W().OnMouseMove(320, 160, 0, true);
  maps.area.Raster().WaitForDownload();
  EXPECT_EQ(f.platform.http.requests.size(), before);  // nothing while the box moves
  f.W().OnMouseUp(MouseButton::Left, 320, 160, 0);
  maps.area.Raster().WaitForDownload();
  ASSERT_GT(f.platform.http.requests.size(), before);
  EXPECT_EQ(f.platform.http.requests.back().rfind("http://tiles.test/", 0), 0u);
  EXPECT_LT(maps.area.View().State().west, west);  // dragged east: the box moved west
  ShutdownProgram(*f.program);
}

// "Compass to map" draws the instrument views' compass, letters included, on the map.
TEST(MapsWiring, TheCompassToMapDrawsOnTheMap) {
  for (bool on : {false, true}) {
    AppFixture f;
    f.program->settings.compassOnMap = on;
    f.program->settings.mapRotatesPosition = false;  // the compass shows on a north-up map
    NoImages images;
    InstallMaps(*f.program, f.W(), images);
    f.W().OnCommand(kViewMapCommand, 0);
    RecordingCanvas canvas;
    f.W().OnPaint(canvas);
    EXPECT_EQ(Has(canvas.texts, "N"), on);
    EXPECT_EQ(Has(canvas.texts, "S"), on);
    ShutdownProgram(*f.program);
  }
}

}  // namespace
}  // namespace norvane::test
