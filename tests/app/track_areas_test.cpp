// The track, navigation, waypoint and alarm areas as the program wires them, driven through the
// main window's logic on the fake platform. The simulation plays in Timer mode on the test's
// thread, as the reader thread would play it: each sentence goes through the receiver, whose
// hooks run the areas' reader step and the window's per-fix work.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "alarms/alarms_dialogs.h"
#include "app/command_line.h"
#include "app/feature_wiring.h"
#include "app/startup.h"
#include "app/wired_program.h"
#include "app_fixture.h"
#include "gps/simulation_list.h"
#include "tracks/track_links.h"

namespace norvane::test {
namespace {

constexpr int kCmdStart = 1202, kCmdEnd = 1204, kCmdLength = 1255, kCmdInMap = 1251;
constexpr int kCmdTracksView = 206, kCmdWaypointsView = 207, kCmdGpsView = 201;
constexpr int kCmdAddHere = 1242, kCmdAlarms = 1915, kCmdOk = 998, kCmdSimFromTrack = 388;
constexpr int kTurnTimer = 4;

constexpr const char* kSimulatedSource = R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/></cfg></norv>)";

// Records the walk with the record options as they stand and ends the recording.
void RecordWalk(WiredProgram& p) {
  p.program->simulation.SetEntries(WalkSentences());
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  p.W().SendCommand(kCmdStart);
  ASSERT_EQ(p.State(), TrackState::Recording);
  p.Play(kWalkPoints);
  p.W().SendCommand(kCmdEnd);
  ASSERT_EQ(p.State(), TrackState::Idle);
}

// The map view as the track area sees it: a whole-world box; records the fits.
struct RecordingMap : TrackMap {
  std::vector<size_t> fits;  // the points of each fit
  std::optional<TrackMapBox> Box() const override { return TrackMapBox{}; }
  void ZoomIn() override {}
  void FitToTracks(std::span<const GPS_POSITION> path, bool) override { fits.push_back(path.size()); }
};

TEST(WiredTracks, ARecordingEndsAsATrackInTheTracksViewWithItsLength) {
  TempHome home;
  home.Write("norv.xml", kSimulatedSource);
  WiredProgram p(home);
  RecordWalk(p);

  p.W().SendCommand(kCmdTracksView);
  FakeListControl& list = p.platform.list;
  EXPECT_TRUE(list.visible);
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0][1], "Track 1");
  EXPECT_EQ(list.rows[0][2], std::to_string(kWalkPoints));  // every point of the walk passed the filter
  list.selected = {0};
  p.W().SendCommand(kCmdLength);
  EXPECT_EQ(list.rows[0][3], "1.40 Km");  // 7 legs of 200 m

  // the track as simulation data (388): the pick from the track list loads its points
  p.program->simulation.SetEntries({});
  p.W().SendCommand(kCmdSimFromTrack);
  EXPECT_TRUE(p.W().Picking());
  ASSERT_EQ(list.rows.size(), 1u);
  list.selected = {0};
  p.W().SendCommand(kCmdOk);
  const std::vector<std::string> entries = p.program->simulation.Entries();
  ASSERT_EQ(entries.size(), kWalkPoints);
  EXPECT_EQ(entries[0].rfind("$GPRMCX,", 0), 0u) << entries[0];

  // "In map" before the maps area links its view only shows the map view; afterwards the view
  // fits the track
  for (bool linked : {false, true}) {
    RecordingMap map;
    if (linked) p.areas->LinkMap(&map, nullptr);
    p.W().SendCommand(kCmdTracksView);
    list.selected = {0};
    p.W().SendCommand(kCmdInMap);
    EXPECT_EQ(p.W().CurrentView(), 4);
    EXPECT_EQ(map.fits, linked ? std::vector<size_t>{kWalkPoints} : std::vector<size_t>{});
    p.areas->LinkMap(nullptr, nullptr);
  }
}

