// The hand-over to the main window: the messages of one read go to the UI thread together, in
// order, each with the fix and table as it left them; what the receiver does besides (cues,
// repaint and statistics requests, dropped text, the per-fix step) keeps its place among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gps/sirf_frame.h"
#include "gps_fixture.h"

namespace norvane::test {
namespace {

// Everything the receiver hands on, in the order it happens.
struct EventLog {
  FakePlatform platform;
  std::vector<std::string> events;
  std::vector<GPS_CURRENT> fixes;  // the snapshot of each message
  std::vector<GPS_SATELLITES> tables;
  GpsReceiver rx{platform.uiThread, platform.sound, platform.clock};

  EventLog() {
    GpsReceiverHooks hooks;
    hooks.onGpsData = [this](const GpsMessage& m) {
      events.push_back("message " + std::string(m.sentence.substr(0, 6)));
      fixes.push_back(*m.fix);
      tables.push_back(*m.satellites);
    };
    hooks.perFixStep = [this](const GPS_CURRENT& fix) { events.push_back("step"); };
    hooks.requestRepaint = [this] { events.push_back("repaint"); };
    hooks.refreshStatistics = [this] { events.push_back("statistics"); };
    hooks.droppedChunk = [this](std::string_view text) { events.push_back("dropped " + std::string(text)); };
    rx.SetHooks(hooks);
  }
};

TEST(HandOver, OneSendPerReadWithEachMessagesOwnSnapshot) {
  EventLog log;
  // Two positions and a satellite group in one read; the repeated quality and altitude ask for
  // nothing more once the first read raised them.
  log.rx.FeedReceivedBytes("$GPGGA,100000,4800.000,N,01100.000,E,1,05,1.0,500,M,,M,,\r\n");
  log.events.clear();
  log.fixes.clear();
  log.tables.clear();
  int sendsBefore = log.platform.uiThread.sent;
  log.rx.FeedReceivedBytes(
      "$GPGGA,100001,4830.000,N,01100.000,E,1,05,1.0,400,M,,M,,\r\n"
      "$GPGSV,1,1,02,07,45,090,40,09,30,180,35\r\n"
      "$GPGGA,100002,4900.000,S,01100.000,E,1,06,1.0,300,M,,M,,\r\n");
  EXPECT_EQ(log.platform.uiThread.sent - sendsBefore, 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"message $GPGGA", "message $GPGSV", "message $GPGGA", "step"}));
  ASSERT_EQ(log.fixes.size(), 3u);
  EXPECT_DOUBLE_EQ(log.fixes[0].y, 48.5);
  EXPECT_EQ(log.fixes[0].utcTime.wSecond, 1);
  EXPECT_EQ(log.fixes[0].satellites.usedCount, 5);
  EXPECT_EQ(log.tables[0].entries[7].inView, 0);  // the group comes after this message
  EXPECT_DOUBLE_EQ(log.fixes[1].y, 48.5);
  EXPECT_EQ(log.fixes[1].lastKind, kKindSatellites);
  EXPECT_EQ(log.tables[1].entries[7].inView, 1);
  EXPECT_EQ(log.tables[1].entries[9].snr, 35);
  EXPECT_EQ(log.tables[1].usedCount, 5);
  EXPECT_DOUBLE_EQ(log.fixes[2].y, -49.0);
  EXPECT_EQ(log.fixes[2].satellites.usedCount, 6);
  EXPECT_EQ(log.tables[2].usedCount, 6);
  EXPECT_EQ(log.tables[2].entries[7].inView, 1);
  EXPECT_DOUBLE_EQ(log.rx.Fix().y, -49.0);
}

TEST(HandOver, CuesRequestsAndDroppedTextKeepTheirPlaceAmongTheMessages) {
  EventLog log;
  log.rx.FeedReceivedBytes(
      "$GPGGA,100000,4800.000,N,01100.000,E,0,00,,,M,,M,,\r\n"
      "$GPGGA,100001,4800.000,N,01100.000,E,1,05,1.0,,M,,M,,\r\n"  // the fix is back: OK
      "line noise\r\n"
      "$GPGGA,100002,4800.000,N,01100.000,E,1,05,1.0,,M,,M,,\r\n"
      "$GPGGA,100003,4800.000,N,01100.000,E,0,00,,,M,,M,,\r\n"  // lost: ERR2
      "$GPGGA,100004,4800.000,N,01100.000,E,0,00,,,M,,M,,\r\n");
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"message $GPGGA", "repaint", "message $GPGGA", "dropped line noise",
                                      "message $GPGGA", "repaint", "message $GPGGA", "message $GPGGA", "step"}));
  EXPECT_EQ(log.platform.sound.played, (std::vector<std::string>{"cue:OK", "cue:ERR2"}));
  ASSERT_EQ(log.fixes.size(), 5u);
  EXPECT_EQ(log.fixes[0].fixStatus, 0);
  EXPECT_EQ(log.fixes[1].fixStatus, 1);
  EXPECT_EQ(log.fixes[3].fixStatus, 0);
}

