#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(FeedReceivedBytes, OneBlockManySentencesInOrder) {
  ReceiverRig rig;
  rig.Feed(std::string(kRmc) + "$GPGSV,1,1,01,05,10,020,30*00\r\n$PSRFEPE,1*00\r\ngarbage\r\n" + kGga);
  ASSERT_EQ(rig.handed.size(), 5u);
  std::vector<int> kinds;
  for (auto& h : rig.handed) kinds.push_back(h.kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 4, 0, 0, 2}));  // unknown lines still reach the monitor
  EXPECT_EQ(rig.handed[3].sentence, "garbage");
  EXPECT_EQ(rig.perFixSteps, 1);
}

TEST(FeedReceivedBytes, ResynchronisesOnTheNextSentenceStart) {
  ReceiverRig rig;
  std::string rmc = kRmc;
  rig.Feed(rmc.substr(0, 20));                // pending start of a sentence
  rig.Feed("\x01garbage in the middle\r\n");  // pending + garbage: one broken line
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].sentence, rmc.substr(0, 20) + "\x01garbage in the middle");
  rig.Feed(rmc.substr(20));  // starts in the middle: dropped
  EXPECT_EQ(rig.handed.size(), 1u);
  ASSERT_EQ(rig.dropped.size(), 1u);
  EXPECT_EQ(rig.dropped[0], rmc.substr(20));
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  rig.Feed(rmc);
  ASSERT_EQ(rig.handed.size(), 2u);
  EXPECT_EQ(rig.handed[1].kind, kKindRmc);
}

TEST(FeedReceivedBytes, BareLineFeedsMakeOneSentence) {
  ReceiverRig rig;
  rig.Feed("$GPGGA,1,4807.038,N,01131.000,E,1\n$GPRMC,2,V\n");
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].kind, kKindGga);
  EXPECT_EQ(rig.Fix().fixStatus, 1);  // the RMC behind the bare line feed was not parsed
}

TEST(FeedReceivedBytes, PendingNeverGrowsBeyondItsBuffer) {
  ReceiverRig rig;
  rig.Feed("$" + std::string(GpsReceiver::kPendingSize - 1, 'x'));  // exactly full: kept
  EXPECT_EQ(rig.rx().PendingCount(), GpsReceiver::kPendingSize);
  rig.Feed("y");  // one more without a line feed: discarded
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  rig.Feed(std::string(kRmc) + "$" + std::string(6000, 'z'));  // an endless tail after a line
  EXPECT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  rig.Feed(kGga);
  EXPECT_EQ(rig.handed.size(), 2u);
}

TEST(FeedReceivedBytes, SirfFrameWaitsUntilComplete) {
  ReceiverRig rig;
  std::vector<uint8_t> frame = VisibleListFrame(3);
  rig.Feed(std::vector<uint8_t>(frame.begin(), frame.begin() + 1));      // between the start bytes
  rig.Feed(std::vector<uint8_t>(frame.begin() + 1, frame.begin() + 3));  // not even the length yet
  rig.Feed(std::vector<uint8_t>(frame.begin() + 3, frame.begin() + 10));
  EXPECT_TRUE(rig.handed.empty());
  EXPECT_EQ(rig.rx().Protocol(), kProtocolSirfBinary);
  rig.Feed(std::vector<uint8_t>(frame.begin() + 10, frame.end()));
  ASSERT_EQ(rig.handed.size(), 1u);
  EXPECT_EQ(rig.handed[0].protocol, kProtocolSirfBinary);
  EXPECT_EQ(rig.handed[0].messageId, 13);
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
  EXPECT_TRUE(rig.dropped.empty());  // the continuation brings no chunk of its own

  // a length no frame record can hold: the batch is dropped
  rig.Feed(std::vector<uint8_t>{0xA0, 0xA2, 0x7F, 0xFF, 41, 0, 0});
  EXPECT_EQ(rig.rx().PendingCount(), 0u);
  EXPECT_EQ(rig.handed.size(), 1u);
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