// Enter or a double-click on a category row opens it; Backspace goes up, and at the top leaves
// the list for the GPS view.
TEST(WiredLists, CategoriesOpenOnActivationAndBackspaceGoesUp) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/></cfg><waypoints>)"
                         R"(<c n="Huts"><w n="Hut" x="10" y="50" z="0"/></c><w n="Top" x="11" y="51" z="0"/>)"
                         R"(</waypoints></norv>)");
  home.Write("norvtrk.xml",
             R"(<root><tracks><t n="Walk"/><c n="Trips"><t n="Alps"/><t n="Rhine"/></c></tracks></root>)");
  WiredProgram p(home);
  FakeListControl& list = p.platform.list;
  auto names = [&list] {
    std::vector<std::string> out;
    for (const auto& row : list.rows) out.push_back(row[1]);
    return out;
  };
  struct Case {
    int command, view, categoryRow;
    std::vector<std::string> top, inside;
  };
  const Case cases[] = {
      {kCmdTracksView, 6, 1, {"Walk", "<Trips>"}, {"Alps", "Rhine"}},
      {kCmdWaypointsView, 7, 0, {"<Huts>", "Top"}, {"Hut"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    p.W().SendCommand(c.command);
    EXPECT_EQ(names(), c.top);
    p.W().OnListActivated(1 - c.categoryRow);  // a track or waypoint row opens nothing
    EXPECT_EQ(names(), c.top);
    p.W().OnListActivated(c.categoryRow);
    EXPECT_EQ(names(), c.inside);
    p.W().OnKeyDown(vk::kBack, 0);
    p.platform.uiThread.RunPosted();
    EXPECT_EQ(names(), c.top);
    EXPECT_EQ(p.W().CurrentView(), c.view);
    p.W().OnKeyDown(vk::kBack, 0);
    p.platform.uiThread.RunPosted();
    EXPECT_EQ(p.W().CurrentView(), 1);
    EXPECT_FALSE(list.visible);
  }
}

// A click on a track or waypoint row with associations pops up their names at the click; the
// one chosen opens with the shell. Rows without associations, categories and a hidden list pop
// up nothing.
TEST(WiredLists, AClickOnARowWithAssociationsOpensTheChosenFile) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/></cfg><waypoints>)"
                         R"(<c n="Huts"><w n="Hut" x="10" y="50" z="0"/></c>)"
                         R"(<w n="Top" x="11" y="51" z="0"><ass><n n="Summit photo" f="/w/top.jpg"/>)"
                         R"(<n n="Summit note" f="/w/top.txt"/></ass></w><w n="Low" x="12" y="52" z="0"/>)"
                         R"(</waypoints></norv>)");
  home.Write("norvtrk.xml", R"(<root><tracks><t n="Walk"><p x="1" y="1" z="0"/><ass>)"
                            R"(<n n="Item 1" f="/t/voice.wav"/><n n="Item 2" f="/t/notes.txt"/></ass></t>)"
                            R"(<t n="Plain"><p x="1" y="1" z="0"/></t><c n="Trips"/></tracks></root>)");
  WiredProgram p(home);
  FakeListControl& list = p.platform.list;
  FakeUi& ui = p.platform.ui;
  auto row = [&list](const std::string& name) {
    for (size_t r = 0; r < list.rows.size(); ++r)
      if (list.rows[r][1] == name) return int(r);
    ADD_FAILURE() << "no row " << name;
    return -1;
  };
  struct Case {
    int command;
    std::string with, without, category;
    std::vector<std::string> names, files;
  };
  const Case cases[] = {
      {kCmdTracksView, "Walk", "Plain", "<Trips>", {"Item 1", "Item 2"}, {"/t/voice.wav", "/t/notes.txt"}},
      {kCmdWaypointsView, "Top", "Low", "<Huts>", {"Summit photo", "Summit note"}, {"/w/top.jpg", "/w/top.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    p.W().SendCommand(c.command);
    for (int choice : {2, 1, 0}) {  // 0: the popup closed without a choice
      ui.popups.clear();
      p.platform.shell.opened.clear();
      ui.popupAnswers = {choice};
      p.W().OnListClicked(row(c.with), 40, 70);
      ASSERT_EQ(ui.popups.size(), 1u);
      EXPECT_EQ(ui.popups[0].texts, c.names);
      EXPECT_EQ(ui.popups[0].x, 40);
      EXPECT_EQ(ui.popups[0].y, 70);
      EXPECT_EQ(p.platform.shell.opened,
                choice ? std::vector<std::string>{c.files[size_t(choice - 1)]} : std::vector<std::string>{});
    }
    ui.popups.clear();
    p.platform.shell.opened.clear();
    ui.popupAnswers = {1};
    p.W().OnListClicked(row(c.without), 40, 70);
    p.W().OnListClicked(row(c.category), 40, 70);
    EXPECT_TRUE(ui.popups.empty());
    // the list hidden behind another view takes no clicks
    const int withRow = row(c.with);
    p.W().SendCommand(kCmdGpsView);
    ASSERT_FALSE(list.visible);
    p.W().OnListClicked(withRow, 40, 70);
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_TRUE(p.platform.shell.opened.empty());
  }
}

TEST(WiredWaypoints, AWaypointHereShowsInItsListAndItsAlarmSounds) {
  TempHome home;
  home.Write("norv.xml", kSimulatedSource);
  WiredProgram p(home);
  p.program->simulation.SetEntries(WalkSentences());
  p.Play(3);  // at (0, 400)

  p.platform.ui.messageAnswers = {IDYES};  // the simulated position is taken all the same
  p.platform.ui.textAnswers = {std::string("Gate")};
  p.W().SendCommand(kCmdAddHere);
  p.W().SendCommand(kCmdWaypointsView);
  FakeListControl& list = p.platform.list;
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0][1], "Gate");

  // "Center Waypoint" picks it from the list: the areas hear the real waypoint
  std::optional<PickedWaypoint> centred;
  auto maps = std::make_unique<FakeArea<MapsFeature>>();
  maps->onPicked = [&centred](const Pick& pick) { return centred = pick.waypoint, true; };
  p.program->features.maps = std::move(maps);
  p.W().SendCommand(kCmdCentreWaypoint);
  ASSERT_EQ(list.rows.size(), 1u);
  list.selected = {0};
  p.W().SendCommand(kCmdOk);
  ASSERT_TRUE(centred.has_value());
  EXPECT_EQ(centred->name, "Gate");
  EXPECT_NEAR(centred->x, XAt(0), 1e-6);
  EXPECT_NEAR(centred->y, YAt(400), 1e-6);

  // the alarm takes the waypoint through "From Wpt" and the pick from the waypoint list
  p.W().SendCommand(kCmdGpsView);
  p.platform.ui.fileAnswers.push_back(std::string("/sounds/gate.wav"));
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Click(kWyFromWaypoint); });
  p.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetText(kWyName), "Gate");
    EXPECT_NEAR(std::stod(d.GetText(kWyY)), YAt(400), 1e-6);
    d.Type(kWyDistance, "0.05");
    d.Click(kWyBrowse);
    d.Click(kWyAdd);
    d.Cancel();
  });
  EXPECT_EQ(p.W().SendCommand(kCmdAlarms), kWyPickWaypoint);
  EXPECT_TRUE(p.W().Picking());
  EXPECT_EQ(p.W().CurrentView(), 7);
  ASSERT_EQ(list.rows.size(), 1u);
  list.selected = {0};
  p.W().SendCommand(kCmdOk);
  EXPECT_EQ(p.platform.ui.dialogsRun.size(), 2u);

  // on along the walk (away from the gate), round again and back to it: one alarm
  p.Play(kWalkPoints - 3);
  EXPECT_TRUE(p.platform.sound.played.empty()) << testing::PrintToString(p.platform.sound.played);
  p.Play(3);
  EXPECT_EQ(p.platform.sound.played, std::vector<std::string>{"file:/sounds/gate.wav"});
  // the nearest waypoint is in the live fix
  EXPECT_EQ(p.program->receiver->Fix().nearestWaypoint, 1);
  EXPECT_NEAR(p.program->receiver->Fix().nearestDistance, 0, 1e-3);
}

