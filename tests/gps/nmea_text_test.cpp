#include "gps/nmea_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {
namespace {

using Lines = std::vector<std::string_view>;

TEST(SplitLines, CrLfLinesEmptyLineAndBareLineFeeds) {
  EXPECT_EQ(SplitLines("$A,1\r\n$B,2\r\n"), (Lines{"$A,1", "$B,2"}));
  // an empty line ends the splitting
  EXPECT_EQ(SplitLines("$A\r\n\r\n$B\r\n"), (Lines{"$A"}));
  // with bare line feeds the block is one sentence
  EXPECT_EQ(SplitLines("$A,1\n$B,2\n"), (Lines{"$A,1\n$B,2\n"}));
  // the byte after a carriage return is skipped unseen, even when it is no line feed
  EXPECT_EQ(SplitLines("$A\rX$B\r"), (Lines{"$A", "$B"}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(SplitFields, KeepsEmptyFieldsAndChecksum) {
  EXPECT_EQ(SplitFields("$GPGGA,,1,,*47"), (Lines{"$GPGGA", "", "1", "", "*47"}));
  EXPECT_EQ(SplitFields("$X"), (Lines{"$X"}));
  EXPECT_EQ(SplitFields("$X,"), (Lines{"$X", ""}));
}

TEST(NmeaNumbers, StopAtTheAsteriskLikeAtoiAndAtof) {
  EXPECT_EQ(NmeaInt("45*6A"), 45);
  EXPECT_EQ(NmeaInt("*6A"), 0);
  EXPECT_EQ(NmeaInt(" -12x"), -12);
  EXPECT_EQ(NmeaInt(""), 0);
  EXPECT_EQ(NmeaInt("99999999999999999999"), INT32_MAX);  // saturates, no overflow
  EXPECT_DOUBLE_EQ(NmeaDouble("003.1*6A"), 3.1);
  EXPECT_DOUBLE_EQ(NmeaDouble(""), 0);
  EXPECT_EQ(NmeaFloat("1e300"), INFINITY);
}

TEST(ParseNmeaAngle, DegreesAndMinutes) {
  struct Case {
    const char* text;
    double degrees;
  } cases[] = {
      {"4807.038", 48 + 7.038 / 60},
      {"01131.000", 11 + 31.0 / 60},
      {"3854.5087", 38 + 54.5087 / 60},
      {"0000.0000", 0},
      {"", 0},            // no decimal point
      {"4807", 0},        // no decimal point
      {"7.5", 7.5 / 60},  // the point too close to the start: all minutes
      {".5", 0.5 / 60},
      {"12.", 12.0 / 60},
  };
  for (const Case& c : cases) EXPECT_NEAR(ParseNmeaAngle(c.text), c.degrees, 1e-9) << c.text;
  EXPECT_EQ(ParseNmeaAngleMilliarcseconds("4807.038"), 48 * 3600000LL + 7038 * 60);
}

TEST(ApplyUtcBias, WrapsMinutesAndHoursButNotTheDate) {
  SYSTEMTIME utc{2024, 1, 0, 1, 0, 30, 5, 7};
  SYSTEMTIME local = ApplyUtcBias(utc, -60);  // one hour east of Greenwich
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 30);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(local.wSecond, 5);
  local = ApplyUtcBias(utc, 60);  // 00:30 UTC is 23:30 the day before, the day stays
  EXPECT_EQ(local.wHour, 23);
  EXPECT_EQ(local.wDay, 1);
  utc.wHour = 23;
  local = ApplyUtcBias(utc, -90);
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 0);
  local = ApplyUtcBias(utc, 330);
  EXPECT_EQ(local.wHour, 18);
  EXPECT_EQ(local.wMinute, 0);
}

}  // namespace
}  // namespace norvane
