#include <gtest/gtest.h>

#include "gps_fixture.h"

namespace norvane::test {
namespace {

constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
constexpr const char* kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

GpsReceiverSettings WithBias(int bias) {
  GpsReceiverSettings s;
  s.utcBiasMinutes = bias;
  return s;
}

TEST(ParseSentence, RmcTakesEveryField) {
  ReceiverRig rig(WithBias(-60));
  ParseResult r = rig.rx().ParseSentence(kRmc);
  EXPECT_EQ(r.kind, kKindRmc);
  EXPECT_TRUE(r.isSentence);
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_NEAR(f.y, 48.1173, 1e-6);
  EXPECT_NEAR(f.x, 11.516667, 1e-6);
  EXPECT_EQ(f.utcTime.wYear, 2094);
  EXPECT_EQ(f.utcTime.wMonth, 3);
  EXPECT_EQ(f.utcTime.wDay, 23);
  EXPECT_EQ(f.utcTime.wHour, 12);
  EXPECT_EQ(f.utcTime.wMinute, 35);
  EXPECT_EQ(f.utcTime.wSecond, 19);
  EXPECT_EQ(f.utcTime.wMilliseconds, 0);
  EXPECT_EQ(f.localTime.wHour, 13);  // the date parts of the local time are not touched
  EXPECT_EQ(f.localTime.wMinute, 35);
  EXPECT_EQ(f.localTime.wYear, 0);
  EXPECT_NEAR(f.speedKnots, 22.4, 1e-5);
  EXPECT_NEAR(f.speedKmh, 41.4848, 1e-3);
  EXPECT_NEAR(f.speedMs, 11.5236, 1e-3);
  EXPECT_NEAR(f.speedMph, 41.4848 / 1.609344, 1e-3);
  EXPECT_NEAR(f.course, 84.4, 1e-9);
  EXPECT_NEAR(f.magneticVariation, -3.1, 1e-9);
  EXPECT_TRUE(rig.platform.sound.played.empty());  // RMC status changes make no sound
}

TEST(ParseSentence, RmcVoidWithEmptyFieldsAndSouthWest) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPRMC,010203.456,A,3854.5087,S,07726.4523,W,0.0,0.0,241011,,*00");
  GPS_CURRENT f = rig.Fix();
  EXPECT_NEAR(f.y, -(38 + 54.5087 / 60), 1e-9);
  EXPECT_NEAR(f.x, -(77 + 26.4523 / 60), 1e-9);
  EXPECT_EQ(f.utcTime.wMilliseconds, 456);
  EXPECT_EQ(f.utcTime.wYear, 2011);
  rig.rx().ParseSentence("$GPRMC,000000.000,V,,,,,,,000000,,*00");
  f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 0);
  EXPECT_EQ(f.x, 0);  // empty position fields read as 0,0
  EXPECT_EQ(f.y, 0);
  EXPECT_EQ(f.utcTime.wHour, 1);  // an exact midnight is not taken
  EXPECT_EQ(f.utcTime.wMilliseconds, 456);
  EXPECT_EQ(f.utcTime.wDay, 24);  // a day of 0 leaves the date
}

TEST(ParseSentence, GgaAltitudeAndGeoidField) {
  ReceiverRig rig;
  EXPECT_EQ(rig.rx().ParseSentence(kGga).kind, kKindGga);
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_EQ(f.z, 545);  // whole metres
  EXPECT_EQ(rig.rx().Satellites().usedCount, 8);
  EXPECT_NEAR(f.y, 48.1173, 1e-6);
  EXPECT_EQ(rig.rx().MaxAltitude(), 545);
  EXPECT_EQ(rig.statistics, 1);

  // altitude 0: the geoid field stands in even with fzsl off
  rig.rx().ParseSentence("$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,0,M,46.9,M,,*47");
  EXPECT_EQ(rig.Fix().z, 46);
  EXPECT_EQ(rig.rx().MaxAltitude(), 545);

  GpsReceiverSettings fzsl;
  fzsl.altitudeFromField11 = true;
  ReceiverRig other(fzsl);
  other.rx().ParseSentence(kGga);
  EXPECT_EQ(other.Fix().z, 46);
  EXPECT_EQ(other.rx().MaxAltitude(), 545);  // both steps raise the maximum
}

