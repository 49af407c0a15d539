// Simulation data from tracks and to and from .log files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "gps/simulation_list.h"
#include "support/fake_platform.h"

namespace norvane::test {
namespace {

using namespace std::chrono_literals;

GPS_CURRENT Point(double x, double y, double z, double course, double kmh) {
  GPS_CURRENT p;
  p.x = x, p.y = y, p.z = z, p.course = course, p.speedKmh = kmh;
  return p;
}

std::vector<std::string> Fields(const std::string& sentence) {
  std::vector<std::string> fields;
  std::stringstream in(sentence);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder for one test.
struct Folder {
  std::filesystem::path path;
  Folder() {
    path = std::filesystem::path(testing::TempDir()) /
           ("norvane_sim_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

TEST(TrackConversion, CourseZeroHeadsForTheNextPoint) {
  const std::vector<GPS_CURRENT> track = {Point(0, 0, 100, 0, 36), Point(1, 1, 110, 0, 40), Point(2, 1, 120, 0, 0)};
  auto list = TrackToSimulationList(track, SYSTEMTIME{2026, 12, 0, 13, 9, 30, 0, 0});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].substr(0, 56), "$GPRMCX,093000.000,A,0.000000,0.000000,100.000000,45.000");
  const double expectedCourse[] = {45, 90, 0};
  const char* expectedTime[] = {"093000.000", "093010.000", "093020.000"};
  for (size_t i = 0; i < 3; ++i) {
    auto f = Fields(list[i]);
    ASSERT_EQ(f.size(), 8u) << list[i];
    EXPECT_EQ(f[1], expectedTime[i]);
    EXPECT_NEAR(std::stod(f[6]), expectedCourse[i], 1e-4) << list[i];
  }
  EXPECT_EQ(Fields(list[1])[7], "40.000000");

  // A stored course other than 0 is kept.
  auto kept = TrackToSimulationList(std::vector{Point(0, 0, 0, 123.5, 1), Point(1, 1, 0, 0, 1)}, {});
  EXPECT_EQ(Fields(kept[0])[6], "123.500000");
  EXPECT_TRUE(TrackToSimulationList({}, {}).empty());
}

TEST(TrackConversion, ClockCarriesSecondsAndMinutesButNotTheHour) {
  struct Case {
    SYSTEMTIME start;
    unsigned seconds;
    uint16_t hour, minute, second;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 9, 30, 55, 0}, 10, 9, 31, 5},
      {{0, 0, 0, 0, 9, 59, 50, 0}, 10, 10, 0, 0},
      {{0, 0, 0, 0, 23, 59, 55, 0}, 10, 24, 0, 5},
  };
  for (const Case& c : cases) {
    SYSTEMTIME t = c.start;
    AdvanceClock(t, c.seconds);
    EXPECT_EQ(t.wHour, c.hour);
    EXPECT_EQ(t.wMinute, c.minute);
    EXPECT_EQ(t.wSecond, c.second);
  }
}

TEST(TrackConversion, LoadedTrackPlaysThroughTheReceiver) {
  FakePlatform platform;
  GpsReceiver receiver(platform.uiThread, platform.sound, platform.clock);
  Simulation sim(platform.ui, platform.uiThread, platform.clock);
  sim.SetPace(0ms);
  sim.SetMode(kSimTimer);
  sim.LoadTrack(std::vector{Point(11, 48, 500, 0, 36), Point(11, 49, 510, 0, 72), Point(12, 49, 520, 0, 0)});
  std::vector<uint8_t> buffer(10000);
  const double course[] = {0, 90, 0};  // due north, due east, the last keeps 0
  for (int i = 0; i < 3; ++i) {
    int n = sim.ReadChunk(buffer);
    receiver.FeedReceivedBytes(buffer.data(), size_t(n));
    GPS_CURRENT fix = receiver.Fix();
    EXPECT_NEAR(fix.course, course[i], 1e-4) << i;
    EXPECT_EQ(fix.fixStatus, 1);
  }
  GPS_CURRENT fix = receiver.Fix();
  EXPECT_EQ(fix.x, 12);
  EXPECT_EQ(fix.y, 49);
  EXPECT_EQ(fix.z, 520);
}

TEST(SimulationSave, WritesEveryEntryWithCrLf) {
  Folder folder;
  FakePlatform platform;
  Simulation sim(platform.ui, platform.uiThread, platform.clock);
  sim.SetEntries({"$GPRMCX,1,A,1,2", "", "$GPRMCX,1,A,3,4"});
  const auto file = folder.path / "trip.log";
  std::ofstream(file) << "an older file of more text than the new one, replaced whole\r\n";
  platform.ui.fileAnswers = {file.string()};
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Saved);
  EXPECT_EQ(ReadFile(file), "$GPRMCX,1,A,1,2\r\n\r\n$GPRMCX,1,A,3,4\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);  // no temporary left

  // Read back as a "-log" file, the list is the same.
  Simulation other(platform.ui, platform.uiThread, platform.clock);
  ASSERT_TRUE(other.LoadLogFile(file.string()));
  EXPECT_EQ(other.Entries(), sim.Entries());
}

TEST(SimulationSave, CancelWritesNothingAndAFailedWriteSaysSo) {
  Folder folder;
  FakePlatform platform;
  Simulation sim(platform.ui, platform.uiThread, platform.clock);
  platform.ui.fileAnswers = {std::nullopt, (folder.path / "missing folder" / "x.log").string(), folder.path.string()};
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Cancelled);
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Failed);
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Failed);  // a folder cannot be replaced by the file
  EXPECT_TRUE(std::filesystem::is_directory(folder.path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 0);
  EXPECT_EQ(sim.Entries(), BuiltInSimulationList());
}

TEST(SimulationText, EditTextSplitsAtLineFeeds) {
  EXPECT_EQ(JoinSimulationText({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(SplitSimulationText("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitSimulationText("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitSimulationText("\n"), (std::vector<std::string>{""}));
  EXPECT_TRUE(SplitSimulationText("").empty());
  EXPECT_EQ(SplitSimulationText(JoinSimulationText(BuiltInSimulationList())), BuiltInSimulationList());
}

}  // namespace
}  // namespace norvane::test
