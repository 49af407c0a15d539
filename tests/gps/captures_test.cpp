// Real receiver captures fed through the framing in chunks as a serial read would give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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
      // wherever the reads cut the stream, its sentences and frames are found
      EXPECT_FALSE(byLines.handed.empty());
      EXPECT_EQ(byBytes.handed.size(), byLines.handed.size());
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

// What the main window sees of one message, and what the monitor lists besides, in a form that
// compares exactly.
struct Recorder {
  std::vector<std::string> lines;
  GPS_SATELLITES table;
  GPS_CURRENT fix;

  // The message's own snapshots: the live receiver has gone on to the end of the read.
  void Record(const GpsMessage& m) {
    ASSERT_TRUE(m.fix && m.satellites);
    const GPS_CURRENT& f = *m.fix;
    const SYSTEMTIME& t = f.utcTime;
    int inView = 0, used = 0;
    double snr = 0;
    for (const GPS_SATELLITE& s : m.satellites->entries) {
      inView += s.inView, used += s.used;
      if (s.inView) snr += s.snr * (s.prn + 1);
    }
    for (int i = 0; i < m.satellites->otherCount; ++i) snr += m.satellites->others[i].elevation;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%d %d %d %d | %d %.9f %.9f %.3f | %u-%u-%u %u:%u:%u.%u | %.4f %.4f %.3f | %d %d %.2f | %d %d "
                  "%d %.2f %d",
                  int(m.protocol), m.frame ? m.frame->payload[0] : -1, m.kind, m.repeatKind, f.fixStatus, f.x, f.y, f.z,
                  t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, f.speedKnots, f.course,
                  f.magneticVariation, f.satellites.usedCount, f.satellites.inViewCount, double(f.satellites.hdop),
                  inView, used, m.satellites->otherCount, snr, int(m.satelliteDataChanged));
    lines.push_back(std::string(m.sentence) + " => " + text);
  }
};

// Feeds a capture in reads of `readSize` bytes.
Recorder FeedInReads(const std::string& data, size_t readSize) {
  FakePlatform platform;
  GpsReceiver rx(platform.uiThread, platform.sound, platform.clock);
  Recorder r;
  GpsReceiverHooks hooks;
  hooks.onGpsData = [&](const GpsMessage& m) { r.Record(m); };
  hooks.droppedChunk = [&](std::string_view text) { r.lines.push_back("dropped: " + std::string(text)); };
  rx.SetHooks(hooks);
  for (size_t pos = 0; pos < data.size(); pos += readSize)
    rx.FeedReceivedBytes(data.substr(pos, std::min(readSize, data.size() - pos)));
  r.table = rx.Satellites();
  r.fix = rx.Fix();
  return r;
}

// Whatever the read sizes, every capture gives the same messages with the same fixes and tables,
// the same dropped text and the same final fix and satellite table. One byte to a read hands
// each message over alone, as it was parsed; a read of 4096 bytes hands over dozens at once.
TEST(Captures, WhatIsHandedOnDoesNotDependOnTheReadSizes) {
  std::vector<fs::path> files = Captures();
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string data = LoadCapture(file);
    Recorder whole = FeedInReads(data, 4096);
    EXPECT_GT(whole.lines.size(), 10u);
    for (size_t readSize : {size_t(1), size_t(7)}) {
      Recorder cut = FeedInReads(data, readSize);
      ASSERT_EQ(cut.lines.size(), whole.lines.size()) << readSize;
      for (size_t i = 0; i < cut.lines.size(); ++i) ASSERT_EQ(cut.lines[i], whole.lines[i]) << readSize << " #" << i;
      EXPECT_EQ(std::memcmp(&cut.table.entries, &whole.table.entries, sizeof whole.table.entries), 0);
      EXPECT_EQ(cut.table.otherCount, whole.table.otherCount);
      EXPECT_EQ(cut.fix.x, whole.fix.x);
      EXPECT_EQ(cut.fix.lastKind, whole.fix.lastKind);
    }
  }
}

// gpsd echoes every sentence it accepts into its .chk reading of a capture: the sentences handed
// on here are the same ones, in the same order. gpsd alone refuses a few sentences without a
// checksum, which are read here.
TEST(Captures, HandsOnTheSentencesGpsdReads) {
  const std::map<std::string, std::vector<std::string>> onlyHere = {
      {"holux-gm-210.log", {"$GPGGA,012530.562,4131.7353,N,09336.8150,W,0,00,50."}},
      {"mtk-3301.log", {"$POLYN,TIME,RESTART_OCCURRED", "$POLYN,EPH,0,00000000", "$POLYN,ALM,0,00000000"}},
      {"ublox-8.log", {"$GNRMC,001053.00,A,4404.14083,N,12118.85886,W,0."}},
  };
  size_t compared = 0;
  for (const fs::path& file : Captures()) {
    if (file.parent_path().filename() != "nmea" || file.extension() != ".log") continue;
    SCOPED_TRACE(file.filename().string());
    ReceiverRig rig;
    rig.Feed(LoadCapture(file));
    std::vector<std::string> expected;
    std::ifstream chk(file.string() + ".chk", std::ios::binary);
    for (std::string line; std::getline(chk, line);) {
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '$') expected.push_back(line);
    }
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> handed, extra;
    auto only = onlyHere.find(file.filename().string());
    for (auto& h : rig.handed) {
      bool isExtra = only != onlyHere.end() &&
                     std::find(only->second.begin(), only->second.end(), h.sentence) != only->second.end();
      (isExtra ? extra : handed).push_back(h.sentence);
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(extra, only == onlyHere.end() ? std::vector<std::string>{} : only->second);
    ++compared;
  }
  EXPECT_EQ(compared, 16u);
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
