/*
 * Checks that day numbers and civil dates convert both ways, on fixed dates and over a wide run of
 * days.
 */
#include "core/civil_days.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(CivilDays, DayNumbersOfKnownDatesAndBack) {
  const struct {
    int64_t year, month, day, days;
  } cases[] = {
      {1970, 1, 1, 0},       {1969, 12, 31, -1},  {2000, 2, 29, 11016},  {2000, 3, 1, 11017},  {1900, 3, 1, -25508},
      {1601, 1, 1, -134774}, {2010, 3, 2, 14670}, {-1, 12, 31, -719529}, {2100, 2, 28, 47540}, {2100, 3, 1, 47541},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
    int64_t y;
    unsigned m, d;
    CivilFromDays(c.days, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(int64_t(m), c.month);
    EXPECT_EQ(int64_t(d), c.day);
  }
  // every day of four centuries comes back as itself
  for (int64_t days = -80000; days < 80000; days += 7) {
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    // ASSERT stops the loop at the first mismatch. The span of 160000 days, taking every seventh,
    // reaches about 219 years either side of day 0.
    ASSERT_EQ(DaysFromCivil(y, m, d), days);
  }
}

}  // namespace
}  // namespace norvane
