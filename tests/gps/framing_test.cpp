#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gps/sirf_frame.h"
#include "gps_fixture.h"

namespace norvane::test {
namespace {

constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
constexpr const char* kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// A message 13 frame listing `count` satellites.
std::vector<uint8_t> VisibleListFrame(uint8_t count) {
  std::vector<uint8_t> payload{13, count};
  for (uint8_t i = 0; i < count; ++i) payload.insert(payload.end(), {uint8_t(i + 1), 0, 90, 0, 45});
  return BuildSirfFrame(payload);
}

TEST(FeedReceivedBytes, LinesCompleteAcrossReads) {
  ReceiverRig rig;
  std::string both = std::string(kRmc) + kGga;
  rig.Feed(both.substr(0, 30));  // no line feed yet: all pending
  EXPECT_TRUE(rig.handed.empty());
  EXPECT_EQ(rig.rx().PendingCount(), 30u);
  rig.Feed(both.substr(30, 60));  // completes the RMC, keeps the start of the GGA
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].sentence, std::string(kRmc).substr(0, std::strlen(kRmc) - 2));
  EXPECT_EQ(rig.handed[0].kind, kKindRmc);
  EXPECT_NEAR(rig.handed[0].y, 48.1173, 1e-6);  // the main window sees the fix as parsed
  rig.Feed(both.substr(90));
  ASSERT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.handed[1].kind, kKindGga);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  EXPECT_EQ(rig.perFixSteps, 2);  // once per processed block
  EXPECT_EQ(rig.afterChunks, 3);  // once per chunk
  EXPECT_EQ(rig.rx().Protocol(), kProtocolNmea);
  EXPECT_EQ(rig.platform.uiThread.sent, 2);
}

// The sentence with its checksum, as a receiver sends it.
std::string Nmea(const std::string& body) {
  unsigned sum = 0;
  for (size_t i = 1; i < body.size(); ++i) sum ^= uint8_t(body[i]);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return body + tail;
}

std::vector<std::string> Sentences(const ReceiverRig& rig) {
  std::vector<std::string> out;
  for (auto& h : rig.handed) out.push_back(h.sentence);
  return out;
}

TEST(FeedReceivedBytes, OneReadManySentencesInOrder) {
  ReceiverRig rig;
  std::string gsv = Nmea("$GPGSV,1,1,01,05,10,020,30"), epe = Nmea("$PSRFEPE,1");
  rig.Feed(std::string(kRmc) + gsv + "\r\n" + epe + "\r\ngarbage\r\n" + kGga);
  std::vector<int> kinds;
  for (auto& h : rig.handed) kinds.push_back(h.kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 4, 0, 2}));  // unknown sentences still reach the monitor
  EXPECT_EQ(rig.handed[1].sentence, gsv);
  // a line that is no sentence is dropped text, listed by the monitor only
  EXPECT_EQ(rig.dropped, (std::vector<std::string>{"garbage"}));
  EXPECT_EQ(rig.perFixSteps, 1);
}

// Line ends: CR LF, LF alone, CR alone and CR CR LF end a sentence alike; empty lines are
// skipped. Each way, every sentence is read.
TEST(FeedReceivedBytes, EveryLineEndEndsASentence) {
  const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\n\r\n"};
  std::string rmc = std::string(kRmc).substr(0, std::strlen(kRmc) - 2);
  std::string gga = std::string(kGga).substr(0, std::strlen(kGga) - 2);
  for (const char* end : ends) {
    for (size_t readSize : {size_t(1), size_t(3), size_t(1000)}) {
      ReceiverRig rig;
      std::string stream = rmc + end + gga + end + rmc + end;
      for (size_t pos = 0; pos < stream.size(); pos += readSize) rig.Feed(stream.substr(pos, readSize));
      EXPECT_EQ(Sentences(rig), (std::vector<std::string>{rmc, gga, rmc})) << int(end[0]) << "/" << readSize;
      EXPECT_TRUE(rig.dropped.empty());
      EXPECT_EQ(rig.rx().PendingCount(), 0u);
    }
  }
}

// Reads may begin and end anywhere: a sentence cut by a read boundary is completed by the next
// read, and bytes before the next '$' are dropped.
TEST(FeedReceivedBytes, ReadsCutAnywhere) {
  ReceiverRig rig;
  std::string rmc = kRmc;
  rig.Feed("\x01noise" + rmc.substr(0, 20));
  EXPECT_TRUE(rig.handed.empty());
  EXPECT_EQ(rig.rx().PendingCount(), 20u);
  rig.Feed(rmc.substr(20));
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].kind, kKindRmc);
  EXPECT_EQ(rig.dropped, (std::vector<std::string>{"\x01noise"}));
  // a sentence cut short by the start of the next one is dropped, the next one read
  rig.Feed(rmc.substr(0, 30) + kGga);
  ASSERT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.handed[1].kind, kKindGga);
  EXPECT_EQ(rig.dropped.back(), rmc.substr(0, 30));
}

