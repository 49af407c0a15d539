#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "nav_geometry.h"
#include "navigation_rig.h"

namespace norvane::test {
namespace {

// A track recorded at 36 km/h (with its speeds stored) is saved into the track store, loaded as
// the simulation's list and run from the store. The simulation plays it in Timer mode on a reader
// thread through the receiver, whose per-fix step is the track area's reader step; meanwhile the
// UI thread asks the turn search and the figures as the painters do. Each fix lands on a route
// point, so every target is reached in turn and the last one ends the run with "OK".
TEST(SimulatedTrackRun, TheSimulationFollowsAStoredTrackToItsLastPoint) {
  NavigationRig rig;
  rig.settings.rsc = true;
  const std::vector<std::pair<double, double>> metres{{0, 0},     {0, 200},   {0, 400},   {200, 400},
                                                      {400, 400}, {400, 600}, {400, 800}, {600, 800}};
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  rig.tracks->OnCommand(kCmdStartRecording);
  double course = 0;
  for (auto [e, n] : metres) {
    rig.tracks->OnReaderFix(FixAt(e, n, 36, course));
    course = course == 0 ? 90 : 0;
  }
  rig.tracks->OnCommand(kCmdEndRecording);
  rig.window.SendCommand(kCmdViewTracks, 0);
  rig.platform.list.selected = {0};

  Simulation simulation(rig.platform.ui, rig.platform.uiThread, rig.platform.clock);
  std::vector<GPS_CURRENT> points;
  ASSERT_TRUE(rig.tracks->TrackPoints(0, points));
  ASSERT_EQ(points.size(), metres.size());
  EXPECT_EQ(points[0].speedKmh, 36);
  simulation.LoadTrack(points);
  simulation.SetMode(kSimTimer);
  simulation.SetPace(std::chrono::milliseconds(0));

  GpsReceiver receiver(rig.platform.uiThread, rig.platform.sound, rig.platform.clock);
  GpsReceiverHooks hooks;
  hooks.perFixStep = [&](const GPS_CURRENT& fix) { rig.tracks->OnReaderFix(fix); };
  receiver.SetHooks(hooks);

  CueFiles files;
  files.ok = "/sounds/arrived.wav";
  rig.cues.SetFiles(files);
  rig.ConfirmOptions();
  rig.tracks->OnCommand(kCmdRunStraight);  // no fix yet: the run starts at the first point
  ASSERT_EQ(rig.State(), TrackState::Playing);
  ASSERT_EQ(rig.navigation->Vars().targetIndex, 0u);

  receiver.ResetStream(/*trustedSource=*/true);  // as the connection opens the simulation
  std::atomic<bool> done{false};
  const size_t sentences = simulation.Entries().size();
  std::thread reader([&] {
    uint8_t buffer[10000];
    for (size_t k = 0; k < sentences; ++k) {
      const int n = simulation.ReadChunk(buffer);
      receiver.FeedReceivedBytes(buffer, size_t(n));
    }
    done = true;
  });
  unsigned highest = 0;
  while (!done) {
    const GPS_CURRENT fix = receiver.Fix();
    float angle = 0;
    double distance = 0;
    rig.navigation->FindNextTurn(fix, angle, distance);
    const NavigationFigures figures = rig.navigation->NavigationProgress(fix);
    EXPECT_EQ(figures.count, metres.size());
    highest = std::max(highest, rig.navigation->Vars().targetIndex);
  }
  reader.join();
  rig.platform.uiThread.RunPosted();

  EXPECT_EQ(rig.State(), TrackState::Idle);
  EXPECT_EQ(rig.navigation->Vars().targetIndex, metres.size() - 1);
  const std::vector<std::string> played = rig.Played();
  ASSERT_FALSE(played.empty());
  // the arrival's "OK" plays through the cue table (its replacement file here), apart from any
  // cue the receiver plays itself
  EXPECT_EQ(played.back(), "file:/sounds/arrived.wav") << testing::PrintToString(played);
  EXPECT_EQ(std::count(played.begin(), played.end(), "file:/sounds/arrived.wav"), 1);
  EXPECT_FALSE(rig.platform.timers.running.contains(kTimerTurnWarning));
}

}  // namespace
}  // namespace norvane::test