TEST(ParseSentence, GgaQualityChangePlaysOnceAndRepaints) {
  ReceiverRig rig;
  const char* noFix = "$GPGGA,123519,,,,,0,00,,,M,,M,,*47";
  rig.rx().ParseSentence(noFix);
  EXPECT_TRUE(rig.platform.sound.played.empty());
  rig.rx().ParseSentence(kGga);
  rig.rx().ParseSentence(kGga);
  rig.rx().ParseSentence(noFix);
  rig.rx().ParseSentence(noFix);
  EXPECT_EQ(rig.platform.sound.played, (std::vector<std::string>{"cue:OK", "cue:ERR2"}));
  EXPECT_EQ(rig.repaints, 2);
  // quality 2 (differential) is stored as received and is no change from 0 to 1
  rig.rx().ParseSentence("$GPGGA,123519,,,,,2,00,,,M,,M,,*47");
  EXPECT_EQ(rig.Fix().fixStatus, 2);
  EXPECT_EQ(rig.platform.sound.played.size(), 2u);
}

TEST(ParseSentence, ShortSentencesUpdateWhatTheyCarry) {
  ReceiverRig rig;
  rig.rx().ParseSentence(kRmc);
  GPS_CURRENT before = rig.Fix();
  // status only
  rig.rx().ParseSentence("$GPRMC,,V");
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 0);
  EXPECT_EQ(f.x, before.x);
  EXPECT_EQ(f.course, before.course);
  // position fields too short for the minutes: no read outside the text
  rig.rx().ParseSentence("$GPGGA,1,.,N,4,W,1");
  f = rig.Fix();
  EXPECT_EQ(f.y, 0);
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.z, before.z);
  // a bare name
  EXPECT_EQ(rig.rx().ParseSentence("$GPGGA").kind, kKindGga);
  EXPECT_EQ(rig.rx().ParseSentence("$GPGSA").kind, kKindSatellites);
  EXPECT_EQ(rig.rx().ParseSentence("$GPGSV,1").kind, kKindSatellites);
}

TEST(ParseSentence, RmcxIsTheProgramsDecimalSentence) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPRMCX,120000,A,16.3725,48.2083,171.5,270.0,36.0");
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.fixStatus, 1);
  EXPECT_DOUBLE_EQ(f.x, 16.3725);
  EXPECT_DOUBLE_EQ(f.y, 48.2083);
  EXPECT_DOUBLE_EQ(f.z, 171.5);
  EXPECT_DOUBLE_EQ(f.course, 270.0);
  EXPECT_NEAR(f.speedKmh, 36.0, 1e-5);
  EXPECT_NEAR(f.speedMs, 10.0, 1e-5);
  // knots and mph follow from km/h, so that every speed unit sees the simulated speed
  EXPECT_NEAR(f.speedKnots, 36.0 / 1.852, 1e-4);
  EXPECT_NEAR(f.speedMph, 36.0 / 1.609344, 1e-4);
  EXPECT_EQ(f.utcTime.wHour, 0);      // time and date are not read
  EXPECT_EQ(rig.rx().MaxSpeed(), 0);  // and the maximum speed is the NMEA parser's

  // absent fields are 0
  rig.rx().ParseSentence("$GPRMCX,120000,A,1.5,2.5");
  f = rig.Fix();
  EXPECT_EQ(f.z, 0);
  EXPECT_EQ(f.speedKmh, 0);
  EXPECT_EQ(f.speedKnots, 0);
}

TEST(ParseSentence, MaxSpeedInTheSelectedUnit) {
  GpsReceiverSettings s;
  s.speedUnit = kUnitKnots;
  ReceiverRig rig(s);
  rig.rx().ParseSentence(kRmc);
  EXPECT_NEAR(rig.rx().MaxSpeed(), 22.4, 1e-5);
  s.speedUnit = kUnitKmh;
  rig.rx().SetSettings(s);
  rig.rx().ParseSentence("$GPRMC,123520,A,4807.038,N,01131.000,E,020.0,084.4,230394,003.1,W*6A");
  EXPECT_NEAR(rig.rx().MaxSpeed(), 20 * 1.852, 1e-4);  // 37 km/h exceeds 22.4
  EXPECT_EQ(rig.statistics, 2);
}

