#include "core/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/astro.h"
#include "support/calendar_time.h"

namespace norvane {
namespace {

SYSTEMTIME LocalDate(int year, int month, int day, int hour = 12) {
  return test::CalendarTime(year, month, day, hour);
}

int MinutesOfDay(const SYSTEMTIME& t) {
  return t.wHour * 60 + t.wMinute;
}

// Difference of two times of day in minutes, across midnight (00:03 and 23:59 are 4 apart).
int ClockDifference(int a, int b) {
  int d = std::abs(a - b) % 1440;
  return std::min(d, 1440 - d);
}

TEST(SunDayNumber, IsZeroAtNoonOfTheFirstOfJanuary2000AndCountsCalendarDays) {
  EXPECT_EQ(SunDayNumber(2000, 1, 1), 0.0);
  EXPECT_EQ(SunDayNumber(1999, 12, 31), -1.0);
  // every day of the century counts one on from the last, leap days included
  const int64_t epoch = CalendarTimeTicks(LocalDate(2000, 1, 1));
  constexpr int64_t kTicksPerDay = 864000000000;
  for (int year = 2000; year < 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 15, 28}) {
        const double expected =
            static_cast<double>((CalendarTimeTicks(LocalDate(year, month, day)) - epoch) / kTicksPerDay);
        ASSERT_EQ(SunDayNumber(year, month, day), expected) << year << "-" << month << "-" << day;
      }
    }
  }
  EXPECT_EQ(SunDayNumber(2000, 3, 1) - SunDayNumber(2000, 2, 28), 2.0);
  EXPECT_EQ(SunDayNumber(2023, 3, 1) - SunDayNumber(2023, 2, 28), 1.0);
}

// Published sunrise and sunset in local civil time, from the NOAA Solar Calculator
// (gml.noaa.gov/grad/solcalc), 2024, at equinoxes and solstices. 22 September falls in the two
// days a year when the equation of time comes out a whole day off; the times still read right.
TEST(Sun, AgreesWithPublishedTimes) {
  struct Case {
    const char* place;
    double latitude, longitude;
    int year, month, day;
    int utcMinusLocal;  // minutes
    int riseH, riseM, setH, setM;
  };
  // the times are truncated to whole minutes, and the horizon rule is simplified: up to three
  // minutes apart is what the formula gives
  constexpr int kTolerance = 4;
  const Case cases[] = {
      {"London", 51.5074, -0.1278, 2024, 3, 20, 0, 6, 2, 18, 14},
      {"London", 51.5074, -0.1278, 2024, 6, 21, -60, 4, 43, 21, 21},
      {"London", 51.5074, -0.1278, 2024, 9, 22, -60, 6, 47, 18, 58},
      {"London", 51.5074, -0.1278, 2024, 12, 21, 0, 8, 4, 15, 54},
      {"New York", 40.7128, -74.0060, 2024, 3, 19, 240, 7, 0, 19, 8},
      {"New York", 40.7128, -74.0060, 2024, 6, 20, 240, 5, 25, 20, 31},
      {"New York", 40.7128, -74.0060, 2024, 9, 22, 240, 6, 44, 18, 52},
      {"New York", 40.7128, -74.0060, 2024, 12, 21, 300, 7, 17, 16, 32},
      {"Sydney", -33.8688, 151.2093, 2024, 6, 20, -600, 7, 0, 16, 54},
      {"Sydney", -33.8688, 151.2093, 2024, 12, 21, -660, 5, 41, 20, 6},
      {"Quito", -0.1807, -78.4678, 2024, 3, 20, 300, 6, 18, 18, 24},
      {"Singapore", 1.3521, 103.8198, 2024, 3, 20, -480, 7, 9, 19, 15},
      {"Berlin", 52.52, 13.405, 2024, 9, 22, -120, 6, 53, 19, 4},
      {"Delhi", 28.6139, 77.2090, 2024, 3, 20, -330, 6, 25, 18, 33},  // a half-hour zone
      // sunset just after midnight: the time comes round to 00:0x
      {"Reykjavik", 64.1466, -21.9426, 2024, 6, 20, 0, 2, 55, 0, 4},
      {"Reykjavik", 64.1466, -21.9426, 2024, 12, 21, 0, 11, 23, 15, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year << "-" << c.month << "-" << c.day);
    SunRecord sun;
    ASSERT_TRUE(ComputeSun(c.longitude, c.latitude, sun, LocalDate(c.year, c.month, c.day), c.utcMinusLocal));
    EXPECT_EQ(sun.day, SunDay::kRiseAndSet);
    EXPECT_LE(ClockDifference(MinutesOfDay(sun.sunrise), c.riseH * 60 + c.riseM), kTolerance);
    EXPECT_LE(ClockDifference(MinutesOfDay(sun.sunset), c.setH * 60 + c.setM), kTolerance);
    EXPECT_LT(sun.sunrise.wHour, 24);
    EXPECT_LT(sun.sunset.wHour, 24);
    EXPECT_LT(sun.sunrise.wMinute, 60);
    EXPECT_LT(sun.sunset.wMinute, 60);
  }
}

