#include "core/moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro.h"
#include "support/calendar_time.h"

namespace norvane {
namespace {

TEST(MoonPhase, ClassifiesTheElongation) {
  using astro::kHalfPi;
  using astro::kPi;
  struct Case {
    double elongation;
    unsigned id;
  };
  const Case cases[] = {
      {0, 901},
      {0.2299, 901},
      {-0.2299, 901},
      {0.2300, 906},
      {-0.2300, 907},
      {kPi, 902},
      {-kPi + 0.1, 902},
      {kPi - 0.2299, 902},
      {kPi - 0.2300, 905},
      {kHalfPi, 903},
      {kHalfPi + 0.2299, 903},
      {kHalfPi - 0.2299, 903},
      {kHalfPi + 0.23, 905},
      {-kHalfPi, 904},
      {-kHalfPi - 0.2299, 904},
      {-kHalfPi + 0.23, 907},
      {-kHalfPi - 0.23, 908},
      {1.0, 906},
      {2.0, 905},
      {-1.0, 907},
      {-2.0, 908},
  };
  for (const Case& c : cases) EXPECT_EQ(MoonPhaseId(c.elongation), c.id) << c.elongation;
}

// Moon phases of 2024 and of the eclipses of 2000, 2024 and 2025, at their UTC moments. The
// phase name comes from the string table.
TEST(Moon, KnownPhases) {
  TextTable texts;
  struct Case {
    SYSTEMTIME when;
    unsigned id;
    const char* name;
    float minIllumination, maxIllumination;
  };
  const Case cases[] = {
      {test::CalendarTime(2000, 1, 21, 4, 44), 902, "Full Moon", 98, 100},  // total lunar eclipse
      {test::CalendarTime(2024, 1, 11, 11, 57), 901, "New Moon", 0.5, 2},
      {test::CalendarTime(2024, 1, 18, 3, 53), 903, "1rst Quartet", 40, 60},
      {test::CalendarTime(2024, 1, 25, 17, 54), 902, "Full Moon", 98, 100},
      {test::CalendarTime(2024, 2, 2, 23, 18), 904, "Last Quartet", 40, 60},
      {test::CalendarTime(2024, 4, 8, 18, 21), 901, "New Moon", 0.5, 2},  // total solar eclipse
      {test::CalendarTime(2024, 4, 12, 12, 0), 906, "Waxing Crescent", 5, 35},
      {test::CalendarTime(2024, 4, 20, 12, 0), 905, "Waxing and Gibbus", 60, 98},
      {test::CalendarTime(2024, 4, 28, 12, 0), 908, "Waning and Gibbus", 60, 98},
      {test::CalendarTime(2024, 5, 5, 12, 0), 907, "Waning Crescent", 5, 35},
      {test::CalendarTime(2025, 3, 14, 6, 55), 902, "Full Moon", 98, 100},  // total lunar eclipse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.when.wYear << "-" << c.when.wMonth << "-" << c.when.wDay);
    const MoonRecord moon = ComputeMoon(c.when, 0, texts);
    EXPECT_EQ(moon.phaseId, c.id);
    EXPECT_EQ(moon.phaseName, c.name);
    EXPECT_GE(moon.illumination, c.minIllumination);
    EXPECT_LE(moon.illumination, c.maxIllumination);
    EXPECT_GT(moon.moonLongitude, -astro::kPi);
    EXPECT_LE(moon.moonLongitude, astro::kPi);
    EXPECT_GT(moon.sunLongitude, -astro::kPi);
    EXPECT_LE(moon.sunLongitude, astro::kPi);
  }
}

TEST(Moon, IlluminationRunsFromHalfAPercentToAHundred) {
  TextTable texts;
  // search a synodic month around the new moon of 8 April 2024 hour by hour
  float lowest = 1000, highest = -1;
  for (int hour = -24 * 3; hour < 24 * 30; ++hour) {
    const double t = MoonDays(test::CalendarTime(2024, 4, 8, 0, 0), 0) + hour / 24.0;
    const MoonRecord moon = MoonAtDays(t, texts);
    lowest = std::min(lowest, moon.illumination);
    highest = std::max(highest, moon.illumination);
  }
  EXPECT_GE(lowest, 0.5f);  // the half is always added
  EXPECT_LT(lowest, 0.52f);
  EXPECT_EQ(highest, 100.0f);  // capped
}

// New and full moons (UTC) from Meeus' phase series (Astronomical Algorithms, chapter 49, to
// the minute): the elongation there is 0 or pi. The days count from noon UTC like the series;
// counted from midnight, or from a local time, the moon ran half a day and the zone offset
// early (0.11 rad and more).
TEST(Moon, ElongationAtMeeusNewAndFullMoons) {
  TextTable texts;
  struct Case {
    SYSTEMTIME utc;
    double elongation;
  };
  const Case cases[] = {
      {test::CalendarTime(1999, 1, 2, 2, 51), astro::kPi},   {test::CalendarTime(2000, 1, 6, 18, 14), 0},
      {test::CalendarTime(2000, 1, 21, 4, 41), astro::kPi},  {test::CalendarTime(2024, 1, 11, 11, 57), 0},
      {test::CalendarTime(2024, 1, 25, 17, 54), astro::kPi}, {test::CalendarTime(2024, 4, 8, 18, 20), 0},
      {test::CalendarTime(2025, 6, 11, 7, 44), astro::kPi},  {test::CalendarTime(2025, 10, 21, 12, 25), 0},
      {test::CalendarTime(2026, 4, 2, 2, 12), astro::kPi},   {test::CalendarTime(2030, 7, 30, 11, 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.utc.wYear << "-" << c.utc.wMonth << "-" << c.utc.wDay);
    const MoonRecord moon = ComputeMoon(c.utc, 0, texts);
    const double e = NormaliseAngleToPi(moon.moonLongitude - moon.sunLongitude);
    // the series is good to a few thousandths of a radian; whole hours add up to 0.009 more
    EXPECT_LT(std::fabs(NormaliseAngleToPi(e - c.elongation)), 0.015);
    EXPECT_EQ(moon.phaseId, c.elongation == 0 ? 901u : 902u);
  }
}

TEST(Moon, SunLongitudeAtEquinoxAndSolstice) {
  // March equinox 2024-03-20 03:06 UTC (longitude 0), June solstice 2024-06-20 20:51 UTC (pi/2)
  EXPECT_NEAR(SunLongitudeForMoon(MoonDays(test::CalendarTime(2024, 3, 20, 3, 6), 0)), 0, 0.001);
  EXPECT_NEAR(SunLongitudeForMoon(MoonDays(test::CalendarTime(2024, 6, 20, 20, 51), 0)), astro::kHalfPi, 0.001);
}

TEST(Moon, TomorrowIsOneDayLater) {
  TextTable texts;
  const MoonRecord tomorrow = ComputeMoon(test::CalendarTime(2024, 4, 7, 18, 21), 1, texts);
  const MoonRecord nextDay = ComputeMoon(test::CalendarTime(2024, 4, 8, 18, 21), 0, texts);
  EXPECT_NEAR(tomorrow.moonLongitude, nextDay.moonLongitude, 1e-6);
  EXPECT_NEAR(tomorrow.sunLongitude, nextDay.sunLongitude, 1e-6);
  EXPECT_EQ(tomorrow.phaseName, "New Moon");
}

}  // namespace
}  // namespace norvane
