// Simulation data from tracks and to and from .log files.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A track point with only position, altitude, course and speed in km/h set; every track in these
// tests is built from these.
GPS_CURRENT Point(double x, double y, double z, double course, double kmh) {
  GPS_CURRENT p;
  p.x = x, p.y = y, p.z = z, p.course = course, p.speedKmh = kmh;
  return p;
}

// Splits a sentence at commas; std::getline yields no final empty field, so "a,b," gives two
// fields, not three.
std::vector<std::string> Fields(const std::string& sentence) {
  std::vector<std::string> fields;
  std::stringstream in(sentence);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

// Binary mode keeps the CR LF line ends exactly as written, which the string comparisons below
// depend on.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder for one test.
struct Folder {
  std::filesystem::path path;
  // The folder is named after the running test, and anything left from an earlier run is removed
  // first, so the directory-entry counts in the tests start from an empty folder.
  Folder() {
    path = std::filesystem::path(testing::TempDir()) /
           ("norvane_sim_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

// A course of 0 is replaced by the bearing to the next point: (0,0) to (1,1) gives 45, (1,1) to
// (2,1) gives 90, and the last point, having no successor, keeps 0. Each point advances the clock
// by 10 s, from 09:30:00.
TEST(TrackConversion, CourseZeroHeadsForTheNextPoint) {
  const std::vector<GPS_CURRENT> track = {Point(0, 0, 100, 0, 36), Point(1, 1, 110, 0, 40), Point(2, 1, 120, 0, 0)};
  auto list = TrackToSimulationList(track, SYSTEMTIME{2026, 12, 0, 13, 9, 30, 0, 0});
  ASSERT_EQ(list.size(), 3u);
  // The first 56 characters cover the sentence type, time, status, x, y, altitude and the derived
  // course.
  EXPECT_EQ(list[0].substr(0, 56), "$GPRMCX,093000.000,A,0.000000,0.000000,100.000000,45.000");
  const double expectedCourse[] = {45, 90, 0};
  const char* expectedTime[] = {"093000.000", "093010.000", "093020.000"};
  for (size_t i = 0; i < 3; ++i) {
    auto f = Fields(list[i]);
    ASSERT_EQ(f.size(), 8u) << list[i];
    EXPECT_EQ(f[1], expectedTime[i]);
    EXPECT_NEAR(std::stod(f[6]), expectedCourse[i], 1e-4) << list[i];
  }
  // Field 7 carries the point's speed in km/h with six decimals.
  EXPECT_EQ(Fields(list[1])[7], "40.000000");

  // A stored course other than 0 is kept.
  auto kept = TrackToSimulationList(std::vector{Point(0, 0, 0, 123.5, 1), Point(1, 1, 0, 0, 1)}, {});
  EXPECT_EQ(Fields(kept[0])[6], "123.500000");
  EXPECT_TRUE(TrackToSimulationList({}, {}).empty());
}

// Seconds carry into minutes and minutes into hours: 09:30:55 plus 10 s is 09:31:05, and 09:59:50
// becomes 10:00:00. The hour is never wrapped, so 23:59:55 plus 10 s reads 24:00:05.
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
  // A zero pace lets each ReadChunk return its entry at once instead of waiting for the timer.
  sim.SetPace(0ms);
  sim.SetMode(kSimTimer);
  sim.LoadTrack(std::vector{Point(11, 48, 500, 0, 36), Point(11, 49, 510, 0, 72), Point(12, 49, 520, 0, 0)});
  std::vector<uint8_t> buffer(10000);
  // (11,48) to (11,49) is due north and (11,49) to (12,49) is due east; each ReadChunk here
  // carries one point, which the per-iteration course checks rely on.
  const double course[] = {0, 90, 0};  // due north, due east, the last keeps 0
  for (int i = 0; i < 3; ++i) {
    int n = sim.ReadChunk(buffer);
    receiver.FeedReceivedBytes(buffer.data(), size_t(n));
    GPS_CURRENT fix = receiver.Fix();
    EXPECT_NEAR(fix.course, course[i], 1e-4) << i;
    EXPECT_EQ(fix.fixStatus, 1);
  }
  // After the third chunk the fix holds the last point unchanged, including its whole-metre
  // altitude of 520.
  GPS_CURRENT fix = receiver.Fix();
  EXPECT_EQ(fix.x, 12);
  EXPECT_EQ(fix.y, 49);
  EXPECT_EQ(fix.z, 520);
}

TEST(SimulationSave, WritesEveryEntryWithCrLf) {
  Folder folder;
  FakePlatform platform;
  Simulation sim(platform.ui, platform.uiThread, platform.clock);
  // The empty entry must come back as a blank line, not be dropped.
  sim.SetEntries({"$GPRMCX,1,A,1,2", "", "$GPRMCX,1,A,3,4"});
  const auto file = folder.path / "trip.log";
  // The old content is longer than the new, so any leftover tail would show in the comparison
  // below.
  std::ofstream(file) << "an older file of more text than the new one, replaced whole\r\n";
  platform.ui.fileAnswers = {file.string()};
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Saved);
  EXPECT_EQ(ReadFile(file), "$GPRMCX,1,A,1,2\r\n\r\n$GPRMCX,1,A,3,4\r\n");
  // The file is the only entry left, so no temporary file survives the save.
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
  // The three answers are used in order: no path cancels, a path inside a missing folder fails,
  // and the folder itself fails.
  platform.ui.fileAnswers = {std::nullopt, (folder.path / "missing folder" / "x.log").string(), folder.path.string()};
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Cancelled);
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Failed);
  EXPECT_EQ(sim.SaveAsLog(), SaveOutcome::Failed);  // a folder cannot be replaced by the file
  EXPECT_TRUE(std::filesystem::is_directory(folder.path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 0);
  // A failed or cancelled save leaves the entries at the built-in list.
  EXPECT_EQ(sim.Entries(), BuiltInSimulationList());
}

TEST(SimulationSave, TheTemporaryFileCannotBePlantedAndTheFileIsTheUsersOnly) {
  Folder folder;
  const std::filesystem::path victim = folder.path / "victim", target = folder.path / "track.log";
  // The symlinks point at the victim under names a writer could guess for a temporary file beside
  // the target.
  std::ofstream(victim) << "keep";
  // where a temporary file beside the target was once made under a name anyone could guess
  for (const char* guess : {"track.log.norvtmp", "track.log.tmp", ".track.log.tmp"})
    std::filesystem::create_symlink(victim, folder.path / guess);
  // With umask 0, the owner-only permission check sees the mode the write sets itself, not one
  // narrowed by the process mask.
  const mode_t old = umask(0);
  bool written = WriteSimulationFile(target.string(), {"$GPRMC,1", "$GPRMC,2"});
  umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadFile(target), "$GPRMC,1\r\n$GPRMC,2\r\n");
  EXPECT_EQ(ReadFile(victim), "keep");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The five entries are the victim, the target and the three symlinks.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 5);  // nothing more left

  // a read-only file the user chose stays as it is
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  // Making the target owner-read-only must make the write fail and leave the earlier content in
  // place.
  EXPECT_FALSE(WriteSimulationFile(target.string(), {"$GPRMC,3"}));
  EXPECT_EQ(ReadFile(target), "$GPRMC,1\r\n$GPRMC,2\r\n");
}