TEST(HandOver, AFrameIsABlockOfItsOwnAfterTheSentencesBeforeIt) {
  EventLog log;
  const uint8_t payload[] = {13, 1, 5, 0, 90, 0, 45};
  std::vector<uint8_t> frame = BuildSirfFrame(payload);
  std::string bytes = "$GPGGA,100001,4830.000,N,01100.000,E,1,05,1.0,400,M,,M,,\r\n";
  bytes.append(frame.begin(), frame.end());
  log.rx.FeedReceivedBytes(bytes);
  // the fix comes (a repaint) at a new highest altitude (statistics) before the GGA is handled
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"repaint", "statistics", "message $GPGGA", "step", "message ", "step"}));
  ASSERT_EQ(log.tables.size(), 2u);
  EXPECT_EQ(log.tables[0].inViewCount, 0);
  EXPECT_EQ(log.tables[1].inViewCount, 1);
  EXPECT_EQ(log.tables[1].entries[0].prn, 5);
}

TEST(HandOver, AReadOfMoreMessagesThanABatchHoldsGoesOverInOrder) {
  EventLog log;
  std::string bytes;
  const int count = 600;
  for (int i = 0; i < count; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "$GPGGA,10%02d%02d,%02d00.000,N,01100.000,E,1,05,1.0,,M,,M,,\r\n", i / 60 % 60,
                  i % 60, i % 90);
    bytes += line;
  }
  int sendsBefore = log.platform.uiThread.sent;
  log.rx.FeedReceivedBytes(bytes);
  ASSERT_EQ(log.fixes.size(), size_t(count));
  for (int i = 0; i < count; ++i) {
    ASSERT_DOUBLE_EQ(log.fixes[i].y, i % 90) << i;
    ASSERT_EQ(log.fixes[i].utcTime.wSecond, i % 60) << i;
  }
  EXPECT_GT(log.platform.uiThread.sent - sendsBefore, 1);
  EXPECT_LT(log.platform.uiThread.sent - sendsBefore, 6);
  EXPECT_EQ(log.events.back(), "step");
}

bool SameSatellite(const GPS_SATELLITE& a, const GPS_SATELLITE& b) {
  return a.inView == b.inView && a.used == b.used && a.prn == b.prn && a.elevation == b.elevation &&
         a.azimuth == b.azimuth && a.snr == b.snr && a.system == b.system;
}

// A snapshot is the whole table as it stood, also where an earlier snapshot in the same room
// listed more satellites of other systems.
TEST(HandOver, ATableSnapshotIsTheWholeTable) {
  EventLog log;
  log.rx.FeedReceivedBytes("$GLGSV,1,1,03,65,10,100,30,66,20,200,31,67,30,300,32\r\n");
  log.rx.FeedReceivedBytes("$GLGSV,1,1,01,70,40,45,33\r\n");
  ASSERT_EQ(log.tables.size(), 2u);
  EXPECT_EQ(log.tables[0].otherCount, 3);
  EXPECT_EQ(log.tables[0].others[2].prn, 67);
  GPS_SATELLITES live = log.rx.Satellites();
  const GPS_SATELLITES& last = log.tables[1];
  EXPECT_EQ(last.otherCount, 1);
  for (int i = 0; i < kOtherSatelliteSlots; ++i) EXPECT_TRUE(SameSatellite(last.others[i], live.others[i])) << i;
  for (int i = 0; i < kSatelliteSlots; ++i) EXPECT_TRUE(SameSatellite(last.entries[i], live.entries[i])) << i;
  EXPECT_EQ(last.others[1].prn, 0);
}

// A fix that arrives whole is one message of its own with its snapshot, then its per-fix step.
TEST(HandOver, ADirectFixCarriesItsSnapshot) {
  EventLog log;
  log.rx.DeliverDirectFix([](GPS_CURRENT& fix, GPS_SATELLITES& table) {
    fix.y = 12.5;
    table.inViewCount = 9;
    return true;
  });
  EXPECT_EQ(log.events, (std::vector<std::string>{"message ", "step"}));
  ASSERT_EQ(log.fixes.size(), 1u);
  EXPECT_EQ(log.fixes[0].y, 12.5);
  EXPECT_EQ(log.tables[0].inViewCount, 9);
}

}  // namespace
}  // namespace norvane::test
