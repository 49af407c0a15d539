// The raw GPS log as a file of the user's own: made private, never written through a planted
// link or onto a FIFO, and never written outside a usable program folder.
#include "gps/gps_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace norvane {
namespace {

namespace fs = std::filesystem;

class GpsLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/norvane-gpslog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir_;
};

TEST_F(GpsLogFileTest, ANewLogIsTheUsersOnlyWhateverTheUmask) {
  GpsLog log(dir_);
  const mode_t old = umask(0);
  log.Write("$GPGGA,1\r\n", true);
  umask(old);
  ASSERT_TRUE(log.IsOpen());
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "gps.log").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  log.Write("", false);
  EXPECT_EQ(Read(dir_ / "gps.log"), "$GPGGA,1\r\n");
}

TEST_F(GpsLogFileTest, APlantedLinkOrFifoIsNeitherFollowedNorWaitedOn) {
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "keep";
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link");
    fs::remove(dir_ / "gps.log");
    if (fifo) {
      ASSERT_EQ(mkfifo((dir_ / "gps.log").c_str(), 0600), 0);
    } else {
      fs::create_symlink(victim, dir_ / "gps.log");
    }
    GpsLog log(dir_);
    const auto start = std::chrono::steady_clock::now();
    log.Write("$GPGGA,1\r\n", true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(log.IsOpen());
  }
  EXPECT_EQ(Read(victim), "keep");
}

TEST_F(GpsLogFileTest, WithoutAProgramFolderNothingIsWritten) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  GpsLog log("");  // the program folder could not be used
  log.Write("$GPGGA,1\r\n", true);
  fs::current_path(before);
  EXPECT_FALSE(log.IsOpen());
  EXPECT_FALSE(fs::exists(dir_ / "gps.log"));
}

}  // namespace
}  // namespace norvane