TEST(SimulationLog, AFileThatIsNoSimulationLogIsRefusedAtOnceWithTheReason) {
  Folder folder;
  const std::string fifo = (folder.path / "fifo.log").string();
  // A FIFO with no writer would block a plain open for reading, so the 2 s bound below shows it is
  // refused without being opened.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (folder.path / "huge.log").string();
  std::ofstream(huge).close();
  // resize_file makes a file one byte over the limit without writing 64 MB of data.
  std::filesystem::resize_file(huge, kMaxSimulationFileBytes + 1);  // sparse
  const std::string longLine = (folder.path / "long.log").string();
  std::ofstream(longLine) << "$GPRMC,1\r\n" << std::string(kMaxSimulationLine + 1, 'x') << "\r\n";
  const std::string fits = (folder.path / "fits.log").string();
  // A line of exactly kMaxSimulationLine bytes is accepted; the long.log case is one byte longer
  // and is refused.
  std::ofstream(fits) << std::string(kMaxSimulationLine, 'x') << "\r\n";
  struct Case {
    std::string path;
    std::string why;
  } cases[] = {
      {fifo, fifo + " is not a regular file but a FIFO."},
      {"/dev/zero", "/dev/zero is not a regular file but a device."},
      {folder.path.string(), folder.path.string() + " is not a regular file but a folder."},
      {huge, huge + " is larger than 64 MB."},
      {longLine, longLine + " has a line longer than 999 bytes."},
      {(folder.path / "none.log").string(), (folder.path / "none.log").string() + " does not exist."},
  };
  FakePlatform platform;
  Simulation sim(platform.ui, platform.uiThread, platform.clock);
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(sim.LoadLogFile(c.path, &why)) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << c.path;
    EXPECT_EQ(why, c.why);
    // A refused file leaves the list as the built-in one.
    EXPECT_EQ(sim.Entries(), BuiltInSimulationList());
  }
  ASSERT_TRUE(sim.LoadLogFile(fits));
  EXPECT_EQ(sim.Entries(), std::vector<std::string>{std::string(kMaxSimulationLine, 'x')});
}

TEST(SimulationText, EditTextSplitsAtLineFeeds) {
  EXPECT_EQ(JoinSimulationText({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(SplitSimulationText("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  // A bare LF also ends a line, and a last line without any line end is still kept.
  EXPECT_EQ(SplitSimulationText("a\nb"), (std::vector<std::string>{"a", "b"}));
  // A single line feed gives one empty entry, while empty text gives none.
  EXPECT_EQ(SplitSimulationText("\n"), (std::vector<std::string>{""}));
  EXPECT_TRUE(SplitSimulationText("").empty());
  EXPECT_EQ(SplitSimulationText(JoinSimulationText(BuiltInSimulationList())), BuiltInSimulationList());
}

}  // namespace
}  // namespace norvane::test