// A sentence that carries "*hh" is dropped when the checksum does not match; one without a
// checksum is read.
TEST(FeedReceivedBytes, SentencesWithAWrongChecksumAreDropped) {
  ReceiverRig rig;
  rig.Feed(kGga);
  ASSERT_EQ(rig.Fix().fixStatus, 1);
  const char* broken[] = {
      // line noise cut this RMC short: it would be a fix at longitude 0
      "$GPRMC,000344.03,A,4808.9992,N,4,02.3*05",
      // a damaged GGA with an empty quality field would reset the fix and sound "fix lost"
      "$GPGGA,123520,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,*47",
      "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4",
  };
  for (const char* line : broken) rig.Feed(std::string(line) + "\r\n");
  EXPECT_EQ(rig.handed.size(), 1u);
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_NEAR(f.x, 11.516667, 1e-6);
  EXPECT_EQ(f.utcTime.wSecond, 19);
  EXPECT_EQ(rig.platform.sound.played, std::vector<std::string>{"cue:OK"});  // no "fix lost"
  EXPECT_EQ(rig.dropped, (std::vector<std::string>(std::begin(broken), std::end(broken))));
  // without a checksum the sentence is read
  rig.Feed("$GPRMC,123521,A,4807.038,N,01132.000,E,022.4,084.4,230394,003.1,W\r\n");
  EXPECT_EQ(rig.handed.size(), 2u);
  EXPECT_NEAR(rig.Fix().x, 11 + 32.0 / 60, 1e-9);
}

// The simulation's own sentences are trusted: an edited entry keeps the old checksum.
TEST(FeedReceivedBytes, ATrustedStreamIsReadWhateverItsChecksums) {
  ReceiverRig rig;
  rig.rx().ResetStream(true);
  rig.Feed("$GPRMC,120001,A,2230.0000,N,4500.0000,W,022.4,315.0,010107,003.1,W*6A\r\n");
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_NEAR(rig.Fix().y, 22.5, 1e-9);
  rig.rx().ResetStream();  // the next source is a line again
  rig.Feed("$GPRMC,120002,A,4500.0000,N,9000.0000,W,023.4,315.0,010107,003.1,W*6A\r\n");
  EXPECT_EQ(rig.handed.size(), 1u);
}

// A zero byte in a read ends nothing but a sentence it falls into; a 0xA0 at the end of a read
// (a frame start, perhaps) does not swallow the next read.
TEST(FeedReceivedBytes, StrayBytesSpoilNoMoreThanTheirSentence) {
  ReceiverRig rig;
  rig.Feed(std::string(kRmc) + std::string(1, '\0') + kGga);
  EXPECT_EQ(rig.handed.size(), 2u);
  std::string rmc = kRmc;
  rig.Feed(rmc.substr(0, 10) + std::string(1, '\0') + rmc.substr(10) + kGga);
  ASSERT_EQ(rig.handed.size(), 3u);  // the RMC the zero fell into is lost, the GGA is read
  EXPECT_EQ(rig.handed[2].kind, kKindGga);
  rig.Feed(std::string(kRmc) + "\xA0");
  EXPECT_EQ(rig.handed.size(), 4u);
  EXPECT_EQ(rig.rx().PendingCount(), 1u);
  rig.Feed(kGga);
  EXPECT_EQ(rig.handed.size(), 5u);
  EXPECT_EQ(rig.handed[4].kind, kKindGga);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
}

TEST(FeedReceivedBytes, PendingNeverGrowsBeyondItsBuffer) {
  ReceiverRig rig;
  rig.Feed("$" + std::string(GpsReceiver::kPendingSize - 2, 'x'));  // may still end: kept
  EXPECT_EQ(rig.rx().PendingCount(), GpsReceiver::kPendingSize - 1);
  rig.Feed("y");  // a sentence start this long without a line end is none: dropped
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  ASSERT_EQ(rig.dropped.size(), 1u);
  EXPECT_EQ(rig.dropped[0].size(), GpsReceiver::kPendingSize);
  rig.Feed(std::string(kRmc) + "$" + std::string(6000, 'z'));  // an endless tail after a line
  EXPECT_EQ(rig.handed.size(), 1u);
  EXPECT_LE(rig.rx().PendingCount(), GpsReceiver::kPendingSize);
  rig.Feed("\r\n" + std::string(kGga));
  EXPECT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.handed[1].kind, kKindGga);
}

