/*
 * Tests how the main window turns keys, wheel turns, pointer presses, drags and double clicks into
 * view changes, map commands and track actions. Each test builds an AppFixture whose fake maps,
 * tracks, GPS, alarms and platform record what reaches them. Some inputs are posted rather than
 * run at once, so the tests call RunPosted before reading the current view. DragMapBox is checked
 * on its own as a function of a MapBox and the client size, then through the pointer handlers.
 * Timer repeats, countdowns and overlays are checked by firing fake timers, advancing the fake
 * clock and replaying the last overlay onto a RecordingCanvas.
 */
#include <gtest/gtest.h>

#include "app/map_drag.h"
#include "app/views.h"
#include "app_fixture.h"
#include "settings/settings_store.h"

namespace norvane::test {
namespace {

// Digits do not map one to one onto view numbers: '2' lands on 13 and '8' on 19. The view is read
// only after RunPosted, because each digit posts its command instead of switching at once.
TEST(Keys, DigitsPostViewCommands) {
  AppFixture f;
  // '3' (the 3D map) from the path view keeps the path view, so it comes before '2'.
  const std::pair<char, int> cases[] = {{'1', 1}, {'3', 4}, {'2', 13}, {'4', 4}, {'5', 5},
                                        {'6', 6}, {'7', 7}, {'8', 19}, {'9', 9}};
  for (auto [key, view] : cases) {
    f.W().OnKeyDown(key, 0);
    f.RunPosted();
    EXPECT_EQ(f.W().CurrentView(), view) << key;
  }
}

// The script runs while the options grid is modal, so the '4' pressed inside it is checked against
// an open grid. After the dialog closes, the view must still be 0.
TEST(Keys, IgnoredWhileTheOptionsGridIsOpen) {
  AppFixture f;
  f.platform.ui.dialogScripts.push_back([&](FakeDialog&) {
    f.W().OnKeyDown('4', 0);
    EXPECT_TRUE(f.program->features.options->GridOpen());
  });
  f.W().OnCommand(1999, 0);
  f.RunPosted();
  EXPECT_EQ(f.W().CurrentView(), 0);
  EXPECT_FALSE(f.program->features.options->GridOpen());
}

// Plain arrows reach the maps directly as 333 to 336, so RunPosted finds no posted work.
// Shift+Right is posted and sends 339. Once the maps report they cannot move (return 0), Right
// cycles the view instead, through view command 350.
TEST(Keys, ArrowsPanTheMapAndCycleWhenItCannotMove) {
  AppFixture f;
  std::vector<int> map;
  bool canMove = true;
  f.maps.onCommand = [&](int id, intptr_t) {
    map.push_back(id);
    return canMove ? 1 : 0;
  };
  f.W().OnCommand(204, 0);
  f.W().OnKeyDown(vk::kUp, 0);
  f.W().OnKeyDown(vk::kRight, 0);
  f.W().OnKeyDown(vk::kDown, 0);
  f.W().OnKeyDown(vk::kLeft, 0);
  EXPECT_EQ(map, (std::vector<int>{333, 334, 335, 336}));
  EXPECT_EQ(f.RunPosted(), 0);

  f.W().OnKeyDown(vk::kRight, kModShift);
  f.RunPosted();
  EXPECT_EQ(map.back(), 339);

  canMove = false;
  std::vector<int> viewCommands;
  f.maps.onViewCommand = [&](int command, int) { viewCommands.push_back(command); };
  f.W().OnKeyDown(vk::kRight, 0);
  f.RunPosted();
  EXPECT_EQ(f.W().CurrentView(), 4);  // 350: the 3D map
  EXPECT_EQ(viewCommands, std::vector<int>{350});
}

// Space taps the GPS area whenever a track plays. Enter forces a navigation advance only while the
// GPS view (command 201) is current.
TEST(Keys, SpaceTapsAndEnterForcesAdvanceWhilePlaying) {
  AppFixture f;
  f.tracks.state = TrackState::Playing;
  f.W().OnKeyDown(vk::kSpace, 0);
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"tap"});
  f.W().OnKeyDown(vk::kReturn, 0);
  EXPECT_EQ(f.navigation.advanced, 0);  // not in the GPS view
  f.W().OnCommand(201, 0);
  f.W().OnKeyDown(vk::kReturn, 0);
  EXPECT_EQ(f.navigation.advanced, 1);
}