TEST(ParseSentence, GsaMarksUsedSatellitesAndDops) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPGSA,A,3,03,07,,34,35,99,,,,,,,3.6,2.0,3.0*3A");
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[3].used, 1);
  EXPECT_EQ(s.entries[7].used, 1);
  EXPECT_EQ(s.entries[34].used, 1);
  EXPECT_EQ(s.entries[0].used, 0);  // the empty slots are skipped
  EXPECT_FLOAT_EQ(s.pdop, 3.6f);
  EXPECT_FLOAT_EQ(s.hdop, 2.0f);
  EXPECT_FLOAT_EQ(s.vdop, 3.0f);
  EXPECT_TRUE(rig.rx().SatelliteDataChanged());
  rig.rx().ClearSatelliteDataChanged();
  // a short GSA keeps its slots and the earlier DOPs; negative numbers index nothing
  rig.rx().ParseSentence("$GPGSA,A,3,-1,05");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[5].used, 1);
  EXPECT_EQ(s.entries[3].used, 1);  // flags of unlisted PRNs are not cleared
  EXPECT_FLOAT_EQ(s.pdop, 3.6f);
  EXPECT_TRUE(rig.rx().SatelliteDataChanged());
}

TEST(ParseSentence, GsvRewritesEntriesByPrn) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPGSA,A,3,03,07");
  rig.rx().ClearSatelliteDataChanged();
  rig.rx().ParseSentence("$GPGSV,2,1,07,03,41,050,46,07,61,316,,08,35,315,45,11,36,148,45*73");
  rig.rx().ParseSentence("$GPGSV,2,2,07,13,38,213,46,40,27,068,43,19,72,076,50*77");
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.inViewCount, 7);
  EXPECT_EQ(s.entries[3].inView, 1);
  EXPECT_EQ(s.entries[3].used, 0);  // GSV rewrites the whole entry
  EXPECT_EQ(s.entries[3].prn, 3);
  EXPECT_FLOAT_EQ(s.entries[3].elevation, 41);
  EXPECT_FLOAT_EQ(s.entries[3].azimuth, 50);
  EXPECT_FLOAT_EQ(s.entries[3].snr, 46);
  EXPECT_FLOAT_EQ(s.entries[7].snr, 0);  // empty SNR
  EXPECT_EQ(s.entries[13].inView, 1);
  // PRN 40 (an SBAS satellite) has no GPS slot: it goes to the others, and the satellites after
  // it in the same sentence are still read
  EXPECT_EQ(s.entries[19].inView, 1);
  ASSERT_EQ(s.otherCount, 1);
  EXPECT_EQ(s.others[0].prn, 40);
  EXPECT_EQ(s.others[0].system, kSystemSbas);
  EXPECT_FLOAT_EQ(s.others[0].snr, 43);
  EXPECT_FALSE(rig.rx().SatelliteDataChanged());

  // message 1 of a new group clears every in-view flag first
  rig.rx().ParseSentence("$GPGSV,1,1,01,05,10,020,30*00");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[3].inView, 0);
  EXPECT_EQ(s.entries[13].inView, 0);
  EXPECT_EQ(s.entries[5].inView, 1);
  EXPECT_EQ(s.inViewCount, 1);
  EXPECT_EQ(s.otherCount, 0);  // and forgets what the GPS group listed beyond the slots

  // an incomplete block is not read; a short GSV keeps the count
  rig.rx().ParseSentence("$GPGSV,1,2,09,06,10,020");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[6].inView, 0);
  EXPECT_EQ(s.inViewCount, 9);
  rig.rx().ParseSentence("$GPGSV,1,2");
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 9);
  // a negative or empty satellite number is skipped (empty blocks pad some receivers' last
  // message): no phantom satellite 0
  rig.rx().ParseSentence("$GPGSV,1,2,05,-3,10,020,30,,,,,07,20,100,25");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.inViewCount, 5);
  EXPECT_EQ(s.entries[0].inView, 0);
  EXPECT_EQ(s.entries[7].inView, 1);
}

