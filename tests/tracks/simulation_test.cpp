#include "gps/simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gps/gps_receiver.h"
#include "gps/simulation_list.h"
#include "tracks_rig.h"

namespace norvane::test {
namespace {

class RecordingFromSimulation : public testing::TestWithParam<Storage> {};

// The built-in simulation in Timer mode plays its list once on a reader thread of its own, through
// the receiver, into a recording; meanwhile the UI thread reads the path and the state as the
// painters do. With the default filter (5 km/h, 10 degrees, 30 m) the fixes that pass are the
// first one and every one whose course differs from the last recorded course.
TEST_P(RecordingFromSimulation, TheFixesThatPassTheFilterBecomeTheSavedTrack) {
  TracksRig rig(GetParam() == Storage::Directory);
  GpsReceiver receiver(rig.platform.uiThread, rig.platform.sound, rig.platform.clock);
  GpsReceiverHooks hooks;
  hooks.perFixStep = [&](const GPS_CURRENT& fix) { rig.tracks->OnReaderFix(fix); };
  receiver.SetHooks(hooks);
  receiver.ResetStream(true);  // as the reader does when the simulation opens
  Simulation simulation(rig.platform.ui, rig.platform.uiThread, rig.platform.clock);
  simulation.SetMode(kSimTimer);
  simulation.SetPace(std::chrono::milliseconds(0));

  rig.StartRecording();
  ASSERT_EQ(rig.tracks->State(), TrackState::Recording);
  const std::vector<std::string>& list = BuiltInSimulationList();
  std::atomic<bool> done{false};
  receiver.ResetStream(/*trustedSource=*/true);  // as the connection opens the simulation
  std::thread reader([&] {
    uint8_t buffer[10000];
    for (size_t k = 0; k < list.size(); ++k) {
      const int n = simulation.ReadChunk(buffer);
      receiver.FeedReceivedBytes(buffer, size_t(n));
    }
    done = true;
  });
  size_t seen = 0;
  while (!done) {
    rig.tracks->MainTrack().WithMainPath([&](std::vector<GPS_POSITION>& path) { seen = std::max(seen, path.size()); });
    EXPECT_EQ(rig.tracks->State(), TrackState::Recording);
  }
  reader.join();
  EXPECT_LE(seen, 6u);

  // the sentences of the list whose fixes were recorded: the first valid one away from 0, 0 and
  // the first of every new course (315, 090, 180, 270, 000, 045)
  const std::vector<size_t> passed{3, 6, 10, 14, 18, 19};
  const std::vector<std::pair<double, double>> expected{{-45, 22.5}, {-180, 90},  {180, 90},
                                                        {180, -90},  {-180, -90}, {-135, -67.5}};
  for (size_t k = 0; k < passed.size(); ++k) ASSERT_EQ(list[passed[k]].rfind("$GPRMC", 0), 0u);
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().size(), expected.size());

  rig.tracks->OnCommand(kCmdEndRecording);
  rig.ShowTracks();
  ASSERT_EQ(rig.platform.list.rows.size(), 1u);
  const TRACK_PARAMS saved = rig.Stored(0);
  ASSERT_EQ(saved.points.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_DOUBLE_EQ(saved.points[k].x, expected[k].first) << k;
    EXPECT_DOUBLE_EQ(saved.points[k].y, expected[k].second) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, RecordingFromSimulation, testing::Values(Storage::File, Storage::Directory),
                         StorageName);

}  // namespace
}  // namespace norvane::test