// Each wheel call sends one command whatever its size: +120 gives 331 and -240 a single 332, not
// two.
TEST(Wheel, ZoomsInAndOut) {
  AppFixture f;
  std::vector<int> map;
  f.maps.onCommand = [&](int id, intptr_t) { return map.push_back(id), 0; };
  f.W().OnWheel(120, 0);
  f.W().OnWheel(-240, 0);
  f.W().OnHotkey(351);
  EXPECT_EQ(map, (std::vector<int>{331, 332, 351}));
}

// The box spans 18 degrees east-west and 10 north-south. A step is 240/80 = 3 pixels across and
// 320/80 = 4 pixels down. One step moves the box 18/180 = 0.1 degrees sideways or 10/90 degrees
// north-south, opposite to the drag across and with it downward.
TEST(MapDrag, ThreePixelsRightOn240MovesOne180thWest) {
  MapBox box{40, 0, 50, 18, 0};
  DragMapBox(box, 3, 0, 240, 320);
  EXPECT_DOUBLE_EQ(box.west, -0.1);
  EXPECT_DOUBLE_EQ(box.east, 17.9);
  EXPECT_DOUBLE_EQ(box.south, 40);

  MapBox down{40, 0, 50, 18, 0};
  DragMapBox(down, 0, 4, 240, 320);  // 4 pixels down = one step: the box moves north
  EXPECT_DOUBLE_EQ(down.south, 40 + 10.0 / 90);

  // A default MapBox is the whole world and touches every bound, so no drag can move it.
  MapBox world;  // touches every bound: never moves
  DragMapBox(world, 30, 30, 240, 320);
  EXPECT_EQ(world.west, -180);
  EXPECT_EQ(world.north, 90);

  MapBox edge{40, -179.95, 50, -170, 0};
  DragMapBox(edge, 30, 0, 240, 320);  // would pass -180: clamped
  EXPECT_EQ(edge.west, -180);

  // At 90 degrees the 3-pixel step to the right moves the box south by 10/90 and leaves west where
  // it was.
  MapBox turned{40, 0, 50, 18, 90};  // a quarter turn makes a sideways drag a north-south one
  DragMapBox(turned, 3, 0, 240, 320);
  EXPECT_NEAR(turned.west, 0, 1e-7);  // the rotation constant is single precision
  EXPECT_NEAR(turned.south, 40 - 10.0 / 90, 1e-7);

  // With a client under 80 pixels the step would round to 0, so a single pixel is one step and
  // still moves 0.1.
  MapBox tiny{40, 0, 50, 18, 0};  // a client under 80 pixels: one-pixel steps
  DragMapBox(tiny, 1, 0, 60, 60);
  EXPECT_DOUBLE_EQ(tiny.west, -0.1);
}

// The press only stores the origin, and the first move already shifts the box. After the release,
// the next move only sets a new origin, so west stays at -0.1.
TEST(Pointer, DraggingTheMapMovesTheBoxFromTheSecondMovement) {
  AppFixture f;
  f.maps.box = MapBox{40, 0, 50, 18, 0};
  f.W().OnCommand(204, 0);
  f.W().OnMouseDown(MouseButton::Left, 100, 100, 0);  // stores the origin
  f.W().OnMouseMove(103, 100, 0, true);
  EXPECT_DOUBLE_EQ(f.maps.box->west, -0.1);
  f.W().OnMouseUp(MouseButton::Left, 103, 100, 0);
  f.W().OnMouseMove(106, 100, 0, true);  // a new drag starts from here
  EXPECT_DOUBLE_EQ(f.maps.box->west, -0.1);
}