TEST(ParseSentence, UnknownLines) {
  ReceiverRig rig;
  rig.rx().ParseSentence(kRmc);
  GPS_CURRENT before = rig.Fix();
  struct Case {
    const char* line;
    bool isSentence;
  } cases[] = {
      {"$PSRFEPE,074150.799,V,,,,,*23", true},
      {"$PGRMC,A,218.8,100,6378137.000,298.257223563,0.0,0.0,0.0,A,3,1,1,4,30", true},  // proprietary
      {"$GPGLL,4916.45,N,12311.12,W,225444,A", true},
      {"$gpRMC,123519,A,4807.038,N,01131.000,E", true},
      {"$GP", true},
      {"GPRMC,123519,V", false},
      {"", false},
  };
  for (const Case& c : cases) {
    ParseResult r = rig.rx().ParseSentence(c.line);
    EXPECT_EQ(r.kind, kKindNone) << c.line;
    EXPECT_EQ(r.isSentence, c.isSentence) << c.line;
  }
  GPS_CURRENT f = rig.Fix();
  EXPECT_EQ(f.x, before.x);
  EXPECT_EQ(f.fixStatus, 1);
}

// Today's receivers send their position sentences from the GN, GL, GA or GB talker only.
TEST(ParseSentence, PositionSentencesOfEveryTalker) {
  ReceiverRig rig;
  EXPECT_EQ(rig.rx().ParseSentence("$GNRMC,081411.000,A,5541.1955,N,03737.2872,E,0.60,301.29,260514,,,A*74").kind,
            kKindRmc);
  EXPECT_NEAR(rig.Fix().y, 55 + 41.1955 / 60, 1e-9);
  EXPECT_EQ(rig.Fix().utcTime.wYear, 2014);
  for (const char* talker : {"GN", "GL", "GA", "GB", "BD", "GQ", "GI"}) {
    std::string gga = std::string("$") + talker + "GGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A";
    EXPECT_EQ(rig.rx().ParseSentence(gga).kind, kKindGga) << talker;
  }
  EXPECT_EQ(rig.rx().ParseSentence("$GPRMCX,1,A,1,2").kind, kKindRmc);
  EXPECT_DOUBLE_EQ(rig.Fix().x, 1);
  // only GP writes the decimal sentence: GNRMCX is an ordinary RMC by prefix
  EXPECT_EQ(rig.rx().ParseSentence("$GNRMCX,1,A,3,4,5,6,7").kind, kKindRmc);
  EXPECT_EQ(rig.Fix().x, 0);

  // the hidden option restricts the receiver to the GP talker
  GpsReceiverSettings gpOnly;
  gpOnly.acceptOtherTalkers = false;
  ReceiverRig old(gpOnly);
  old.rx().ParseSentence(kRmc);
  for (const char* line : {"$GNRMC,081411.000,A,5541.1955,N,03737.2872,E,0.60,301.29,260514,,,A*74",
                           "$GNGGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A",
                           "$GNGSA,A,3,03,19,,,,,,,,,,,2.75,2.56,1.00", "$GLGSV,1,1,01,70,76,297,23"})
    EXPECT_EQ(old.rx().ParseSentence(line).kind, kKindNone) << line;
  EXPECT_NEAR(old.Fix().y, 48.1173, 1e-6);
  EXPECT_EQ(old.rx().Satellites().entries[19].used, 0);
  EXPECT_EQ(old.rx().Satellites().otherCount, 0);
}

