// The GPS area as the main window drives it: the GPS menu's commands, the SIRF refusal, the
// picks of a track as simulation data, and the simulation's answers to clicks.
#include "gps/gps_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gps/connection_rig.h"
#include "gps/sirf_command.h"

namespace norvane::test {
namespace {

// The track list of the tracks area: row 0 holds two points, the other rows nothing.
struct TwoPointTrack : TracksFeature {
  bool TrackPoints(int row, std::vector<GPS_CURRENT>& points) const override {
    if (row != 0) return false;
    GPS_CURRENT a, b;
    a.x = 8.5, a.y = 47.0, a.speedKmh = 10;
    b.x = 8.6, b.y = 47.1, b.speedKmh = 12;
    points = {a, b};
    return true;
  }
};

TEST(GpsControl, MenuCommandsReachTheConnectionAndTheSimulation) {
  ConnectionRig rig;
  rig.Set("port", "");  // nothing to open
  EXPECT_TRUE(rig.control.OnCommand(kCmdGpsSetup, 0));
  EXPECT_EQ(rig.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_GPSCFG"});
  rig.control.OnCommand(kCmdGpsConnect, 0);
  ASSERT_EQ(rig.Messages().size(), 1u);
  EXPECT_EQ(rig.Messages()[0].text, "GPS Opening failed");
  EXPECT_EQ(rig.Messages()[0].flags, kMbOk | kMbIconError);
  rig.control.OnCommand(kCmdGpsDisconnect, 0);
  EXPECT_FALSE(rig.connection.IsRunning());

  const std::pair<int, SimulationMode> modes[] = {
      {kCmdSimPoint, kSimPoint}, {kCmdSimTimer, kSimTimer}, {kCmdSimTapping, kSimTapping}};
  for (auto [id, mode] : modes) {
    EXPECT_TRUE(rig.control.OnCommand(id, 0));
    EXPECT_EQ(rig.simulation.Mode(), mode) << id;
  }
  rig.control.OnCommand(kCmdEditSimulation, 0);
  EXPECT_EQ(rig.platform.ui.dialogsRun.back(), "DIALOG_SIMDATA");
  EXPECT_EQ(rig.control.OnCommand(kCmdSendGpwpl, 0), 1);  // no port: nothing written, nothing said
  EXPECT_EQ(rig.Messages().size(), 1u);
  EXPECT_EQ(rig.control.OnCommand(201, 0), 0);  // not the area's
}

TEST(GpsControl, SirfCommandsAreRefusedUnderThePlatformInterface) {
  ConnectionRig rig;
  rig.receiver.SetProtocol(kProtocolPlatformGps);
  EXPECT_EQ(rig.control.OnCommand(kCmdSirfSwitchToBinary, 0), 0);
  ASSERT_EQ(rig.Messages().size(), 1u);
  EXPECT_EQ(rig.Messages()[0].text, "SIRF commands cannot be used when GPSApi is in use !");
  EXPECT_TRUE(rig.platform.serialPorts.shared->written.empty());
}

TEST(GpsControl, APickedTrackBecomesTheSimulationAndSaveAsksForAFile) {
  ConnectionRig rig;
  rig.features.tracks = std::make_unique<TwoPointTrack>();
  auto file = std::filesystem::temp_directory_path() / ("norvane_sim_" + std::to_string(::getpid()) + ".log");
  rig.platform.ui.fileAnswers = {file.string()};

  EXPECT_FALSE(rig.control.OnPicked(Pick{337, 4, -1, PickedWaypoint{}}));  // not a track pick
  EXPECT_TRUE(rig.control.OnPicked(Pick{kCmdLoadSimulationFromTrack, 1, 3, std::nullopt}));
  EXPECT_EQ(rig.simulation.Entries().size(), 23u);  // row 3 has no track: the list stays
  EXPECT_TRUE(rig.control.OnPicked(Pick{kCmdLoadSimulationFromTrack, 1, 0, std::nullopt}));
  std::vector<std::string> entries = rig.simulation.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].rfind("$GPRMCX,093000.000,A,8.500000,47.000000,", 0), 0u) << entries[0];
  EXPECT_FALSE(std::filesystem::exists(file));  // 388 writes no file

  EXPECT_TRUE(rig.control.OnPicked(Pick{kCmdSaveTrackAsSimulation, 1, 0, std::nullopt}));
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, entries[0] + "\r\n" + entries[1] + "\r\n");
  std::filesystem::remove(file);
  EXPECT_TRUE(rig.Messages().empty());
}

TEST(GpsControl, ClicksTapOnlyASimulatedSourceAndRepaintWhenTheyDid) {
  ConnectionRig rig;
  rig.control.DoubleClickTap();  // no simulation chosen: nothing
  EXPECT_EQ(rig.simulation.ChosenIndex(), 0u);
  EXPECT_EQ(rig.window.repaints, 0);
  rig.Set("simu", "1");
  rig.control.DoubleClickTap();
  EXPECT_EQ(rig.simulation.ChosenIndex(), 1u);
  EXPECT_EQ(rig.window.repaints, 1);

  rig.control.PointClick(10.5, 47.25);  // not in Point mode
  rig.simulation.SetMode(kSimPoint);
  rig.control.PointClick(10.5, 47.25);  // no source open
  EXPECT_EQ(rig.simulation.Entries().size(), 23u);
  rig.control.OnCommand(kCmdGpsConnect, 0);
  ASSERT_TRUE(rig.connection.IsRunning());
  rig.control.PointClick(10.5, 47.25);
  EXPECT_EQ(rig.simulation.Entries().size(), 1u);
  EXPECT_EQ(rig.window.repaints, 2);
  rig.control.Shutdown();
  EXPECT_FALSE(rig.connection.IsRunning());
}

}  // namespace
}  // namespace norvane::test