// The loss and the return of a fix sound through the cue table: the user's replacement files.
TEST(WiredCues, TheReceiversCuesTakeTheReplacementFiles) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/>)"
                         R"(<norv sound_error="/sounds/lost.wav"/></cfg></norv>)");
  WiredProgram p(home);
  p.program->simulation.SetEntries({"$GPGGA,090000,5000.000,N,01000.000,E,1,08,1.0,100.0,M,0.0,M,,*00",
                                    "$GPGGA,090001,5000.000,N,01000.000,E,0,00,99.9,100.0,M,0.0,M,,*00"});
  p.Play(2);
  EXPECT_EQ(p.platform.sound.played, (std::vector<std::string>{"cue:OK", "file:/sounds/lost.wav"}));
}

TEST(WiredNavigation, TheSimulationRunsAStoredTrackToItsLastPointWithOk) {
  TempHome home;
  // the speeds are recorded ("rsc"): a simulated fix without speed stands still and moves no target
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/><norv rsc="1"/></cfg></norv>)");
  {
    WiredProgram recording(home);
    RecordWalk(recording);
  }
  // "-simruntrack 0": the stored track becomes the simulation data and plays at once, without the
  // play options
  CommandLine line;
  line.sim = CommandLine::Sim::RunTrack;
  line.track = 0;
  WiredProgram p(home, line);
  EXPECT_TRUE(p.platform.ui.dialogsRun.empty()) << testing::PrintToString(p.platform.ui.dialogsRun);
  ASSERT_EQ(p.program->simulation.Entries().size(), kWalkPoints);
  ASSERT_EQ(p.State(), TrackState::Playing);
  EXPECT_TRUE(p.platform.timers.running.contains(kTurnTimer));

  p.Play(kWalkPoints - 1);
  EXPECT_EQ(p.State(), TrackState::Playing);
  p.Play(1);
  p.platform.uiThread.RunPosted();
  EXPECT_EQ(p.State(), TrackState::Idle);
  ASSERT_FALSE(p.platform.sound.played.empty());
  EXPECT_EQ(p.platform.sound.played.back(), "cue:OK") << testing::PrintToString(p.platform.sound.played);
  EXPECT_FALSE(p.platform.timers.running.contains(kTurnTimer));
}