// GSA: GPS slots are marked only for GPS satellites. With the NMEA 4.1 system ID (field 18) the
// ID tells the system; without it the talker does, and GN numbers tell it by their range.
TEST(ParseSentence, GsaMarksGpsSlotsOnlyForGpsSatellites) {
  struct Case {
    const char* gsa;
    bool marksGps5;
  } cases[] = {
      {"$GNGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4,1", true},   // system 1: GPS
      {"$GNGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4,3", false},  // system 3: Galileo E05
      {"$GNGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4,4", false},  // system 4: BeiDou C05
      {"$GNGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4", true},     // GN of NMEA 4.0: 1-32 are GPS
      {"$GPGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4", true},
      {"$GPGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4,3.3", true},  // a receiver's own figure is no system ID
      {"$GAGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4", false},
      {"$BDGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4", false},
      {"$GLGSA,A,3,05,,,,,,,,,,,,1.7,1.0,1.4", false},
  };
  for (const Case& c : cases) {
    ReceiverRig rig;
    EXPECT_EQ(rig.rx().ParseSentence(c.gsa).kind, kKindSatellites) << c.gsa;
    GPS_SATELLITES s = rig.rx().Satellites();
    EXPECT_EQ(s.entries[5].used, c.marksGps5 ? 1 : 0) << c.gsa;
    EXPECT_FLOAT_EQ(s.pdop, 1.7f) << c.gsa;  // the DOPs are the solution's, whichever system
    EXPECT_FLOAT_EQ(s.vdop, 1.4f) << c.gsa;
  }
}

// GSV of other systems never overwrite the GPS slots: their satellites are listed among the
// others with their system, and a group's first message clears only what that talker listed.
TEST(ParseSentence, GsvOfOtherSystemsKeepTheirOwnList) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPGSV,1,1,02,05,10,020,30,19,60,100,41");
  rig.rx().ParseSentence("$GLGSV,1,1,02,70,76,297,23,05,33,233,24");    // GLONASS numbers 65-96
  rig.rx().ParseSentence("$GAGSV,1,1,02,05,40,156,22,19,24,325,14,7");  // Galileo E1 (signal 7)
  rig.rx().ParseSentence("$GBGSV,1,1,01,05,50,010,35");
  rig.rx().ParseSentence("$GNGSA,A,3,05,19,,,,,,,,,,,1.7,1.0,1.4,3");  // Galileo 5 and 19 used
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.inViewCount, 2);  // the GPS group's count
  EXPECT_EQ(s.entries[5].inView, 1);
  EXPECT_FLOAT_EQ(s.entries[5].elevation, 10);
  EXPECT_FLOAT_EQ(s.entries[5].snr, 30);
  EXPECT_EQ(s.entries[5].used, 0);
  EXPECT_EQ(s.entries[19].system, kSystemGps);
  struct Other {
    uint8_t system;
    int prn;
    float elevation;
    uint8_t used;
  } expected[] = {{kSystemGlonass, 70, 76, 0},
                  {kSystemGlonass, 5, 33, 0},
                  {kSystemGalileo, 5, 40, 1},
                  {kSystemGalileo, 19, 24, 1},
                  {kSystemBeidou, 5, 50, 0}};
  ASSERT_EQ(s.otherCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.others[i].system, expected[i].system) << i;
    EXPECT_EQ(s.others[i].prn, expected[i].prn) << i;
    EXPECT_FLOAT_EQ(s.others[i].elevation, expected[i].elevation) << i;
    EXPECT_EQ(s.others[i].used, expected[i].used) << i;
    EXPECT_EQ(s.others[i].inView, 1) << i;
  }

  // the next GLONASS group replaces the GLONASS satellites and leaves the rest
  rig.rx().ParseSentence("$GLGSV,1,1,01,80,78,285,24");
  s = rig.rx().Satellites();
  ASSERT_EQ(s.otherCount, 4);
  EXPECT_EQ(s.others[0].system, kSystemGalileo);
  EXPECT_EQ(s.others[3].prn, 80);
  EXPECT_EQ(s.entries[5].inView, 1);
  // and the next GPS group leaves the others alone
  rig.rx().ParseSentence("$GPGSV,1,1,01,07,10,020,30");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.otherCount, 4);
  EXPECT_EQ(s.entries[5].inView, 0);

  // a GN group of NMEA 4.0 numbers its GLONASS satellites 65-96
  ReceiverRig gn;
  gn.rx().ParseSentence("$GNGSV,1,1,02,05,10,020,30,70,76,297,23");
  s = gn.rx().Satellites();
  EXPECT_EQ(s.entries[5].inView, 1);
  ASSERT_EQ(s.otherCount, 1);
  EXPECT_EQ(s.others[0].system, kSystemGlonass);
}