TEST(FeedReceivedBytes, SirfFrameWaitsUntilComplete) {
  ReceiverRig rig;
  std::vector<uint8_t> frame = VisibleListFrame(3);
  rig.Feed(std::vector<uint8_t>(frame.begin(), frame.begin() + 1));      // between the start bytes
  rig.Feed(std::vector<uint8_t>(frame.begin() + 1, frame.begin() + 3));  // not even the length yet
  rig.Feed(std::vector<uint8_t>(frame.begin() + 3, frame.begin() + 10));
  EXPECT_TRUE(rig.handed.empty());
  EXPECT_EQ(rig.rx().Protocol(), kProtocolNmea);  // no frame yet
  EXPECT_EQ(rig.rx().PendingCount(), 10u);
  rig.Feed(std::vector<uint8_t>(frame.begin() + 10, frame.end()));
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].protocol, kProtocolSirfBinary);
  EXPECT_EQ(rig.handed[0].messageId, 13);
  EXPECT_EQ(rig.rx().Protocol(), kProtocolSirfBinary);
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 3);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  EXPECT_EQ(rig.afterChunks, 4);
}

TEST(FeedReceivedBytes, SeveralFramesInOneReadAndAFrameCutAtTheEnd) {
  ReceiverRig rig;
  std::vector<uint8_t> a = VisibleListFrame(2), b = VisibleListFrame(4), c = VisibleListFrame(5);
  std::vector<uint8_t> chunk = a;
  chunk.insert(chunk.end(), b.begin(), b.end());
  chunk.insert(chunk.end(), c.begin(), c.begin() + 5);
  rig.Feed(chunk);
  ASSERT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 4);
  EXPECT_EQ(rig.rx().PendingCount(), 5u);
  EXPECT_EQ(rig.perFixSteps, 2);  // after each frame
  EXPECT_EQ(rig.afterChunks, 1);  // but one check per chunk
  rig.Feed(std::vector<uint8_t>(c.begin() + 5, c.end()));
  EXPECT_EQ(rig.handed.size(), 3u);
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 5);
}

TEST(FeedReceivedBytes, GarbageAfterAFrameAndImpossibleLengths) {
  ReceiverRig rig;
  std::vector<uint8_t> chunk = VisibleListFrame(1);
  chunk.insert(chunk.end(), {0x11, 0x22, 0x33});
  rig.Feed(chunk);
  EXPECT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);

  // a length no frame record can hold: no frame starts here, the bytes are dropped
  rig.Feed(std::vector<uint8_t>{0xA0, 0xA2, 0x7F, 0xFF, 41, 0, 0, '\n'});
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  EXPECT_EQ(rig.handed.size(), 1u);
  ASSERT_EQ(rig.dropped.size(), 1u);  // with the garbage before, up to the line end
  EXPECT_EQ(rig.dropped[0].size(), 3u + 7u);
  // the largest payload the record holds still passes
  std::vector<uint8_t> big(kSirfMaxPayload, 0);
  big[0] = 200;
  rig.Feed(BuildSirfFrame(big));
  EXPECT_EQ(rig.handed.size(), 2u);
  // an empty payload is consumed and sends nothing
  rig.Feed(std::vector<uint8_t>{0xA0, 0xA2, 0, 0, 0, 0, 0xB0, 0xB3});
  EXPECT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
}

