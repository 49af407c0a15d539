#include "app/today_record.h"

#include <gtest/gtest.h>

#include "gps/gps_types.h"

namespace norvane {
namespace {

std::string Hex(const TodayRecordBytes& bytes, size_t offset, size_t length) {
  std::string out;
  char buffer[4];
  for (size_t i = offset; i < offset + length; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
    out += buffer;
  }
  return out;
}

// A fix at 11.5 E, 48.25 S, 512.5 m, heading 270.25, 36 km/h, in cell 0x12345678, seven
// satellites used with PDOP 1.75, nearest waypoint 2 of the list 1.234 units away.
TodayStatusInput KnownInput() {
  GPS_CURRENT fix;
  fix.x = 11.5;
  fix.y = -48.25;
  fix.z = 512.5;
  fix.course = 270.25;
  fix.speedKmh = 36;
  fix.speedKnots = 19.4384;
  fix.speedMs = 10;
  fix.speedMph = 22.3694;
  fix.currentCellId = 0x12345678;
  fix.nearestWaypoint = 2;
  fix.nearestDistance = 1.234;
  fix.satellites.usedCount = 7;
  fix.satellites.pdop = 1.75f;
  TodayStatusInput input = TodayInputFromFix(fix, 1, kTodayAllLines);
  input.nearestName = "H\xc3\xbctte";  // "Hütte"
  input.playing = true;
  input.playbackText = "WP 3";
  return input;
}

TEST(TodayRecord, TheBytesForAKnownFix) {
  TodayRecordBytes bytes = EncodeTodayStatus(BuildTodayStatus(KnownInput()));
  ASSERT_EQ(bytes.size(), 1236u);
  EXPECT_EQ(Hex(bytes, 0, 4), "7f000000");
  EXPECT_EQ(Hex(bytes, 4, 4), "00003841");   // 11.5f
  EXPECT_EQ(Hex(bytes, 8, 4), "000041c2");   // -48.25f
  EXPECT_EQ(Hex(bytes, 12, 4), "00200044");  // 512.5f
  EXPECT_EQ(Hex(bytes, 16, 4), "00208743");  // 270.25f
  EXPECT_EQ(Hex(bytes, 20, 4), "d8819b41");  // 19.4384f knots: unit 1
  EXPECT_EQ(Hex(bytes, 24, 4), "78563412");
  // "1.23 Hütte" in UTF-16LE, then zeros to the end of its 600 bytes
  EXPECT_EQ(Hex(bytes, 28, 20), "31002e003200330020004800fc00740074006500");
  for (size_t i = 48; i < 628; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(Hex(bytes, 628, 10), "57005000200033000000");  // "WP 3"
  for (size_t i = 638; i < 1228; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(Hex(bytes, 1228, 4), "07000000");
  EXPECT_EQ(Hex(bytes, 1232, 4), "0000e03f");  // 1.75f
}

TEST(TodayRecord, TheSpeedFollowsTheUnit) {
  TodayStatusInput input = KnownInput();
  const std::pair<int, float> cases[] = {{0, 36.f}, {1, 19.4384f}, {2, 10.f}, {3, 22.3694f}, {7, 36.f}};
  for (auto [unit, speed] : cases) {
    input.speedUnit = unit;
    EXPECT_EQ(BuildTodayStatus(input).speed, speed) << unit;
  }
}

TEST(TodayRecord, EmptyLinesLoseTheirFlag) {
  TodayStatusInput input = KnownInput();
  input.nearestName.reset();  // no valid nearest waypoint (an empty list)
  input.playing = false;      // recording, idle or paused
  TodayStatus status = BuildTodayStatus(input);
  EXPECT_EQ(status.flags, kTodayAllLines & ~uint32_t(kTodayNearest | kTodayPlayback));
  EXPECT_TRUE(status.nearestText.empty());
  EXPECT_TRUE(status.playbackText.empty());  // whatever the panel drew last
  TodayRecordBytes bytes = EncodeTodayStatus(status);
  for (size_t i = 28; i < 1228; ++i) ASSERT_EQ(bytes[i], 0) << i;

  input.flags = kTodayPosition;  // bits asked for stay, others are not added
  input.nearestName = "A";
  input.playing = true;
  EXPECT_EQ(BuildTodayStatus(input).flags, uint32_t(kTodayPosition));
}

TEST(TodayRecord, LongAndBrokenTextsStayInsideTheirField) {
  TodayStatusInput input;
  input.flags = kTodayPlayback | kTodayNearest;
  input.playing = true;
  input.playbackText = std::string(400, 'a');
  // 293 letters + "0.00 " = 298 units; the pair for U+1F600 would need units 298 and 299
  input.nearestName = std::string(293, 'b') + "\xf0\x9f\x98\x80";
  TodayStatus status = BuildTodayStatus(input);
  EXPECT_EQ(status.playbackText.size(), 299u);
  EXPECT_EQ(status.nearestText.size(), 298u);
  TodayRecordBytes bytes = EncodeTodayStatus(status);
  EXPECT_EQ(Hex(bytes, 628 + 2 * 298, 4), "61000000");  // the last letter, then the NUL

  EXPECT_EQ(Utf8ToUtf16("x\xff\xc3y\xf0\x9f\x98\x80", 10),
            (std::u16string{u'x', 0xFFFD, 0xFFFD, u'y', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf8ToUtf16("\xc0\xaf\xed\xa0\x80", 10), (std::u16string{0xFFFD, 0xFFFD}));  // overlong, surrogate
}

TEST(TodayRecord, DecodingGivesTheFieldsBackAndRefusesOtherSizes) {
  TodayStatus status = BuildTodayStatus(KnownInput());
  TodayRecordBytes bytes = EncodeTodayStatus(status);
  auto decoded = DecodeTodayStatus(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->flags, status.flags);
  EXPECT_EQ(decoded->x, 11.5f);
  EXPECT_EQ(decoded->y, -48.25f);
  EXPECT_EQ(decoded->currentCellId, 0x12345678u);
  EXPECT_EQ(decoded->nearestText, u"1.23 H\u00fctte");
  EXPECT_EQ(decoded->playbackText, u"WP 3");
  EXPECT_EQ(decoded->satellitesUsed, 7);
  EXPECT_EQ(decoded->pdop, 1.75f);
  EXPECT_FALSE(DecodeTodayStatus(std::span(bytes).first(1235)));

  // a sender that left no NUL: the text ends with its field
  bytes.fill(0x41);
  EXPECT_EQ(DecodeTodayStatus(bytes)->nearestText.size(), 300u);
}

TEST(TodayRecord, WithoutASatelliteTableTheCountsAreZero) {
  GPS_CURRENT fix;
  fix.x = 1;
  TodayStatusInput input = TodayInputFromFix(fix, 0, 3);
  EXPECT_EQ(input.satellitesUsed, 0);
  EXPECT_EQ(input.pdop, 0.f);
  EXPECT_EQ(input.flags, 3u);
  EXPECT_FALSE(input.nearestName);
}

}  // namespace
}  // namespace norvane
