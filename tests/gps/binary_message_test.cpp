#include <gtest/gtest.h>

#include "gps/sirf_frame.h"
#include "gps_fixture.h"

namespace norvane::test {
namespace {

void Put16(std::vector<uint8_t>& p, size_t at, uint16_t v) {
  p[at] = uint8_t(v >> 8);
  p[at + 1] = uint8_t(v);
}

void Put32(std::vector<uint8_t>& p, size_t at, int32_t v) {
  uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) p[at + i] = uint8_t(u >> (24 - 8 * i));
}

SirfFrameRecord Record(const std::vector<uint8_t>& payload) {
  SirfFrameRecord r;
  r.startWord = 0xA0A2;
  r.payloadLength = uint16_t(payload.size());
  std::copy(payload.begin(), payload.end(), r.payload);
  return r;
}

std::vector<uint8_t> GeodeticNavigation() {
  std::vector<uint8_t> p(91, 0);
  p[0] = 41;
  Put16(p, 1, 0);  // navigation valid
  Put16(p, 3, 4);  // navigation type: a 3D solution from four or more satellites
  Put16(p, 11, 2005);
  p[13] = 6;
  p[14] = 9;
  p[15] = 14;
  p[16] = 34;
  Put16(p, 17, 54280);  // 54.280 s
  Put32(p, 23, 464983330);
  Put32(p, 27, -75673909);
  Put32(p, 35, 134498);
  Put16(p, 40, 1000);  // 10 m/s
  Put16(p, 42, 1037);
  Put16(p, 44, uint16_t(-3));
  p[89] = 12;  // HDOP 2.4
  return p;
}

TEST(DecodeBinaryMessage, GeodeticNavigationData) {
  GpsReceiverSettings s;
  s.utcBiasMinutes = -120;
  ReceiverRig rig(s);
  SirfFrameRecord frame = Record(GeodeticNavigation());
  EXPECT_TRUE(rig.rx().DecodeBinaryMessage(frame));
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_EQ(f.utcTime.wYear, 2005);
  EXPECT_EQ(f.utcTime.wMonth, 6);
  EXPECT_EQ(f.utcTime.wDay, 9);
  EXPECT_EQ(f.utcTime.wHour, 14);
  EXPECT_EQ(f.utcTime.wMinute, 34);
  EXPECT_EQ(f.utcTime.wSecond, 54);
  EXPECT_EQ(f.utcTime.wMilliseconds, 280);
  EXPECT_EQ(f.localTime.wHour, 16);
  EXPECT_EQ(f.localTime.wDay, 9);  // the date is copied unchanged
  EXPECT_EQ(f.localTime.wSecond, 54);
  EXPECT_NEAR(f.y, 46.498333, 1e-7);
  EXPECT_NEAR(f.x, -7.5673909, 1e-7);
  EXPECT_NEAR(f.z, 1344.98, 1e-9);
  EXPECT_NEAR(f.speedMs, 10, 1e-6);
  EXPECT_NEAR(f.speedKnots, 10 / 0.5144444, 1e-4);
  EXPECT_NEAR(f.speedKmh, 36, 1e-3);
  EXPECT_NEAR(f.speedMph, 36 / 1.609344, 1e-3);
  EXPECT_NEAR(f.course, 10.37, 1e-9);
  EXPECT_EQ(f.magneticVariation, -3);
  EXPECT_FLOAT_EQ(rig.rx().Satellites().hdop, 2.4f);  // the receiver sends HDOP x 5
  EXPECT_EQ(f.lastKind, kKindRmc);
  EXPECT_EQ(rig.rx().MaxSpeed(), 0);  // the maxima are the NMEA parser's
}

// Whether there is a fix comes from the navigation type's low three bits, whatever the
// navigation-valid word says (its bit 0, "not yet over-determined", comes with genuine 2D fixes).
TEST(DecodeBinaryMessage, TheNavigationTypeTellsTheFix) {
  struct Case {
    uint16_t navValid, navType;
    int32_t fixStatus;
  } cases[] = {
      {0, 0, 0},       // no fix
      {1, 5, 1},       // a 2D least-squares fix, not yet over-determined
      {1, 3, 1},       // a 2D fix from three satellites
      {0, 4, 1},       // 3D
      {0, 6, 1},       // 3D least squares
      {0, 0x84, 1},    // 3D with DGPS corrections (bit 7)
      {0, 7, 6},       // dead reckoning: an estimate, as GGA quality 6
      {0x0004, 0, 0},  // invalid velocity and no fix
  };
  for (const Case& c : cases) {
    ReceiverRig rig;
    std::vector<uint8_t> p = GeodeticNavigation();
    Put16(p, 1, c.navValid);
    Put16(p, 3, c.navType);
    rig.rx().DecodeBinaryMessage(Record(p));
    GPS_CURRENT f = rig.Fix();
    EXPECT_EQ(f.fixStatus, c.fixStatus) << c.navType;
    EXPECT_EQ(f.lastKind, kKindRmc);
    EXPECT_EQ(f.utcTime.wYear, 2005);  // a dated message carries its time with or without a fix
    // without a fix the message's position is no measurement
    EXPECT_NEAR(f.y, c.fixStatus ? 46.498333 : 0.0, 1e-7) << c.navType;
  }
}

// An all-zero message of a receiver without a fix neither makes a fix at 0,0 nor a date of
// 0000-00-00: the last fix and time stay, marked as no fix.
TEST(DecodeBinaryMessage, AnEmptyMessageKeepsTheLastPositionAndTime) {
  ReceiverRig rig;
  rig.rx().DecodeBinaryMessage(Record(GeodeticNavigation()));
  std::vector<uint8_t> empty(91, 0);
  empty[0] = 41;
  rig.rx().DecodeBinaryMessage(Record(empty));
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 0);
  EXPECT_NEAR(f.y, 46.498333, 1e-7);
  EXPECT_NEAR(f.x, -7.5673909, 1e-7);
  EXPECT_EQ(f.utcTime.wYear, 2005);
  EXPECT_EQ(f.utcTime.wSecond, 54);
  // a fix whose message has no date yet keeps the last time, but takes the position
  std::vector<uint8_t> undated = GeodeticNavigation();
  Put16(undated, 11, 0);
  Put32(undated, 23, 100000000);
  rig.rx().DecodeBinaryMessage(Record(undated));
  f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_NEAR(f.y, 10, 1e-9);
  EXPECT_EQ(f.utcTime.wYear, 2005);
}