// The views read the wired track areas: the recorded point count beside the track state icons,
// and the Path view's playback position and navigation figures (what the Today record shows).
TEST(WiredViews, TheRecordingCountAndThePlaybackStatusComeFromTheTrackAreas) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/><norv rsc="1"/></cfg></norv>)");
  {
    WiredProgram recording(home);
    recording.program->simulation.SetEntries(WalkSentences());
    recording.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
    recording.W().SendCommand(kCmdStart);
    recording.Play(3);
    recording.W().SendCommand(kCmdGpsView);
    RecordingCanvas canvas;
    recording.W().OnPaint(canvas);
    EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "3"), canvas.texts.end())
        << testing::PrintToString(canvas.texts);
    recording.Play(kWalkPoints - 3);
    recording.W().SendCommand(kCmdEnd);
  }
  CommandLine line;
  line.sim = CommandLine::Sim::RunTrack;
  line.track = 0;
  WiredProgram p(home, line);
  ASSERT_EQ(p.State(), TrackState::Playing);
  p.Play(2);
  p.platform.uiThread.RunPosted();
  ASSERT_EQ(p.W().CurrentView(), kViewPath);
  RecordingCanvas canvas;
  p.W().OnPaint(canvas);
  const std::string status = p.program->features.views->PlaybackText();
  const std::string count = "/" + std::to_string(kWalkPoints) + "\r\n";
  EXPECT_NE(status.find(count), std::string::npos) << status;
  EXPECT_NE(status.find("m\r\n"), std::string::npos) << status;  // the distance to the target
}

}  // namespace
}  // namespace norvane::test