// In drawing mode each press or move adds the point screenToWorld gives, here pixels divided by
// 10, so (130, 120) becomes (13, 12). Each point also adds one overlay, and the box never drags.
TEST(Pointer, TheTrackDrawingModeDrawsAndHandsThePointsOverInsteadOfDragging) {
  AppFixture f;
  f.tracks.drawing = true;
  f.maps.box = MapBox{40, 0, 50, 18, 0};
  f.maps.screenToWorld = [](int x, int y) { return std::optional<PointF>(PointF{float(x) / 10, float(y) / 10}); };
  f.W().OnCommand(204, 0);
  f.W().OnMouseDown(MouseButton::Left, 100, 100, 0);  // the first point
  f.W().OnMouseMove(110, 120, 0, true);
  f.W().OnMouseMove(130, 120, 0, true);
  ASSERT_EQ(f.tracks.drawn.size(), 3u);
  EXPECT_FLOAT_EQ(f.tracks.drawn[2].x, 13);
  EXPECT_FLOAT_EQ(f.tracks.drawn[2].y, 12);
  EXPECT_EQ(f.host.overlays, 3);          // each a line from the point before
  EXPECT_DOUBLE_EQ(f.maps.box->west, 0);  // the map did not move
}

// A press on a map button sends its command at once and starts timer 7 at 100 ms. Each tick then
// adds one repeat, so two ticks make three commands. The release kills the timer, so a later stray
// tick adds nothing.
TEST(Pointer, MapButtonRepeatsEvery100MsUntilRelease) {
  AppFixture f;
  std::vector<int> commands;
  f.maps.onCommand = [&](int id, intptr_t) { return commands.push_back(id), 0; };
  f.maps.buttonAt = [](int x, int y) {
    return x < 30 && y < 30 ? MapButtonHit{MapButtonHit::Button, 331} : MapButtonHit{};
  };
  f.W().OnCommand(204, 0);
  f.W().OnMouseDown(MouseButton::Left, 10, 10, 0);
  EXPECT_EQ(commands, std::vector<int>{331});
  EXPECT_EQ(f.platform.timers.running.at(7), 100u);
  f.W().OnTimer(7);
  f.W().OnTimer(7);
  f.RunPosted();
  EXPECT_EQ(commands.size(), 3u);
  f.W().OnMouseUp(MouseButton::Left, 10, 10, 0);
  EXPECT_FALSE(f.platform.timers.running.contains(7));
  f.W().OnTimer(7);
  f.RunPosted();
  EXPECT_EQ(commands.size(), 3u);
}

// The tap lies 0.1 degrees of latitude south of the fix, so the box shows the distance as 11.12.
// The second fill starts at 320 - 2 * 12 = 296 and is black with green text under scheme 1. The
// release a second later repaints once. A tap on a marker shows its own overlay with no second
// "point" call to the GPS area.
TEST(Pointer, TapOffTheMarkersShowsThePositionAndRepaintsOnRelease) {
  AppFixture f;
  f.maps.screenToWorld = [](int x, int y) { return std::optional<PointF>(PointF{8.5f, 47.25f}); };
  f.maps.markerTextAt = [](int x, int y) -> std::optional<std::string> {
    if (x > 200) return "Home: 1.0000,2.0000";
    return std::nullopt;
  };
  f.W().OnCommand(213, 0);
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.x = 8.5, fix.y = 47.35; });
  f.program->scheme.SetScheme(1);
  f.W().OnMouseDown(MouseButton::Left, 100, 100, 0);
  EXPECT_EQ(f.host.overlays, 1);
  RecordingCanvas canvas;
  f.host.lastOverlay(canvas);
  // 0.1 degrees of latitude is 11.12 km; the box follows the night scheme (black, green).
  EXPECT_EQ(canvas.texts, std::vector<std::string>{"8.5000,47.2500\r\n(11.12)"});
  ASSERT_EQ(canvas.fills.size(), 2u);
  EXPECT_EQ(canvas.fills[0].first, (Rect{0, 300, 240, 320}));
  EXPECT_EQ(canvas.fills[1].first, (Rect{0, 296, 240, 320}));  // two lines of 12 pixels
  EXPECT_EQ(canvas.fills[1].second, Rgb(0, 0, 0));
  EXPECT_EQ(canvas.textColours, std::vector<Colour>{Rgb(0, 255, 0)});
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"point"});  // the GPS area checks the Point mode
  EXPECT_EQ(f.W().FixWork().overlayCountdown, 10);
  f.platform.clock.Advance(1000);
  int before = f.host.invalidates;
  f.W().OnMouseUp(MouseButton::Left, 100, 100, 0);
  EXPECT_EQ(f.host.invalidates, before + 1);
  f.W().OnMouseDown(MouseButton::Left, 220, 100, 0);  // a marker
  EXPECT_EQ(f.host.overlays, 2);
  EXPECT_EQ(f.gps.calls.size(), 1u);
}

