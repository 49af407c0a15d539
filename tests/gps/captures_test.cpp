// Real receiver captures fed through the framing in chunks as a serial read would give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gps_fixture.h"
#include "support/capture.h"

namespace norvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kData = NORVANE_DATA_DIR;

// The capture without its '#' header; every capture has content.
std::string LoadCapture(const fs::path& path) {
  std::string data = test::LoadCapture(path.string());
  EXPECT_FALSE(data.empty()) << path;
  return data;
}

struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// Whole lines, one to eight to a read; every fourth read ends inside the next line.
std::vector<std::string> LineChunks(const std::string& data, uint32_t seed) {
  std::vector<std::string> chunks;
  Lcg rng{seed};
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = pos;
    for (uint32_t lines = 1 + rng.Next(8); lines > 0 && end < data.size(); --lines) {
      size_t lf = data.find('\n', end);
      end = lf == std::string::npos ? data.size() : lf + 1;
    }
    if (rng.Next(4) == 0 && end < data.size()) end += 1 + rng.Next(40);
    end = std::min(end, data.size());
    chunks.push_back(data.substr(pos, end - pos));
    pos = end;
  }
  return chunks;
}

// Arbitrary read sizes, for binary streams.
std::vector<std::string> ByteChunks(const std::string& data, uint32_t seed) {
  std::vector<std::string> chunks;
  Lcg rng{seed};
  for (size_t pos = 0; pos < data.size();) {
    size_t n = 1 + rng.Next(600);
    chunks.push_back(data.substr(pos, n));
    pos += n;
  }
  return chunks;
}

void FeedAll(ReceiverRig& rig, const std::vector<std::string>& chunks) {
  for (const std::string& chunk : chunks) {
    rig.Feed(chunk);
    ASSERT_LE(rig.rx().PendingCount(), GpsReceiver::kPendingSize);
  }
}

std::vector<fs::path> Captures() {
  std::vector<fs::path> files;
  for (const char* folder : {"nmea", "sirf"})
    for (const auto& entry : fs::directory_iterator(kData / folder))
      if (entry.path().extension() != ".chk") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Captures, EveryCaptureFeedsThroughInChunks) {
  std::vector<fs::path> files = Captures();
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string data = LoadCapture(file);
    for (uint32_t seed : {1u, 2u, 3u}) {
      GpsReceiverSettings s;
      s.acceptOtherTalkers = seed == 2;
      s.batterySaveMode = int(seed) % 4;
      ReceiverRig byLines(s), byBytes(s);
      FeedAll(byLines, LineChunks(data, seed));
      FeedAll(byBytes, ByteChunks(data, seed));
      // Reads cut anywhere lose NMEA lines until a read starts with '$' again, but keep binary
      // frames together; ublox-8.log is u-blox binary with a little NMEA in between.
      if (file.parent_path().filename() == "sirf") {
        EXPECT_FALSE(byBytes.handed.empty());
      } else if (file.filename() != "ublox-8.log") {
        EXPECT_FALSE(byLines.handed.empty());
      }
    }
  }
}

