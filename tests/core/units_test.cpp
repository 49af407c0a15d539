/*
 * Checks how speeds, distances, lengths, coordinates and durations are turned into text, comparing
 * each result with a fixed string. Each test builds its settings through Units and passes them to
 * one formatter. The settings pick the unit label and the conversion. Long distances and speeds
 * arrive already in the chosen unit and are printed without conversion. Short lengths arrive in
 * metres and are converted.
 */
#include "core/units.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// The fields are given in aggregate order, and the tests below use them this way: the first picks
// the speed unit, the second the long-distance unit, the third the short-length unit and the
// fourth the coordinate form.
UnitSettings Units(int smv, int dmvl, int dmvs, int xmv) {
  return UnitSettings{smv, dmvl, dmvs, xmv};
}

// The number of decimals shrinks as the value grows: from 100 there is one decimal, from 10 two,
// and below 10 three. So 250.04 prints as 250.0, 99.5 as 99.50, and 0 as 0.000.
TEST(SpeedText, PrecisionFollowsTheSize) {
  EXPECT_EQ(FormatSpeedValue(100), "100.0");
  EXPECT_EQ(FormatSpeedValue(250.04), "250.0");
  EXPECT_EQ(FormatSpeedValue(99.5), "99.50");
  EXPECT_EQ(FormatSpeedValue(10), "10.00");
  EXPECT_EQ(FormatSpeedValue(9.5), "9.500");
  EXPECT_EQ(FormatSpeedValue(0), "0.000");
}

TEST(SpeedText, UnitLabelBySetting) {
  const char* expected[] = {"12.30 Km/H", "12.30 Knots", "12.30 m/s", "12.30 MpH"};
  // Speed codes 0 to 3 select Km/H, Knots, m/s and MpH in that order. The value is not converted,
  // so 12.3 reads 12.30 under every label, with two decimals because it lies between 10 and 100.
  for (int smv = 0; smv < 4; ++smv) EXPECT_EQ(FormatSpeedWithUnit(12.3, Units(smv, 0, 0, 0)), expected[smv]);
  EXPECT_STREQ(SpeedUnitLabel(3), "MpH");
  EXPECT_STREQ(SpeedUnitLabel(9), "Km/H");  // a code out of range reads as the first unit
}

TEST(DistanceText, LongDistanceBySetting) {
  // The second setting picks the label; the value 5 is printed unconverted, with two decimals and
  // a space before the label.
  EXPECT_EQ(FormatLongDistance(5, Units(0, 0, 0, 0)), "5.00 Km");
  EXPECT_EQ(FormatLongDistance(5, Units(0, 1, 0, 0)), "5.00 Mi");
  EXPECT_EQ(FormatLongDistance(5, Units(0, 2, 0, 0)), "5.00 Nmi");
}