// While recording in the GPS view, the pause square sends 1203 to tracks and the photo square
// sends 505 to tools. A tap elsewhere sends nothing. Once paused, the photo square is ignored.
TEST(Pointer, PauseAndPhotoSquaresOfTheGpsViewWhileRecording) {
  AppFixture f;
  std::vector<int> sent;
  f.tracks.onCommand = [&](int id, intptr_t) { return sent.push_back(id), 0; };
  f.tools.onCommand = [&](int id, intptr_t) { return sent.push_back(id), 0; };
  f.tracks.state = TrackState::Recording;
  f.W().OnCommand(201, 0);
  f.W().OnMouseDown(MouseButton::Left, 40, 300, 0);   // pause square (35, 288, 67, 320)
  f.W().OnMouseDown(MouseButton::Left, 220, 300, 0);  // photo square (205, 288, 237, 320)
  f.W().OnMouseDown(MouseButton::Left, 120, 100, 0);
  EXPECT_EQ(sent, (std::vector<int>{1203, 505}));
  f.tracks.state = TrackState::Paused;  // no photo
  f.W().OnMouseDown(MouseButton::Left, 220, 300, 0);
  EXPECT_EQ(sent.size(), 2u);
}

// With record-on-click in view 214, a tap asks tracks for one point and plays the "SPD" cue.
TEST(Pointer, RecordOnClickPlaysAndRequestsAPoint) {
  AppFixture f;
  f.tracks.state = TrackState::Recording;
  f.tracks.recordOnClick = true;
  f.W().OnCommand(214, 0);
  f.W().OnMouseDown(MouseButton::Left, 120, 100, 0);
  EXPECT_EQ(f.tracks.clickRequests, 1);
  EXPECT_EQ(f.platform.sound.played, std::vector<std::string>{"cue:SPD"});
}

// Double clicks on the speed unit cycle it 1, 2, 3 and back to 0. Only the program's settings
// change: the receiver keeps 0 and nothing is written under "smv". Each step paints at once. The
// speed number opens the alarms' limit dialog when idle and adds a track speed-limit point while
// recording. Off every area, a double click goes to the GPS area as "doubletap" and sets the
// countdown to 10.
TEST(DoubleClick, SpeedUnitStepsWithoutStoringAndCoordinatesStore) {
  AppFixture f;
  GpsViewArea& area = f.views.area;
  area = GpsViewArea::SpeedUnit;
  f.W().OnCommand(201, 0);
  std::vector<int> units;
  for (int i = 0; i < 4; ++i) {
    f.W().OnDoubleClick(50, 50, 0);
    units.push_back(f.program->settings.speedUnit);
  }
  EXPECT_EQ(units, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(f.program->receiver->Settings().speedUnit, 0);
  EXPECT_EQ(f.host.paintsNow, 4);                                                   // at once, through the throttle
  EXPECT_EQ(GetSettingInt("cfg\\norv", "smv", -1, *f.program->main.document), -1);  // not stored

  area = GpsViewArea::Coordinates;
  f.W().OnDoubleClick(50, 50, 0);
  EXPECT_EQ(f.program->settings.coordinateForm, 1);
  area = GpsViewArea::SpeedNumber;
  f.W().OnDoubleClick(50, 50, 0);  // nothing records: the alarms' speed limits
  f.tracks.state = TrackState::Recording;
  f.W().OnDoubleClick(50, 50, 0);  // recording: a speed-limit point of the track
  EXPECT_EQ(f.alarms.speedLimitDialogs, 1);
  EXPECT_EQ(f.tracks.speedLimitPoints, 1);
  area = GpsViewArea::None;
  f.W().OnDoubleClick(50, 50, 0);
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"doubletap"});
  EXPECT_EQ(f.W().FixWork().doubleClickCountdown, 10);
}

}  // namespace
}  // namespace norvane::test