// With CR LF line ends every line reaches the main window, however the reads cut them.
TEST(Captures, CrLfCapturesHandOverEveryLine) {
  for (const char* name : {"GPSmap-76S.log", "geos-1m.log", "bu353-glonass.log"}) {
    SCOPED_TRACE(name);
    std::string data = LoadCapture(kData / "nmea" / name);
    size_t lines = 0;
    for (size_t pos = 0; (pos = data.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
    ReceiverRig rig;
    FeedAll(rig, LineChunks(data, 7));
    EXPECT_EQ(rig.handed.size(), lines);
    EXPECT_EQ(rig.rx().PendingCount(), 0u);
  }
}

TEST(Captures, FinalFixOfBtQ818) {
  // Last lines: $GPGGA,145252.000,3401.9765,N,11744.8274,W,2,10,0.87,234.8,M,-33.2,M,0000,0000
  // $GPGSA,A,3,14,09,22,18,19,24,06,21,03,31,,,1.58,0.87,1.31; three GSV of 11 satellites;
  // $GPRMC,145252.000,A,3401.9765,N,11744.8274,W,0.01,119.27,030610,,,D
  ReceiverRig rig;
  FeedAll(rig, LineChunks(LoadCapture(kData / "nmea/bt-q818.log"), 11));
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_NEAR(f.y, 34.032941667, 1e-8);  // gpsd: "lat":34.032941667
  EXPECT_NEAR(f.x, -117.747123333, 1e-8);
  EXPECT_EQ(f.z, 234);
  EXPECT_EQ(f.utcTime.wYear, 2010);
  EXPECT_EQ(f.utcTime.wMonth, 6);
  EXPECT_EQ(f.utcTime.wDay, 3);
  EXPECT_EQ(f.utcTime.wHour, 14);
  EXPECT_EQ(f.utcTime.wMinute, 52);
  EXPECT_EQ(f.utcTime.wSecond, 52);
  EXPECT_NEAR(f.speedKnots, 0.01, 1e-6);
  EXPECT_NEAR(f.course, 119.27, 1e-9);
  EXPECT_EQ(f.lastKind, kKindRmc);  // the stray line feed at the end is an empty line, skipped
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.usedCount, 10);
  EXPECT_EQ(s.inViewCount, 11);
  EXPECT_FLOAT_EQ(s.hdop, 0.87f);
  EXPECT_EQ(s.entries[14].inView, 1);
  EXPECT_FLOAT_EQ(s.entries[14].elevation, 86);
  EXPECT_EQ(s.entries[14].used, 0);  // the GSV after the GSA rewrote the entry
}

TEST(Captures, FinalFixOfGpsmap76s) {
  // $GPRMC,125128,V,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,S then
  // $GPGGA,125128,3854.5087,N,07726.4523,W,8,10,2.0,268.8,M,-33.9,M,, (quality 8: simulation)
  ReceiverRig rig;
  FeedAll(rig, LineChunks(LoadCapture(kData / "nmea/GPSmap-76S.log"), 5));
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 8);  // the GGA quality as received, after the RMC's V
  EXPECT_NEAR(f.y, 38 + 54.5087 / 60, 1e-9);
  EXPECT_NEAR(f.x, -(77 + 26.4523 / 60), 1e-9);
  EXPECT_EQ(f.z, 268);
  EXPECT_NEAR(f.magneticVariation, -10.5, 1e-9);
  EXPECT_EQ(f.utcTime.wYear, 2011);
  EXPECT_EQ(f.utcTime.wDay, 24);
  EXPECT_EQ(f.lastKind, kKindNone);  // $GPGLL ends the capture
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 10);
}

TEST(Captures, GlonassMouseGivesItsDateUnlessRestrictedToGp) {
  // Its RMC comes from the GN talker ($GNRMC,081429.000,V,...,260514); its GGA from GP.
  std::string data = LoadCapture(kData / "nmea/bu353-glonass.log");
  ReceiverRig all;
  FeedAll(all, LineChunks(data, 3));
  GPS_CURRENT f = all.Fix();
  EXPECT_EQ(f.utcTime.wYear, 2014);
  EXPECT_EQ(f.utcTime.wMonth, 5);
  EXPECT_EQ(f.utcTime.wDay, 26);
  EXPECT_EQ(f.utcTime.wHour, 8);
  EXPECT_EQ(f.utcTime.wMinute, 14);
  EXPECT_EQ(f.utcTime.wSecond, 29);
  EXPECT_EQ(f.fixStatus, 0);
  EXPECT_NEAR(f.course, 8.60, 1e-9);
  GpsReceiverSettings s;
  s.acceptOtherTalkers = false;
  ReceiverRig gpOnly(s);
  FeedAll(gpOnly, LineChunks(data, 3));
  EXPECT_EQ(gpOnly.Fix().utcTime.wYear, 0);
  EXPECT_EQ(gpOnly.Fix().utcTime.wSecond, 29);  // from $GPGGA,081429.000
}

TEST(Captures, SirfBu303MovingHandsOnEveryFrame) {
  // This receiver's messages 41 carry navigation type 0 (no fix) and no date, whatever their
  // position fields hold (gpsd takes its positions from message 2 for this firmware): they give
  // no fix. The last one, read by hand: latitude 464983366, longitude 75673949, HDOP byte 208.
  ReceiverRig rig;
  FeedAll(rig, ByteChunks(LoadCapture(kData / "sirf/bu303-moving.log"), 9));
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(rig.rx().Protocol(), kProtocolSirfBinary);
  EXPECT_EQ(f.fixStatus, 0);
  EXPECT_EQ(f.y, 0);
  EXPECT_EQ(f.utcTime.wYear, 0);
  EXPECT_EQ(f.lastKind, kKindRmc);
  size_t frames = 0;
  for (auto& h : rig.handed) frames += h.protocol == kProtocolSirfBinary;
  EXPECT_EQ(frames, 65u);  // every frame of the capture, however the reads cut them
}

}  // namespace
}  // namespace norvane::test