// These cases show where each family switches between its short and long unit. Kilometres go to
// metres below 1 (0.999 gives 999m, 1.0 gives 1.00Km). Miles give inches at 0.25 (0.25 x 63360 =
// 15840) but stay miles at 0.5. Nautical miles give feet at 0.1 (0.1 x 6076 = 607.6, shown as 607,
// so the short value is truncated). Short values carry no decimals and no space; long ones carry
// two decimals.
TEST(DistanceText, AdaptiveWithinOneUnitFamily) {
  struct Case {
    int dmvl, dmvs;
    double d;
    const char* text;
  } cases[] = {
      {0, 0, 0.25, "250m"},   {0, 0, 0.999, "999m"}, {0, 0, 1.0, "1.00Km"}, {0, 0, 12.3456, "12.35Km"},
      {1, 1, 0.25, "15840i"}, {1, 1, 0.5, "0.50mi"}, {1, 1, 0.7, "0.70mi"}, {2, 2, 0.1, "607f"},
      {2, 2, 0.5, "0.50Nmi"}, {2, 2, 3, "3.00Nmi"},  {0, 0, 0, "0m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dmvl << "/" << c.dmvs << " " << c.d);
    EXPECT_EQ(FormatDistanceAdaptive(c.d, Units(0, c.dmvl, c.dmvs, 0)), c.text);
  }
}

// When the two families differ, the long value goes through metres into the short unit. For
// example, 0.1 Km is 100 m, and 100 / 0.3048 = 328.08 feet, printed as 328. Likewise 0.7 Km is
// 2296.6 feet, printed as 2296: truncated, not rounded.
TEST(DistanceText, AdaptiveWithMixedFamiliesMeasuresInTheChosenShortUnit) {
  struct Case {
    int dmvl, dmvs;
    double d;
    const char* text;
  } cases[] = {
      {0, 2, 0.1, "328f"},                                                 // 100 m in feet, not 0.1 x 6076
      {0, 1, 0.5, "19685i"},                                               // 500 m in inches
      {0, 2, 0.7, "2296f"},                                                // kilometres stay short up to 1 km
      {0, 2, 1.5, "1.50Km"}, {1, 0, 0.25, "402m"},                         // a quarter statute mile in metres
      {1, 2, 0.25, "1319f"}, {1, 0, 0.5, "0.50mi"}, {2, 1, 0.1, "7291i"},  // a tenth of a nautical mile in inches
      {2, 0, 0.1, "185m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dmvl << "/" << c.dmvs << " " << c.d);
    EXPECT_EQ(FormatDistanceAdaptive(c.d, Units(0, c.dmvl, c.dmvs, 0)), c.text);
  }
}

TEST(DistanceText, PanelsAddTheTimeLine) {
  // The panel text is the adaptive distance, then CR LF, then the time string exactly as given.
  EXPECT_EQ(FormatDistanceWithTime(0.25, "00:01:00", Units(0, 0, 0, 0)), "250m\r\n00:01:00");
  EXPECT_EQ(FormatDistanceWithTime(2, "00:10:00", Units(0, 2, 2, 0)), "2.00Nmi\r\n00:10:00");
  // a negative distance keeps its sign instead of wrapping round
  EXPECT_EQ(FormatDistanceAdaptive(-0.25, Units(0, 0, 0, 0)), "-250m");
}

TEST(ShortLengthText, AltitudeBoxAndStatistics) {
  const char* box[] = {"100.00m", "3937.00i", "328.00f"};
  const char* statistics[] = {"100.00m", "3937.00i", "328.00ft"};
  // The box and statistics forms differ only in the feet label: f in the box, ft in statistics.
  // 100 m becomes 3937.00 inches or 328.00 feet.
  for (int dmvs = 0; dmvs < 3; ++dmvs) {
    EXPECT_EQ(FormatShortLength(100, Units(0, 0, dmvs, 0)), box[dmvs]);
    EXPECT_EQ(FormatShortLength(100, Units(0, 0, dmvs, 0), ShortLengthForm::Statistics), statistics[dmvs]);
  }
  EXPECT_EQ(FormatAltitudeLine(-12.5, Units(0, 0, 0, 0)), "Z: -12.50m");
}

TEST(CoordinateText, LinesByCoordinateForm) {
  // Coordinate form 1 prints seven decimals. Form 0 prints degrees, minutes and seconds with a
  // hemisphere letter in place of the sign, so -0.5 reads 0 30' 0.000''S.
  EXPECT_EQ(FormatCoordinateLine(0, 12.3456789, 0, 0, Units(0, 0, 0, 1)), "X: 12.3456789");
  EXPECT_EQ(FormatCoordinateLine(1, -33.5, 0, 0, Units(0, 0, 0, 1)), "Y: -33.5000000");
  EXPECT_EQ(FormatCoordinateLine(0, 10.5, 0, 0, Units(0, 0, 0, 0)), "X: 10 30' 0.000''E");
  EXPECT_EQ(FormatCoordinateLine(1, -0.5, 0, 0, Units(0, 0, 0, 0)), "Y: 0 30' 0.000''S");
  // UTM: the X line carries the northing, the Y line the easting, both truncated
  EXPECT_EQ(FormatCoordinateLine(0, 13.4, 500000.7, 5821234.9, Units(0, 0, 0, 2)), "X: 5821234");
  EXPECT_EQ(FormatCoordinateLine(1, 52.5, 500000.7, 5821234.9, Units(0, 0, 0, 2)), "Y: 500000");
  // A zero easting still prints, as 0.
  EXPECT_EQ(FormatCoordinateLine(1, 52.5, 0, 0, Units(0, 0, 0, 2)), "Y: 0");
}

TEST(CoordinateText, PositionBox) {
  EXPECT_EQ(FormatPositionBox(10.5, -0.5, 123.456, 4711, Units(0, 0, 0, 0)),
            "X: 10 30' 0.000''E\r\nY: 0 30' 0.000''S\r\nZ: 123.46\r\nC: 4711");
  EXPECT_EQ(FormatPositionBox(12.3456789, 45.5, 7, 0, Units(0, 0, 0, 1)),
            "X: 12.3456789\r\nY: 45.5000000\r\nZ: 7.00\r\nC: 0");
  // In the UTM form the position box comes back as an empty string.
  EXPECT_EQ(FormatPositionBox(12.3456789, 45.5, 7, 0, Units(0, 0, 0, 2)), "");
}

// Hours are not held to two digits: 360000 seconds prints as 100 hours.
TEST(DurationText, SecondsMinutesHours) {
  struct Case {
    uint64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},    {59, "00:00:59"},   {60, "00:01:00"},     {3599, "00:59:59"},
               {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(ShortToLongDistance, FamilyFactors) {
  // Each family has its own short-to-long factor: 1000 m per km, 63360 inches per mile and 6076
  // feet per nautical mile. So 31680 / 63360 = 0.5 and 3038 / 6076 = 0.5.
  EXPECT_DOUBLE_EQ(ShortToLongDistance(500, 0), 0.5);
  EXPECT_DOUBLE_EQ(ShortToLongDistance(31680, 1), 0.5);
  EXPECT_DOUBLE_EQ(ShortToLongDistance(3038, 2), 0.5);
}

}  // namespace
}  // namespace norvane
