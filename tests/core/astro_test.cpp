/*
 * Checks the angle and time helpers that the moon code builds on: two angle normalisers with their
 * boundary and non-finite cases, a tick counter for calendar times, and the day count that the
 * moon position starts from.
 */
#include "core/astro.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/moon.h"
#include "support/calendar_time.h"

namespace norvane {
namespace {

TEST(AstroAngles, NormaliseToPi) {
  using astro::kFullTurn;
  using astro::kPi;
  struct Case {
    double angle, expected;
  };
  // The range is half-open, (-pi, pi], so -pi comes out as pi. For 1e9 the reference is
  // std::remainder itself rather than a hand-worked value.
  const Case cases[] = {{0, 0},
                        {kPi, kPi},   // pi stays
                        {-kPi, kPi},  // minus pi becomes pi
                        {1.5 * kPi, -0.5 * kPi},
                        {-1.5 * kPi, 0.5 * kPi},
                        {10 * kFullTurn + 1, 1},
                        {-10 * kFullTurn - 1, -1},
                        {1e9, std::remainder(1e9, kFullTurn)}};
  for (const Case& c : cases) EXPECT_NEAR(NormaliseAngleToPi(c.angle), c.expected, 1e-6) << c.angle;
  EXPECT_TRUE(std::isnan(NormaliseAngleToPi(INFINITY)));
  EXPECT_TRUE(std::isnan(NormaliseAngleToPi(NAN)));
}

TEST(AstroAngles, NormaliseToTurn) {
  using astro::kFullTurn;
  struct Case {
    double angle, expected;
  };
  // The range is [0, 2pi): a full turn gives 0, and 7 rad comes back as about 0.717 rad.
  const Case cases[] = {
      {0, 0}, {kFullTurn, 0}, {-0.5, kFullTurn - 0.5}, {7, 7 - kFullTurn}, {-3 * kFullTurn - 1, kFullTurn - 1}};
  for (const Case& c : cases) EXPECT_NEAR(NormaliseAngleToTurn(c.angle), c.expected, 1e-9) << c.angle;
  EXPECT_TRUE(std::isnan(NormaliseAngleToTurn(-INFINITY)));
}

TEST(CalendarTimeTicks, CountsCalendarDaysWithoutATimeZone) {
  // 100-nanosecond intervals since 1601, the Windows file time of 2000-01-01 00:00
  EXPECT_EQ(CalendarTimeTicks(test::CalendarTime(2000, 1, 1)), 125911584000000000);
  EXPECT_EQ(CalendarTimeTicks(test::CalendarTime(1601, 1, 1)), 0);
  // One millisecond is 10000 ticks. The checks below show a leap day counted in a year divisible
  // by 4, and none in a century year not divisible by 400.
  EXPECT_EQ(
      CalendarTimeTicks(test::CalendarTime(2000, 1, 1, 0, 0, 0, 1)) - CalendarTimeTicks(test::CalendarTime(2000, 1, 1)),
      10000);
  constexpr int64_t kDay = 864000000000;
  EXPECT_EQ(CalendarTimeTicks(test::CalendarTime(2024, 3, 1)) - CalendarTimeTicks(test::CalendarTime(2024, 2, 28)),
            2 * kDay);
  EXPECT_EQ(CalendarTimeTicks(test::CalendarTime(2100, 3, 1)) - CalendarTimeTicks(test::CalendarTime(2100, 2, 28)),
            kDay);
  EXPECT_EQ(CalendarTimeTicks(test::CalendarTime(2025, 1, 1)) -
                CalendarTimeTicks(test::CalendarTime(2024, 12, 31, 23, 59, 59)),
            10000000);
}

TEST(MoonDays, WholeHoursSinceNoonUtcOfTheFirstOfJanuary2000) {
  EXPECT_EQ(MoonDays(test::CalendarTime(2000, 1, 1, 12), 0), 0.0);
  EXPECT_EQ(MoonDays(test::CalendarTime(2000, 1, 1), 0), -0.5);                  // midnight is half a day before
  EXPECT_EQ(MoonDays(test::CalendarTime(2000, 1, 2, 12, 59, 59, 999), 0), 1.0);  // minutes and seconds are dropped
  EXPECT_EQ(MoonDays(test::CalendarTime(2000, 1, 3, 0, 30), 1), 2.5);            // tomorrow
  EXPECT_EQ(MoonDays(test::CalendarTime(1999, 12, 31, 12), 0), -1.0);
  // 24 * 365 + 6 = 8766 days to the same date at noon, and 06:00 lies a quarter day before noon,
  // which gives 8765.75.
  EXPECT_EQ(MoonDays(test::CalendarTime(2024, 1, 1, 6), 0), 8765.75);  // 24 years with 6 leap days
}

}  // namespace
}  // namespace norvane