// A dual-band receiver (NMEA 4.1) sends one GSV group per signal: the second band's group
// neither clears the first one's satellites nor rewrites their signal strength.
TEST(ParseSentence, GsvOfASecondSignalIsNotRead) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPGSV,1,1,02,05,10,020,30,19,60,100,41,1");  // L1 C/A
  rig.rx().ParseSentence("$GPGSV,1,1,01,05,10,020,22,8");               // L5
  GPS_SATELLITES s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[19].inView, 1);
  EXPECT_FLOAT_EQ(s.entries[5].snr, 30);
  EXPECT_EQ(s.inViewCount, 2);
  rig.rx().ParseSentence("$GPGSV,1,1,01,07,11,021,31,1");  // the next L1 group is read
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[19].inView, 0);
  EXPECT_EQ(s.entries[7].inView, 1);
  // a new stream forgets which signal came first
  rig.rx().ResetStream();
  rig.rx().ParseSentence("$GPGSV,1,1,01,09,10,020,22,8");
  EXPECT_EQ(rig.rx().Satellites().entries[9].inView, 1);
}

TEST(ParseSentence, FixCopiesCarryTheTablesFiguresAsValues) {
  ReceiverRig rig;
  rig.rx().ParseSentence(kGga);
  rig.rx().ParseSentence("$GPGSA,A,3,03,07,,,,,,,,,,,3.6,2.0,3.0");
  rig.rx().ParseSentence("$GPGSV,1,1,02,03,41,050,46,07,61,316,40");
  GPS_CURRENT copy = rig.Fix();
  EXPECT_EQ(copy.satellites.usedCount, 8);
  EXPECT_EQ(copy.satellites.inViewCount, 2);
  EXPECT_FLOAT_EQ(copy.satellites.pdop, 3.6f);
  EXPECT_FLOAT_EQ(copy.satellites.hdop, 2.0f);
  EXPECT_FLOAT_EQ(copy.satellites.vdop, 3.0f);
  // the live table moves on; the copy keeps the figures of its time
  rig.rx().ParseSentence("$GPGSA,A,3,03,,,,,,,,,,,,9.9,8.8,7.7");
  rig.rx().ParseSentence("$GPGGA,123520,4807.038,N,01131.000,E,1,04,0.9,545.4,M,46.9,M,,");
  EXPECT_EQ(copy.satellites.usedCount, 8);
  EXPECT_FLOAT_EQ(copy.satellites.pdop, 3.6f);
  EXPECT_EQ(rig.Fix().satellites.usedCount, 4);
  EXPECT_FLOAT_EQ(rig.Fix().satellites.pdop, 9.9f);
  // changes through Update reach the record's figures too
  rig.rx().Update([](GPS_CURRENT&, GPS_SATELLITES& t) { t.inViewCount = 12; });
  EXPECT_EQ(rig.Fix().satellites.inViewCount, 12);
}

TEST(ParseSentence, TimeFractionsAreFractionsOfASecond) {
  ReceiverRig rig;
  rig.rx().ParseSentence("$GPRMC,000344.77,A,4808.9992,N,01131.000,E,0.0,0.0,230394");
  EXPECT_EQ(rig.Fix().utcTime.wMilliseconds, 770);
  rig.rx().ParseSentence("$GPGGA,000345.5,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  EXPECT_EQ(rig.Fix().utcTime.wMilliseconds, 500);
  EXPECT_EQ(rig.Fix().localTime.wMilliseconds, 500);
  rig.rx().ParseSentence("$GPGGA,000346.003,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  EXPECT_EQ(rig.Fix().utcTime.wMilliseconds, 3);
  EXPECT_EQ(rig.Fix().utcTime.wSecond, 46);
}

}  // namespace
}  // namespace norvane::test
