// The links between the maps area and the track areas as InstallFeatures makes them: the main
// path and the playback the map paints, the waypoint markers and "View in map".
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/command_line.h"
#include "app/feature_wiring.h"
#include "app/map_test_support.h"
#include "app/maps_wiring.h"
#include "app/startup.h"
#include "app/wired_program.h"
#include "app_fixture.h"
#include "gps/simulation_list.h"
#include "maps/maps_feature_area.h"
#include "navigation/navigation.h"
#include "platform/image_store.h"

namespace norvane::test {
namespace {

constexpr int kCmdStart = 1202, kCmdEnd = 1204, kCmdAddHere = 1242, kCmdViewInMap = 1400;
constexpr int kCmdWaypointsView = 207, kCmdMapView = 204, kCmdFlightView = 219;

// Keeps the polylines besides the fills and texts.
struct LineCanvas : RecordingCanvas {
  std::vector<std::vector<Point>> lines;
  void Polyline(std::span<const Point> points) override { lines.emplace_back(points.begin(), points.end()); }
};

constexpr const char* kSimulated = R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/><norv rsc="1"/></cfg></norv>)";

TEST(MapLinks, TheRecordedPathAndAWaypointShowOnTheMapAndViewInMapCentresIt) {
  TempHome home;
  home.Write("norv.xml", kSimulated);
  WiredProgram p(home, {}, /*maps=*/true);
  p.program->simulation.SetEntries(WalkSentences());
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  p.W().SendCommand(kCmdStart);
  p.Play(3);  // at (0, 400)

  // a waypoint where the walk stands, then on to the end of the walk
  p.platform.ui.messageAnswers = {IDYES};
  p.platform.ui.textAnswers = {std::string("Gate")};
  p.W().SendCommand(kCmdAddHere);
  p.Play(kWalkPoints - 3);

  // "View in map" on its row: the Map view, centred on the gate, zoomed in
  p.W().SendCommand(kCmdWaypointsView);
  ASSERT_EQ(p.platform.list.rows.size(), 1u);
  p.platform.list.selected = {0};
  p.W().SendCommand(kCmdViewInMap);
  EXPECT_EQ(p.W().CurrentView(), kViewMap);
  std::optional<MapBox> box = p.Maps().Box();
  ASSERT_TRUE(box);
  EXPECT_NEAR((box->west + box->east) / 2, XAt(0), 1e-4);
  EXPECT_NEAR((box->south + box->north) / 2, YAt(400), 1e-4);
  EXPECT_LT(box->east - box->west, 1.0);

  // the paint draws the recorded path as a line through every point and the gate as a marker
  ProgramMapLive* live = InstalledMapLive(*p.program);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->MainPath().size(), kWalkPoints);
  LineCanvas canvas;
  canvas.size = p.host.client;
  p.W().OnPaint(canvas);
  size_t drawn = 0;
  for (const auto& line : canvas.lines) drawn = std::max(drawn, line.size());
  EXPECT_GE(drawn, 3u) << "the walk's line";
  std::optional<Point> at = p.Maps().WorldToScreen(XAt(0), YAt(400));
  ASSERT_TRUE(at);
  EXPECT_EQ(p.Maps().MarkerTextAt(at->x, at->y), "Gate");
  std::optional<Point> start = p.Maps().WorldToScreen(XAt(0), YAt(0));
  ASSERT_TRUE(start);
  EXPECT_EQ(p.Maps().MarkerTextAt(start->x, start->y), std::nullopt);

  // a path emptied by a new recording leaves no line; the marker stays
  p.W().SendCommand(kCmdEnd);
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  p.W().SendCommand(kCmdStart);  // shows the Path view
  ASSERT_EQ(p.program->features.tracks->State(), TrackState::Recording);
  p.W().SendCommand(kCmdMapView);
  canvas = LineCanvas{};
  canvas.size = p.host.client;
  p.W().OnPaint(canvas);
  drawn = 0;
  for (const auto& line : canvas.lines) drawn = std::max(drawn, line.size());
  EXPECT_LT(drawn, 3u);
  at = p.Maps().WorldToScreen(XAt(0), YAt(400));
  ASSERT_TRUE(at);
  EXPECT_EQ(p.Maps().MarkerTextAt(at->x, at->y), "Gate");
}

// Keeps the polylines with the pen they were drawn with, and how many texts came before each.
struct PenLineCanvas : RecordingCanvas {
  struct Line {
    Colour pen;
    std::vector<Point> points;
    size_t textsBefore;
  };
  std::vector<Line> drawn;
  Colour pen = 0;
  void SetPen(Colour colour, int, PenStyle) override { pen = colour; }
  void Polyline(std::span<const Point> points) override {
    drawn.push_back({pen, {points.begin(), points.end()}, texts.size()});
  }
};

