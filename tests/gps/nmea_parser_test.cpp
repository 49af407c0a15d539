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
  EXPECT_EQ(s.entries[19].inView, 0);  // PRN 40 ended the loop of its sentence
  EXPECT_FALSE(rig.rx().SatelliteDataChanged());

  // message 1 of a new group clears every in-view flag first
  rig.rx().ParseSentence("$GPGSV,1,1,01,05,10,020,30*00");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[3].inView, 0);
  EXPECT_EQ(s.entries[13].inView, 0);
  EXPECT_EQ(s.entries[5].inView, 1);
  EXPECT_EQ(s.inViewCount, 1);

  // an incomplete block is not read; a short GSV keeps the count
  rig.rx().ParseSentence("$GPGSV,1,2,09,06,10,020");
  s = rig.rx().Satellites();
  EXPECT_EQ(s.entries[6].inView, 0);
  EXPECT_EQ(s.inViewCount, 9);
  rig.rx().ParseSentence("$GPGSV,1,2");
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 9);
  rig.rx().ParseSentence("$GPGSV,1,2,05,-3,10,020,30");  // a negative PRN ends the loop too
  EXPECT_EQ(rig.rx().Satellites().inViewCount, 5);
}

TEST(ParseSentence, UnknownLinesAndOtherTalkers) {
  ReceiverRig rig;
  rig.rx().ParseSentence(kRmc);
  GPS_CURRENT before = rig.Fix();
  struct Case {
    const char* line;
    bool isSentence;
  } cases[] = {
      {"$GNRMC,081411.000,A,5541.1955,N,03737.2872,E,0.60,301.29,260514,,,A*74", true},
      {"$GNGGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A", true},
      {"$PSRFEPE,074150.799,V,,,,,*23", true},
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

TEST(ParseSentence, HiddenOptionAcceptsTodaysTalkers) {
  GpsReceiverSettings s;
  s.acceptOtherTalkers = true;
  ReceiverRig rig(s);
  EXPECT_EQ(rig.rx().ParseSentence("$GNRMC,081411.000,A,5541.1955,N,03737.2872,E,0.60,301.29,260514,,,A*74").kind,
            kKindRmc);
  EXPECT_NEAR(rig.Fix().y, 55 + 41.1955 / 60, 1e-9);
  for (const char* talker : {"GN", "GL", "GA", "BD"}) {
    std::string gga = std::string("$") + talker + "GGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A";
    EXPECT_EQ(rig.rx().ParseSentence(gga).kind, kKindGga) << talker;
  }
  EXPECT_EQ(rig.rx().ParseSentence("$GNGSA,A,3,03,19,27,13,88,,,,,,,,2.75,2.56,1.00*10").kind, kKindSatellites);
  EXPECT_EQ(rig.rx().Satellites().entries[19].used, 1);
  // GPS satellites keep their entries: BeiDou numbers would overwrite them
  rig.rx().ParseSentence("$GPGSV,1,1,01,05,10,020,30*00");
  EXPECT_EQ(rig.rx().ParseSentence("$BDGSV,2,1,07,01,00,000,45,02,01,090,35*6A").kind, kKindNone);
  EXPECT_EQ(rig.rx().ParseSentence("$BDGSA,A,1,01,02*23").kind, kKindNone);
  GPS_SATELLITES sats = rig.rx().Satellites();
  EXPECT_EQ(sats.entries[5].inView, 1);
  EXPECT_EQ(sats.entries[1].inView, 0);
  EXPECT_EQ(rig.rx().ParseSentence("$GPRMCX,1,A,1,2").kind, kKindRmc);
  EXPECT_DOUBLE_EQ(rig.Fix().x, 1);
  // only GP writes the decimal sentence: GNRMCX is an ordinary RMC by prefix
  EXPECT_EQ(rig.rx().ParseSentence("$GNRMCX,1,A,3,4,5,6,7").kind, kKindRmc);
  EXPECT_EQ(rig.Fix().x, 0);
}

}  // namespace
}  // namespace norvane::test