// Polar day and night: the flag tells, and both times hold the moment the sun comes closest to
// the horizon (solar midnight in polar day, solar noon in polar night).
TEST(Sun, PolarDayAndNight) {
  struct Case {
    const char* place;
    double latitude, longitude;
    int month, day;
    int utcMinusLocal;
    SunDay kind;
    int expectedH, expectedM;  // solar midnight or noon, local time
  };
  const Case cases[] = {
      // Tromso: solar noon 14:00 - 18.9553 / 15 h + 1.6 min (June) or - 1.6 min (December)
      {"Tromso", 69.6492, 18.9553, 6, 21, -120, SunDay::kMidnightSun, 0, 45},
      {"Tromso", 69.6492, 18.9553, 12, 21, -60, SunDay::kPolarNight, 11, 42},
      // McMurdo Station keeps New Zealand time
      {"McMurdo", -77.8463, 166.6681, 12, 21, -780, SunDay::kMidnightSun, 1, 52},
      {"McMurdo", -77.8463, 166.6681, 6, 21, -720, SunDay::kPolarNight, 12, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.month << "-" << c.day);
    SunRecord sun;
    ASSERT_TRUE(ComputeSun(c.longitude, c.latitude, sun, LocalDate(2024, c.month, c.day), c.utcMinusLocal));
    EXPECT_EQ(sun.day, c.kind);
    EXPECT_LE(ClockDifference(MinutesOfDay(sun.sunrise), MinutesOfDay(sun.sunset)), 1);
    EXPECT_LE(ClockDifference(MinutesOfDay(sun.sunrise), c.expectedH * 60 + c.expectedM), 3);
    EXPECT_LT(sun.sunrise.wHour, 24);
    EXPECT_LT(sun.sunset.wHour, 24);
  }
  // the same places at an equinox rise and set
  SunRecord sun;
  ASSERT_TRUE(ComputeSun(18.9553, 69.6492, sun, LocalDate(2024, 3, 20), -60));
  EXPECT_EQ(sun.day, SunDay::kRiseAndSet);
}

// A clock that runs far ahead of the place's sun (here UTC in New Zealand) puts the sunrise
// before midnight: it comes round to the evening before instead of below zero.
TEST(Sun, TimesOutsideTheDayComeRoundIntoIt) {
  SunRecord local, utc;
  ASSERT_TRUE(ComputeSun(174.7762, -41.2865, local, LocalDate(2024, 3, 20), -780));
  ASSERT_TRUE(ComputeSun(174.7762, -41.2865, utc, LocalDate(2024, 3, 20), 0));
  EXPECT_LE(ClockDifference(MinutesOfDay(local.sunrise), 7 * 60 + 23), 4);  // NOAA: 07:23 NZDT
  EXPECT_LE(ClockDifference(MinutesOfDay(utc.sunrise), 18 * 60 + 23), 4);   // 18:23 UTC the day before
  EXPECT_LE(ClockDifference(MinutesOfDay(utc.sunset), 6 * 60 + 32), 4);     // 06:32 UTC
  EXPECT_LE(ClockDifference(MinutesOfDay(utc.sunrise) + 13 * 60, MinutesOfDay(local.sunrise)), 1);
  EXPECT_EQ(utc.sunrise.wHour, 18);
  // absurd biases still give times of day
  ASSERT_TRUE(ComputeSun(0, 45, utc, LocalDate(2024, 3, 20), 1000000));
  EXPECT_LT(utc.sunrise.wHour, 24);
  EXPECT_LT(utc.sunset.wHour, 24);
}

TEST(Sun, NonFiniteCoordinatesAreRefused) {
  SunRecord sun;
  sun.sunrise.wHour = 7;
  EXPECT_FALSE(ComputeSun(NAN, 45, sun, LocalDate(2024, 3, 20), 0));
  EXPECT_FALSE(ComputeSun(10, INFINITY, sun, LocalDate(2024, 3, 20), 0));
  EXPECT_EQ(sun.sunrise.wHour, 7);
}

}  // namespace
}  // namespace norvane
