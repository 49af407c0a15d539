/*
 * Tests MapView, the map's view state and command handler, over a fake window, recorded notices,
 * map settings and track layers. Each test edits the state through S(), drives the view by command
 * id through OnCommand or by direct calls, then checks the box, grid counts, polar and camera
 * fields, and the repaints and notices the fakes count. The fixture's view lives for the whole
 * test, so table-driven loops reset whatever state their cases depend on before each run.
 * MapButtonAt is also tested on its own against a 240 by 320 client.
 */
#include "maps/map_view.h"

#include <gtest/gtest.h>

#include "map_fakes.h"
#include "maps/map_transform.h"

namespace norvane {
namespace {

// Bounds in the order SetBox and ExpectBox use them: latitudes south and north, longitudes west
// and east.
struct Box {
  double south, west, north, east;
};

class MapViewTest : public testing::Test {
 protected:
  test::FakeMapWindow window;
  test::RecordedNotices notices;
  MapSettings settings;
  TrackMapLayers layers;
  // Members are built in declaration order, so the view is constructed after the window, settings
  // and layers it is given.
  MapView view{window, settings, &layers};

  // Notices are attached only after construction, so the counts in each test start from its first
  // action.
  void SetUp() override { view.SetNotices(&notices); }
  MapViewState& S() { return view.State(); }
  // The comma operator sets the four bounds one after another; grid steps, line counts and the
  // mode are left as they are.
  void SetBox(Box b) { S().south = b.south, S().west = b.west, S().north = b.north, S().east = b.east; }
  void ExpectBox(Box b) {
    EXPECT_DOUBLE_EQ(S().south, b.south);
    EXPECT_DOUBLE_EQ(S().west, b.west);
    EXPECT_DOUBLE_EQ(S().north, b.north);
    EXPECT_DOUBLE_EQ(S().east, b.east);
  }
};

TEST_F(MapViewTest, StartValues) {
  const MapViewState& s = S();
  ExpectBox({-90, -180, 90, 180});
  EXPECT_EQ(s.mode, MapMode::Cartesian2D);
  EXPECT_EQ(s.rotationDeg, 0);
  EXPECT_EQ(s.latLines, 12);
  EXPECT_EQ(s.lonLines, 12);
  EXPECT_EQ(s.polarRange, 180);
  EXPECT_EQ(s.polarRings, 4);
  EXPECT_EQ(s.spokeStepDeg, 30);
  EXPECT_EQ(s.zoomOutDepth, 0u);
  // the camera is reset at start
  EXPECT_FLOAT_EQ(s.halfSpan, 90);
  EXPECT_FLOAT_EQ(s.scaleX, 1);
  EXPECT_FLOAT_EQ(s.scaleY, 2);
  EXPECT_FLOAT_EQ(s.scaleZ, 0.01f);
  EXPECT_FLOAT_EQ(s.eyeZ, -288);
  EXPECT_FLOAT_EQ(s.rotX, -1.2f);
  EXPECT_FALSE(s.markerOnlyUpdate);
}

// Command 331 halves the box about its centre and takes 2 from the grid line count, wrapping from
// 2 to 12. Command 332 doubles the box and adds 2. zoomOutDepth counts zoom-outs not yet undone by
// a zoom-in and does not drop below 0.
TEST_F(MapViewTest, ZoomCommandsFromTheStart) {
  struct Case {
    std::vector<int> commands;
    Box box;
    int lines;
    unsigned depth;
  };
  const Case cases[] = {
      {{331}, {-45, -90, 45, 90}, 10, 0},
      {{331, 331, 331, 331, 331}, {-2.8125, -5.625, 2.8125, 5.625}, 2, 0},
      {{331, 331, 331, 331, 331, 331}, {-1.40625, -2.8125, 1.40625, 2.8125}, 12, 0},
      {{351}, {-90, -90, 90, 90}, 10, 0},    // the latitude span is held
      {{352}, {-45, -180, 45, 180}, 10, 0},  // the longitude span is held
      {{331, 353}, {-45, -180, 45, 180}, 12, 1},
      {{331, 354}, {-90, -90, 90, 90}, 12, 1},
      {{332}, {-90, -180, 90, 180}, 12, 1},  // from the whole world: unchanged, 12 intervals
      {{331, 331, 332}, {-45, -90, 45, 90}, 10, 1},
      {{331, 332, 331}, {-45, -90, 45, 90}, 10, 0},
  };
  for (const Case& c : cases) {
    view.ResetView(true);
    // Depth is cleared by hand so each case starts at 0 whatever ResetView leaves in it.
    S().zoomOutDepth = 0;
    for (int id : c.commands) view.OnCommand(id, 0);
    ExpectBox(c.box);
    EXPECT_EQ(S().latLines, c.lines) << testing::PrintToString(c.commands);
    EXPECT_EQ(S().lonLines, c.lines) << testing::PrintToString(c.commands);
    EXPECT_EQ(S().zoomOutDepth, c.depth) << testing::PrintToString(c.commands);
  }
}

TEST_F(MapViewTest, ZoomOutPassingTwelveIntervalsStartsAtTwo) {
  SetBox({0, 0, 10, 10});
  S().latLines = S().lonLines = 12;
  // The 10 by 10 box doubles about its centre (5, 5), giving -5..15. The line count wraps from 12
  // up to 2.
  view.ZoomOut(true, false, false);
  ExpectBox({-5, -5, 15, 15});
  EXPECT_EQ(S().latLines, 2);
  SetBox({60, 0, 80, 10});
  view.ZoomOut(true, true, false);  // the world's limits apply even with the latitude held
  SetBox({-100, 0, 95, 10});
  // Latitudes past ±90 are clamped, while the longitudes 0..10 are left as they were.
  view.ZoomOut(true, true, true);
  ExpectBox({-90, 0, 90, 10});
}

// Each 331 halves polarRange and each 332 doubles it, up to 180. The ring count follows the range:
// 180 gives 4, 90 gives 3, 45 gives 2, 22.5 gives 1 and 11.25 wraps back to 4.
TEST_F(MapViewTest, PolarZoomHalvesTheRangeAndCyclesTheRings) {
  S().mode = MapMode::Polar2D;
  struct Step {
    int command;
    float range;
    int rings;
  };
  const Step steps[] = {{331, 90, 3}, {331, 45, 2}, {331, 22.5f, 1}, {331, 11.25f, 4}, {332, 22.5f, 1},
                        {332, 45, 2}, {332, 90, 3}, {332, 180, 4},   {332, 180, 4}};
  for (const Step& s : steps) {
    view.OnCommand(s.command, 0);
    EXPECT_FLOAT_EQ(S().polarRange, s.range);
    EXPECT_EQ(S().polarRings, s.rings) << s.range;
  }
  ExpectBox({-90, -180, 90, 180});  // the box stays in polar mode
}

TEST_F(MapViewTest, ViewChangesNotifyAndRepaint) {
  view.OnCommand(331, 0);
  EXPECT_EQ(notices.viewChanges, 1);
  EXPECT_EQ(window.repaints, 1);
  // Unlike command 331 just before it, this direct call adds neither a view-change notice nor a
  // repaint.
  view.ZoomIn(true, false, false);  // told not to repaint
  EXPECT_EQ(notices.viewChanges, 1);
  EXPECT_EQ(window.repaints, 1);
  view.OnCommand(349, 0);
  EXPECT_EQ(window.immediateRepaints, 1);  // reset repaints at once
  EXPECT_EQ(notices.viewChanges, 2);
}

TEST_F(MapViewTest, ResetRestoresTheStartViewAndTheCameraIn3D) {
  view.OnCommand(331, 0);
  view.OnCommand(331, 0);
  S().rotationDeg = 40;
  S().polarRange = 10;
  S().polarPanX = 3;
  S().polarRings = 1;
  S().mode = MapMode::Cartesian3D;
  S().eyeX = 5;
  view.OnCommand(349, 0);
  ExpectBox({-90, -180, 90, 180});
  EXPECT_EQ(S().rotationDeg, 0);
  EXPECT_EQ(S().polarRange, 180);
  EXPECT_EQ(S().polarPanX, 0);
  EXPECT_EQ(S().polarRings, 4);
  EXPECT_EQ(S().latLines, 12);
  // the 3D reset ran first, with the half span of the box before the reset
  EXPECT_FLOAT_EQ(S().halfSpan, 22.5f);
  EXPECT_FLOAT_EQ(S().eyeZ, -72);
  EXPECT_FLOAT_EQ(S().eyeX, 0);
}

// mzs is set before the second view is built because the constructor copies it into scaleZ. The
// box must be set again on that view, since SetBox acts on the fixture's view.
TEST_F(MapViewTest, Reset3DOnThePathViewLooksStraightDown) {
  SetBox({40, 10, 50, 20});
  window.view = kMapsViewPath;
  settings.mzs = 0;
  MapView path(window, settings);
  EXPECT_FLOAT_EQ(path.State().scaleZ, 0.01f);  // a stored 0 counts as 0.01
  path.State().south = 40, path.State().north = 50;
  path.Reset3DView();
  // 40..50 gives a halfSpan of 5 and an eyeZ of -3.2 × 5 = -16. The Path view leaves rotX at 0
  // instead of -1.2.
  EXPECT_FLOAT_EQ(path.State().halfSpan, 5);
  EXPECT_FLOAT_EQ(path.State().eyeZ, -16);
  EXPECT_FLOAT_EQ(path.State().rotX, 0);
}

TEST_F(MapViewTest, CameraCommands) {
  struct Case {
    int command;
    // The pointer to member lets one table cover the eye and rotation fields alike.
    float MapViewState::*field;
    float before, after;
  };
  // halfSpan 90: a camera step moves the eye by 9
  const Case cases[] = {
      {11001, &MapViewState::eyeZ, -288, -279},     {11002, &MapViewState::eyeZ, -288, -297},
      {11003, &MapViewState::eyeX, 0, 9},           {11004, &MapViewState::eyeX, 0, -9},
      {11005, &MapViewState::eyeY, 1, 10},          {11006, &MapViewState::eyeY, 1, -8},
      {11011, &MapViewState::rotX, 0.5f, 0.6f},     {11012, &MapViewState::rotX, 0.5f, 0.4f},
      {11013, &MapViewState::rotY, 6.2f, 0},         // stepped up past a full turn: 0
      {11014, &MapViewState::rotY, -6.25f, -6.35f},  // no lower wrap
      {11015, &MapViewState::rotZ, 6.1f, 6.2f},     {11016, &MapViewState::rotZ, 0, -0.1f},
  };
  for (const Case& c : cases) {
    S().*c.field = c.before;
    const int immediate = window.immediateRepaints;
    EXPECT_EQ(view.OnCommand(c.command, 0), 1);
    EXPECT_NEAR(S().*c.field, c.after, 1e-4) << c.command;
    EXPECT_EQ(window.immediateRepaints, immediate + 1) << c.command;
  }
  S().rotX = 6.25f;
  S().rotZ = 7;  // every angle at or past a full turn is wrapped after any camera command
  view.OnCommand(11001, 0);
  // 6.25 is still under a full turn, so it is kept.
  EXPECT_FLOAT_EQ(S().rotX, 6.25f);
  EXPECT_FLOAT_EQ(S().rotZ, 0);
}

// Commands 333 and 335 move both latitude bounds by latStep, and 334 and 336 move both longitude
// bounds by lonStep, so each pair returns the box to its start.
TEST_F(MapViewTest, MovesByOneGridIntervalAndRefusesToLeaveTheWorld) {
  SetBox({40, 10, 50, 20});
  S().latStep = 2.5f, S().lonStep = 5;
  struct Case {
    int command;
    Box after;
  };
  const Case cases[] = {
      {333, {42.5, 10, 52.5, 20}}, {335, {40, 10, 50, 20}}, {334, {40, 15, 50, 25}}, {336, {40, 10, 50, 20}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(view.MoveView(c.command));
    ExpectBox(c.after);
  }
  SetBox({70, 10, 89.9, 20});
  S().latStep = 15;
  const int repaints = window.repaints;
  // 89.9 + 15 passes 90, so the move is refused: the command returns 0, the box stays and no
  // repaint follows.
  EXPECT_EQ(view.OnCommand(333, 0), 0);  // "Move up" past 90: nothing at all
  ExpectBox({70, 10, 89.9, 20});
  EXPECT_EQ(window.repaints, repaints);
  SetBox({-90, 170, 90, 178});
  // The east bound would go from 178 to 183, past 180, so the move is refused.
  EXPECT_FALSE(view.MoveView(334));
}

// The box centre (15, 45) is projected before and after each one-degree move. At every rotation
// the point must shift more than 15 pixels along the screen axis of the command and at most 2
// across it.
TEST_F(MapViewTest, RotatedMoveTakesTheStepAlongTheScreen) {
  SetBox({40, 10, 50, 20});
  S().latStep = 1, S().lonStep = 1;
  ProjectContext c;
  c.client = c.r = window.client;
  c.f = InsetFrame(window.client, settings.margin);
  for (int rotation : {30, 90, 200, 270}) {
    for (int command : {333, 334, 335, 336}) {
      SetBox({40, 10, 50, 20});
      S().rotationDeg = rotation;
      const Point before = *ProjectPoint(S(), c, 15, 45, 0, ProjectKind::Layer);
      ASSERT_TRUE(view.MoveView(command));
      const Point after = *ProjectPoint(S(), c, 15, 45, 0, ProjectKind::Layer);
      // the view moves in the command's direction: the picture moves the other way
      const int dx = after.x - before.x, dy = after.y - before.y;
      const bool vertical = command == 333 || command == 335;
      const int along = vertical ? dy : dx, across = vertical ? dx : dy;
      // 333 and 336 push the point toward larger y and x, while 335 and 334 push it toward smaller
      // ones.
      const int sign = command == 333 || command == 336 ? 1 : -1;
      EXPECT_GT(along * sign, 15) << rotation << " " << command;
      EXPECT_LE(std::abs(across), 2) << rotation << " " << command;
    }
  }
}

// In polar mode, moves change only the pan: 333 takes 5 from polarPanY and each 336 takes 5 from
// polarPanX.
TEST_F(MapViewTest, PolarMovesPanByFivePixels) {
  S().mode = MapMode::Polar2D;
  view.OnCommand(333, 0);
  view.OnCommand(336, 0);
  view.OnCommand(336, 0);
  EXPECT_EQ(S().polarPanY, -5);
  EXPECT_EQ(S().polarPanX, -10);
  ExpectBox({-90, -180, 90, 180});
}

// A typed answer gets one 360 added or taken away: -10 becomes 350 and 370 becomes 10, but 730
// only becomes 370. Text that is not a number gives 0.
TEST_F(MapViewTest, RotationPromptAndSteps) {
  struct Case {
    std::string answer;
    int result;
  };
  const Case cases[] = {{"-10", 350}, {"370", 10}, {"730", 370}, {"abc", 0}, {"45", 45}};
  for (const Case& c : cases) {
    S().rotationDeg = 20;
    window.answers = {c.answer};
    view.OnCommand(338, 0);
    EXPECT_EQ(S().rotationDeg, c.result) << c.answer;
  }
  EXPECT_EQ(window.askedTitle, "Map Rotation");
  EXPECT_EQ(window.askedPrompt, "Enter Rotation (deg):");
  // The prompt is prefilled with the rotation in force when it opened, which is 20.
  EXPECT_EQ(window.prefilled, "20");
  window.answers = {"\x1b"};
  view.OnCommand(338, 0);
  EXPECT_EQ(S().rotationDeg, 45);  // Cancel leaves it

  // Commands 339 and 340 step by 15 degrees and wrap within 0..360: 350 becomes 5, then 5 becomes
  // 350 and then 335. The motion sensor's parameter makes the step 2.
  S().rotationDeg = 350;
  view.OnCommand(339, 0);
  EXPECT_EQ(S().rotationDeg, 5);
  view.OnCommand(340, 0);
  view.OnCommand(340, 0);
  EXPECT_EQ(S().rotationDeg, 335);
  view.OnCommand(339, kMotionSensorParam);  // the motion sensor's small step
  EXPECT_EQ(S().rotationDeg, 337);
}

TEST_F(MapViewTest, PolarSpokes) {
  view.OnCommand(343, 0);
  EXPECT_EQ(S().spokeStepDeg, 30);  // only in polar mode
  S().mode = MapMode::Polar2D;
  view.OnCommand(343, 0);
  // The spoke step is 360/n. 343 adds 6 spokes, from 12 to 18 (30° to 20°), and 344 takes 6 away,
  // down to a floor of 6 (60°).
  EXPECT_EQ(S().spokeStepDeg, 20);
  view.OnCommand(344, 0);
  view.OnCommand(344, 0);
  EXPECT_EQ(S().spokeStepDeg, 60);
  view.OnCommand(344, 0);  // n = 6: nothing changes
  EXPECT_EQ(S().spokeStepDeg, 60);
}

TEST_F(MapViewTest, ModeCommands) {
  view.OnCommand(342, 0);
  EXPECT_EQ(S().mode, MapMode::Polar2D);
  window.view = 1;
  view.OnCommand(360, 0);
  EXPECT_EQ(S().mode, MapMode::Polar3D);
  // Command 360 asks the window to select view 204 instead of switching the view itself.
  EXPECT_EQ(window.selectedViews, std::vector<int>{204});
  view.OnViewSelected(204, kMapsViewMap);  // the Map view returns a 3D mode to 2D
  EXPECT_EQ(S().mode, MapMode::Cartesian2D);

  window.view = kMapsViewPath;
  window.mainPath = {{10, 40}, {12, 44}};
  window.selectedViews.clear();
  S().rotX = 2;
  // Path lon 10..12 and lat 40..44 double about their centre (11, 42), giving 9..13 and 38..46.
  view.OnCommand(350, 0);
  EXPECT_TRUE(window.selectedViews.empty());  // the Path view stays
  EXPECT_EQ(S().mode, MapMode::Cartesian3D);
  EXPECT_FLOAT_EQ(S().rotX, 0);  // the Path view's camera reset
  ExpectBox({38, 9, 46, 13});    // fitted to the main path
  window.view = kMapsViewMap;
  view.OnViewSelected(204, kMapsViewPath);
  // Moving from the Path view to the Map view restores the standard camera tilt.
  EXPECT_FLOAT_EQ(S().rotX, -1.2f);
}

TEST_F(MapViewTest, CentreOnKeepsTheSizeOrResetsAndZooms) {
  // Arguments are longitude, latitude and zoom steps. With 2 the view resets and zooms in twice:
  // spans 45 by 90 centred on latitude 20, longitude 10. With -1 the current span is kept.
  view.CentreOn(10, 20, 2);
  ExpectBox({-2.5, -35, 42.5, 55});
  EXPECT_EQ(notices.chosen.size(), 1u);
  EXPECT_EQ(window.repaints, 1);
  window.trackState = 3;
  view.CentreOn(0, 0, -1);  // playing back: no repaint
  ExpectBox({-22.5, -45, 22.5, 45});
  EXPECT_EQ(window.repaints, 1);
  window.view = kMapsViewFlight;
  view.CentreOn(1, 1, -1);
  EXPECT_EQ(notices.chosen.size(), 2u);  // the Flight view does nothing else
}

TEST_F(MapViewTest, FitToPointsAndTracks) {
  std::vector<GPS_POSITION> two = {{0, 0}, {2, 1}};
  view.FitToPoints(two);
  ExpectBox({-90, -180, 90, 180});  // fewer than three points: nothing
  std::vector<GPS_POSITION> three = {{0, 0}, {2, 1}, {4, 4}};
  view.FitToPoints(three);
  // Three points span 0..4 on both axes, and doubling about the centre 2 gives -2..6.
  ExpectBox({-2, -2, 6, 6});

  std::vector<GPS_POSITION> track = {{10, 40}, {12, 44}};
  S().rotationDeg = 30;
  view.FitToTracks(track, false);
  ExpectBox({38, 9, 46, 13});
  EXPECT_EQ(S().rotationDeg, 0);
  EXPECT_NEAR(S().polarRange, 57.2957763671875 * 4, 1e-3);
  // The polar pan is set to the fitted centre, longitude 11 and latitude 42.
  EXPECT_FLOAT_EQ(S().polarPanX, 11);
  EXPECT_FLOAT_EQ(S().polarPanY, 42);

  layers.overlays.push_back({});
  layers.overlays.back().points = {{-5, 30}};
  // Adding the overlay point (-5, 30) widens the spans to lon -5..12 and lat 30..44. Doubling
  // about (3.5, 37) gives -13.5..20.5 and 23..51.
  view.FitToTracks(track, true);
  ExpectBox({23, -13.5, 51, 20.5});

  std::vector<GPS_POSITION> one = {{7, 8}};
  view.FitToTracks(one, false);
  ExpectBox({8, 7, 8, 7});  // a box of zero size stays so through the zoom-out

  layers.overlays.clear();
  view.FitToTracks({}, true);  // nothing at all to fit: the box stays
  ExpectBox({8, 7, 8, 7});
  MapViewTrackMap trackMap(view);
  // The track-map wrapper passes the fit on to the same view, so the box it reports gives north 46
  // again.
  trackMap.FitToTracks(track, false);
  EXPECT_DOUBLE_EQ(trackMap.Box()->north, 46);
}

TEST_F(MapViewTest, FollowingThePosition) {
  struct Case {
    const char* name;
    int view;
    bool mrp, lof, mfp, drp;
    int trackState;
    double x, y;
    int rotation;
    Box box;
    bool markerOnly;
    int chosen;
  };
  // The heading of 84.4 shows up as a rotation of -84 wherever the map is turned course up.
  const Box kStart{40, 10, 50, 20};
  const Case cases[] = {
      {"course up, inside", kMapsViewMap, true, false, false, true, 0, 15, 45, -84, kStart, false, 0},
      {"north up, inside: marker only", kMapsViewMap, false, false, false, true, 0, 15, 45, 0, kStart, true, 1},
      {"offline maps keep north up", kMapsViewMap, true, true, false, true, 0, 15, 45, 0, kStart, false, 0},
      {"outside, not followed", kMapsViewMap, true, false, false, true, 0, 25, 45, -84, kStart, false, 0},
      {"outside, followed", kMapsViewMap, true, false, true, true, 0, 25, 45, -84, {40, 20, 50, 30}, false, 1},
      {"recording keeps the rotation", kMapsViewMap, true, false, false, true, 1, 15, 45, 0, kStart, false, 0},
      {"Path view centres", kMapsViewPath, false, false, false, true, 0, 17, 46, -84, {41, 12, 51, 22}, false, 1},
      {"Flight view centres", kMapsViewFlight, false, false, false, true, 0, 17, 46, -84, {41, 12, 51, 22}, false, 0},
      // the Drive view is centred and turned the same way, whatever the map settings and the
      // recording; its centring then goes on like the Map view's (the raster map's notices)
      {"Drive view centres", kMapsViewDrive, false, false, false, true, 1, 17, 46, -84, {41, 12, 51, 22}, false, 1},
  };
  for (const Case& c : cases) {
    SetBox(kStart);
    S().rotationDeg = 0;
    S().markerOnlyUpdate = false;
    notices.chosen.clear();
    window.view = c.view;
    window.trackState = c.trackState;
    view.Settings().mrp = c.mrp;
    view.Settings().lof = c.lof;
    view.Settings().mfp = c.mfp;
    view.Settings().drp = c.drp;
    // Every case starts from kStart with rotation 0, no marker-only flag and no chosen notices, so
    // only the case's own fields differ.
    view.FollowPosition(84.4, c.x, c.y);
    EXPECT_EQ(S().rotationDeg, c.rotation) << c.name;
    ExpectBox(c.box);
    EXPECT_EQ(S().markerOnlyUpdate, c.markerOnly) << c.name;
    EXPECT_EQ(int(notices.chosen.size()), c.chosen) << c.name;
  }
}

// Checks button hits on a 240 by 320 client: the zoom pair sits at the bottom corners, the move
// column on the left and the rotation column on the right. 3D mode adds camera buttons further
// down, each column ends in a strip, and the Path view makes the zoom buttons 64 high.
TEST(MapButtons, TapZones) {
  struct Case {
    int x, y;
    bool mode3D, path;
    MapButtonHit::Kind kind;
    int command;
  };
  using K = MapButtonHit::Kind;
  const Case cases[] = {
      {5, 300, false, false, K::Button, 331},
      {235, 300, false, false, K::Button, 332},
      {5, 280, false, false, K::None, 0},
      {5, 280, false, true, K::Button, 331},  // Path view: 64 high
      {5, 0, false, false, K::Button, 336},
      {5, 40, false, false, K::Button, 334},
      {5, 60, false, false, K::Button, 333},
      {5, 70, false, false, K::Button, 335},
      {5, 84, false, false, K::StripBelowButtons, 0},
      {5, 85, false, false, K::None, 0},
      {5, 90, true, false, K::Button, 11001},
      {5, 110, true, false, K::Button, 11002},
      {5, 119, true, false, K::StripBelowButtons, 0},
      {230, 10, false, false, K::Button, 339},
      {230, 40, false, false, K::Button, 340},
      {230, 60, false, false, K::StripBelowButtons, 0},
      {230, 68, false, false, K::None, 0},
      {230, 10, true, false, K::Button, 11011},
      {230, 117, true, false, K::Button, 11016},
      {223, 10, false, false, K::None, 0},
      {120, 160, false, false, K::None, 0},
  };
  for (const Case& c : cases) {
    const MapButtonHit hit = MapButtonAt(c.x, c.y, 240, 320, c.mode3D, c.path);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(hit.command, c.command) << c.x << "," << c.y;
  }
}

TEST_F(MapViewTest, GeometryQueries) {
  SetBox({40, 10, 50, 20});
  EXPECT_EQ(view.ButtonAt(5, 300).command, 331);
  // The client centre (120, 160) maps to the box centre, and WorldToScreen maps it back. Latitude
  // 80 lies outside the box, so it gives no point.
  const PointF world = *view.ScreenToWorld(120, 160);
  EXPECT_FLOAT_EQ(world.x, 15);
  EXPECT_FLOAT_EQ(world.y, 45);
  EXPECT_EQ(*view.WorldToScreen(15, 45), (Point{120, 160}));
  EXPECT_FALSE(view.WorldToScreen(80, 45));
  // Box and SetBox carry the rotation along with the bounds.
  MapBox box = *view.Box();
  box.west = 11;
  box.rotationDeg = 10;
  view.SetBox(box);
  EXPECT_DOUBLE_EQ(S().west, 11);
  EXPECT_EQ(S().rotationDeg, 10);
  EXPECT_FALSE(view.Is3D());
}

TEST_F(MapViewTest, MotionSensor) {
  const float none[3] = {0, 0, 0}, turnLeft[3] = {0, 0, -1};
  // Turning the second vector to z = -1 acts as command 339 with the small step, taking the
  // rotation from 0 to 2. In 3D mode, the first vector's z = 1 acts as 11002: -288 - 9.
  view.OnMotion(none, turnLeft);
  EXPECT_EQ(S().rotationDeg, 2);  // 339 with the small step
  S().mode = MapMode::Cartesian3D;
  const float up[3] = {0, 0, 1};
  view.OnMotion(up, none);
  EXPECT_FLOAT_EQ(S().eyeZ, -297);  // 11002
}

}  // namespace
}  // namespace norvane