// A frame whose end bytes B0 B3 are not where its length says is dropped, and the reader
// finds the next frame: a wrong length never swallows the frame behind it, however the reads
// cut the stream.
TEST(FeedReceivedBytes, AFrameWhoseEndIsNotWhereItsLengthSaysIsDropped) {
  std::vector<uint8_t> next = VisibleListFrame(4);
  for (int delta : {3, -3, 2000}) {
    std::vector<uint8_t> wrong = VisibleListFrame(2);
    uint16_t length = uint16_t(SirfU16(&wrong[2]) + delta);
    wrong[2] = uint8_t(length >> 8);
    wrong[3] = uint8_t(length);
    std::vector<uint8_t> stream = wrong;
    stream.insert(stream.end(), next.begin(), next.end());
    // a long wrong length waits for its end; the stream goes on meanwhile
    std::string sentences;
    while (sentences.size() < 2100) sentences += kRmc;
    stream.insert(stream.end(), sentences.begin(), sentences.end());
    for (size_t readSize : {size_t(1), size_t(7), stream.size()}) {
      SCOPED_TRACE(std::to_string(delta) + "/" + std::to_string(readSize));
      ReceiverRig rig;
      for (size_t pos = 0; pos < stream.size(); pos += readSize)
        rig.Feed(std::vector<uint8_t>(stream.begin() + long(pos),
                                      stream.begin() + long(std::min(pos + readSize, stream.size()))));
      ASSERT_GE(rig.handed.size(), 2u);
      EXPECT_EQ(rig.handed[0].protocol, kProtocolSirfBinary);
      EXPECT_EQ(rig.handed[0].messageId, 13);
      EXPECT_EQ(rig.handed[1].kind, kKindRmc);
      EXPECT_EQ(rig.rx().Satellites().inViewCount, 4);
      EXPECT_EQ(rig.handed.size(), 1 + sentences.size() / std::strlen(kRmc));
      EXPECT_EQ(rig.rx().PendingCount(), 0u);
    }
  }
}

TEST(FeedReceivedBytes, SwitchesProtocolByTheFirstByte) {
  ReceiverRig rig;
  rig.Feed(VisibleListFrame(1));
  EXPECT_EQ(rig.rx().Protocol(), kProtocolSirfBinary);
  rig.Feed(kRmc);
  EXPECT_EQ(rig.rx().Protocol(), kProtocolNmea);
  rig.Feed("junk");
  EXPECT_EQ(rig.rx().Protocol(), kProtocolNmea);  // kept until the next batch
}

TEST(BurstDetection, MarksTheSecondPositionSentenceOfABurst) {
  ReceiverRig rig;  // battery-save mode 0
  rig.Feed(kGga);
  rig.platform.clock.Advance(50);
  rig.Feed(kRmc);
  EXPECT_EQ(rig.handed[1].repeatKind, 2);
  rig.platform.clock.Advance(150);
  rig.Feed(std::string(kRmc) + "$GPGSA,A,3\r\n" + kGga);  // one burst in one read
  EXPECT_EQ(rig.handed[2].repeatKind, 0);
  EXPECT_EQ(rig.handed[3].repeatKind, 0);
  EXPECT_EQ(rig.handed[4].repeatKind, 1);
  EXPECT_EQ(rig.rx().Fix().lastTick, rig.platform.clock.tick);

  GpsReceiverSettings s;
  s.batterySaveMode = 3;
  rig.rx().SetSettings(s);
  rig.Feed(kGga);  // no detection outside Auto: the last verdict stays
  EXPECT_EQ(rig.handed[5].repeatKind, 1);
}

TEST(GpsLog, AppendsBlocksWhileSwitchedOn) {
  auto dir = std::filesystem::temp_directory_path() / ("norvane-gpslog-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  GpsReceiverSettings s;
  s.programDirectory = dir;
  ReceiverRig rig(s);
  rig.Feed(kRmc);
  EXPECT_FALSE(std::filesystem::exists(dir / "gps.log"));
  rig.rx().SetLogging(true);
  rig.Feed(std::string(kRmc) + kGga);
  rig.Feed(VisibleListFrame(1));  // a frame is logged as text up to its first zero byte
  EXPECT_TRUE(rig.rx().LogOpen());
  rig.rx().SetLogging(false);
  rig.Feed(kGga);
  EXPECT_FALSE(rig.rx().LogOpen());
  std::ifstream in(dir / "gps.log", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), std::string(kRmc) + kGga + "\xA0\xA2\r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

TEST(FeedReceivedBytes, CellIdIsReadAfterEverySentenceAndKeptByBinaryFixes) {
  ReceiverRig rig;
  GpsReceiverHooks hooks;
  uint32_t cell = 77;
  hooks.currentCellId = [&] { return cell; };
  rig.rx().SetHooks(hooks);
  rig.Feed(kRmc);
  EXPECT_EQ(rig.Fix().currentCellId, 77u);
  EXPECT_EQ(rig.Fix().cellId, 0u);  // the NMEA path leaves the fix's cell alone
  std::vector<uint8_t> payload(91, 0);
  payload[0] = 41;
  cell = 78;
  rig.Feed(BuildSirfFrame(payload));
  EXPECT_EQ(rig.Fix().currentCellId, 78u);
  EXPECT_EQ(rig.Fix().cellId, 78u);
}

}  // namespace
}  // namespace norvane::test