// The Flight view: the recorded walk lies on the ground behind the position, in the zone colour,
// under the instruments; the map's own view state keeps its camera.
TEST(MapLinks, TheFlightViewDrawsTheRecordedWalkBehindThePosition) {
  TempHome home;
  home.Write("norv.xml", kSimulated);
  WiredProgram p(home, {}, /*maps=*/true);
  p.program->simulation.SetEntries(WalkSentences());
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  p.W().SendCommand(kCmdStart);  // zooms the whole world's map in to a few kilometres
  p.Play(kWalkPoints - 1);
  p.W().SendCommand(kCmdFlightView);
  ASSERT_EQ(p.W().CurrentView(), kViewFlight);
  const MapViewState& state = dynamic_cast<MapsAreaFeature&>(p.Maps()).Area().View().State();
  const MapViewState camera = state;
  p.Play(1);  // the last point, heading east: the view turns and centres on it

  EXPECT_EQ(state.rotationDeg, -90);
  EXPECT_NEAR((state.west + state.east) / 2, XAt(600), 1e-5);
  EXPECT_NEAR((state.south + state.north) / 2, YAt(800), 1e-5);
  PenLineCanvas canvas;
  canvas.size = p.host.client;
  p.W().OnPaint(canvas);
  const PenLineCanvas::Line* walk = nullptr;
  for (const auto& line : canvas.drawn)
    if (line.pen == p.program->scheme.Zone() && line.points.size() >= 3) walk = &line;
  ASSERT_TRUE(walk) << "the walk's line in the zone colour";
  // the last leg came from the west: straight behind, below the position at the centre
  const Point centre{canvas.size.width / 2, canvas.size.height / 2};
  EXPECT_EQ(walk->points.back(), centre);
  const Point before = walk->points[walk->points.size() - 2];
  EXPECT_GT(before.y, centre.y);
  EXPECT_NEAR(before.x, centre.x, 2);
  for (const Point& q : walk->points) {
    EXPECT_GE(q.y, centre.y);
    EXPECT_TRUE(q.x >= 0 && q.x <= canvas.size.width && q.y <= canvas.size.height) << q.x << "," << q.y;
  }
  // the instruments are drawn over it: the heading and the speed come after the line
  EXPECT_LT(walk->textsBefore, canvas.texts.size());
  EXPECT_NE(std::find(canvas.texts.begin() + long(walk->textsBefore), canvas.texts.end(), "90°"), canvas.texts.end());
  // the paint left the map's camera as it was
  EXPECT_EQ(state.halfSpan, camera.halfSpan);
  EXPECT_EQ(state.eyeZ, camera.eyeZ);
  EXPECT_EQ(state.rotX, camera.rotX);
  EXPECT_EQ(state.rotZ, camera.rotZ);
}

TEST(MapLinks, APlayingTrackGivesTheMapItsTargetPointOnlyWhilePlaying) {
  TempHome home;
  home.Write("norv.xml", kSimulated);
  {
    WiredProgram recording(home, {}, /*maps=*/true);
    recording.program->simulation.SetEntries(WalkSentences());
    recording.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
    recording.W().SendCommand(kCmdStart);
    recording.Play(kWalkPoints);
    recording.W().SendCommand(kCmdEnd);
    EXPECT_EQ(recording.program->features.tracks->State(), TrackState::Idle);
  }
  CommandLine line;
  line.sim = CommandLine::Sim::RunTrack;
  line.track = 0;
  WiredProgram p(home, line, /*maps=*/true);
  ASSERT_EQ(p.program->features.tracks->State(), TrackState::Playing);
  p.Play(3);
  ASSERT_EQ(p.program->features.tracks->State(), TrackState::Playing);

  // what the map paint reads is what the navigation and the main track hold
  ASSERT_TRUE(InstalledMapLive(*p.program));
  const MapLiveState& live = *InstalledMapLive(*p.program);
  const int index = live.PlaybackIndex();
  EXPECT_EQ(index, int(p.areas->navigation.Vars().targetIndex));
  EXPECT_GT(index, 0);
  ASSERT_LT(size_t(index), kWalkPoints);
  std::optional<PointF> target = live.PlaybackTarget();
  ASSERT_TRUE(target);  // the walk's point at the target index
  EXPECT_NEAR(target->x, XAt(kWalk[index].east), 1e-5);
  EXPECT_NEAR(target->y, YAt(kWalk[index].north), 1e-5);
  EXPECT_EQ(live.MainPath().size(), kWalkPoints);

  p.W().SendCommand(kCmdEnd);
  ASSERT_EQ(p.program->features.tracks->State(), TrackState::Idle);
  EXPECT_EQ(live.PlaybackIndex(), -1);
  EXPECT_EQ(live.PlaybackTarget(), std::nullopt);
}

}  // namespace
}  // namespace norvane::test