TEST(DecodeBinaryMessage, ShortMessagesAndOtherIdsChangeNothing) {
  ReceiverRig rig;
  std::vector<uint8_t> cut = GeodeticNavigation();
  cut.resize(60);
  rig.rx().DecodeBinaryMessage(Record(cut));
  EXPECT_EQ(rig.Fix().utcTime.wYear, 0);
  EXPECT_EQ(rig.Fix().lastKind, kKindNone);
  EXPECT_FALSE(rig.rx().DecodeBinaryMessage(Record({4, 1, 2, 3})));
  EXPECT_FALSE(rig.rx().DecodeBinaryMessage(Record({})));
}

TEST(DecodeBinaryMessage, VisibleListThenMeasuredNavigation) {
  ReceiverRig rig;
  rig.rx().Update([](GPS_CURRENT& f, GPS_SATELLITES&) { f.lastKind = kKindRmc; });
  std::vector<uint8_t> visible{13, 3, 5, 0, 120, 0, 45, 9, 1, 44, 0, 10, 17, 0, 7, 0, 80};
  EXPECT_TRUE(rig.rx().DecodeBinaryMessage(Record(visible)));
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.inViewCount, 3);
  EXPECT_EQ(s.entries[0].prn, 5);
  EXPECT_FLOAT_EQ(s.entries[0].azimuth, 120);
  EXPECT_FLOAT_EQ(s.entries[0].elevation, 45);
  EXPECT_EQ(s.entries[1].prn, 9);
  EXPECT_FLOAT_EQ(s.entries[1].azimuth, 300);
  EXPECT_EQ(s.entries[2].prn, 17);
  EXPECT_EQ(s.entries[0].inView, 0);  // in-view flags are not set by this message

  std::vector<uint8_t> measured(41, 0);
  measured[0] = 2;
  Put16(measured, 13, uint16_t(-16));
  Put16(measured, 15, 8);
  Put16(measured, 17, 4);
  measured[19] = 4;
  measured[21] = 3;
  measured[28] = 2;
  measured[29] = 17;
  measured[30] = 5;
  rig.rx().Update([](GPS_CURRENT&, GPS_SATELLITES& t) { t.entries[1].used = 1; });
  EXPECT_TRUE(rig.rx().DecodeBinaryMessage(Record(measured)));
  GPS_CURRENT f = rig.Fix();
  EXPECT_FLOAT_EQ(f.velocityX, -2);
  EXPECT_FLOAT_EQ(f.velocityY, 1);
  EXPECT_FLOAT_EQ(f.velocityZ, 0.5f);
  EXPECT_EQ(f.mode1, 4);
  EXPECT_EQ(f.mode2, 3);
  EXPECT_EQ(f.lastKind, kKindRmc);  // messages 2 and 13 keep the kind of the message before
  s = rig.rx().Satellites();
  EXPECT_EQ(s.usedCount, 2);
  EXPECT_EQ(s.entries[0].used, 1);
  EXPECT_EQ(s.entries[1].used, 0);
  EXPECT_EQ(s.entries[2].used, 1);
}

TEST(DecodeBinaryMessage, CountsBeyondTheTableOrThePayloadAreNotFollowed) {
  ReceiverRig rig;
  std::vector<uint8_t> visible(2 + 5 * 40, 1);
  visible[0] = 13;
  visible[1] = 250;  // more than the table and more than the payload lists
  rig.rx().DecodeBinaryMessage(Record(visible));
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 250);
  std::vector<uint8_t> measured(31, 0);
  measured[0] = 2;
  measured[28] = 200;  // lists 200 PRNs, carries 2
  measured[29] = 1;
  rig.rx().DecodeBinaryMessage(Record(measured));
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.usedCount, 200);
  EXPECT_EQ(s.entries[34].used, 1);  // every entry 0..34 has PRN 1
}

}  // namespace
}  // namespace norvane::test
