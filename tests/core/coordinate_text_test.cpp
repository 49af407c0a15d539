/*
 * Checks coordinate text in both directions. FormatDMS and DMSText write degrees, minutes and
 * seconds with thousandths, plus a hemisphere letter chosen by the axis. ParseCoordinate reads
 * decimal or marked forms back into single precision, and ParseDecimal reads a leading number. A
 * round-trip test ties the writer to the reader.
 */
#include "core/coordinate_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {
namespace {

TEST(FormatDMS, TextSignAndLetter) {
  struct Case {
    double value;
    int axis;
    const char* text;
    // Axis 0 takes E or W and axis 1 takes N or S, as the cases show, while axis 2 leaves a space
    // instead of a letter. The returned sign is -1 for the negative inputs and 1 otherwise, zero
    // included.
    int sign;
  } cases[] = {
      {10.5, 0, "10 30' 0.000''E", 1},
      {-10.5, 0, "10 30' 0.000''W", -1},
      {-0.5, 1, "0 30' 0.000''S", -1},
      {0.5, 1, "0 30' 0.000''N", 1},
      {12.25, 2, "12 15' 0.000'' ", 1},
      {0, 0, "0 0' 0.000''E", 1},
      {-73.9857, 0, "73 59' 8.519''W", -1},
      {12.3456789, 1, "12 20' 44.444''N", 1},
      {0.000118, 1, "0 0' 0.424''N", 1},  // thousandths keep their leading zeros
      // minutes that round up to 60 in single precision carry into the degree
      {10.99999997, 1, "11 0' 0.000''N", 1},
      {-179.99999999, 0, "180 0' 0.000''W", -1},
      {0.99999999, 2, "1 0' 0.000'' ", 1},
      {10.9999, 1, "10 59' 59.639''N", 1},
  };
  // For -73.9857: 0.9857 * 60 = 59.142 minutes, and 0.142 * 60 gives about 8.52 seconds, written
  // to three decimals.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text;
    EXPECT_EQ(FormatDMS(c.value, &text, c.axis), c.sign);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(DMSText(c.value, c.axis), c.text);
  }
}

TEST(FormatDMS, ComponentsGoToThePresentOutArguments) {
  unsigned deg = 9, min = 9, sec = 9, milli = 9;
  char letter = '?';
  // Axis 1 gives the letter S for this negative value, where the text cases above gave W for axis
  // 0. The text pointer may be null.
  EXPECT_EQ(FormatDMS(-73.9857, nullptr, 1, &deg, &min, &sec, &milli, &letter), -1);
  EXPECT_EQ(deg, 73u);
  EXPECT_EQ(min, 59u);
  EXPECT_EQ(sec, 8u);
  EXPECT_EQ(milli, 519u);
  EXPECT_EQ(letter, 'S');
  // the carried components, too
  EXPECT_EQ(FormatDMS(-10.99999997, nullptr, 1, &deg, &min, &sec, &milli, &letter), -1);
  EXPECT_EQ(deg, 11u);
  EXPECT_EQ(min, 0u);
  EXPECT_EQ(sec, 0u);
  EXPECT_EQ(milli, 0u);
  // any subset may be absent
  EXPECT_EQ(FormatDMS(1.5, nullptr, 0, nullptr, &min), 1);
  EXPECT_EQ(min, 30u);
}

TEST(ParseCoordinate, DecimalAndDegreesMinutesSeconds) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"  1.021", 1.021f},
      {"0 0 0.425", 0.425f / 3600},
      {"10 30", 10.5f},
      {"", 0},
      {"   ", 0},
      {"-10 30 0", -10.5f},  // the minus holds for minutes and seconds as well
      {"-9 59 59.844", -(9 + 59 / 60.0f + 59.844f / 3600)},
      {"-0 30 0", -0.5f},
      {"  -10 30  ", -10.5f},
      {"\t 12.5  ", 12.5f},
      {"-45.25", -45.25f},
      {"+7.5", 7.5f},
      {"abc", 0},
      {"12,5", 12},     // the leading number only
      {"10.5 20", 10},  // the minutes do not read, so the scan stops
      {"10 x 20", 10},
      {"08 30", 8.5f},  // decimal, never octal
      {"010 09 00", 10.15f},
      {"1e2", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The tolerance is absolute, so the seconds-only case 0.425 / 3600, about 1.2e-4, is still
    // checked to six decimals.
    EXPECT_NEAR(ParseCoordinate(c.text), c.expected, 1e-6);
  }
}

TEST(ParseCoordinate, ReadsMarksAndHemisphereLetters) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"86 45' 24.994''S", -(86 + 45 / 60.0f + 24.994f / 3600)},
      {"10 30' 0.000''E", 10.5f},
      {"10 30' 0.000''W", -10.5f},
      {"0 30' 0.000''S", -0.5f},
      {"12 15' 0.000'' ", 12.25f},  // no letter: the axis was neither
      {"48\xC2\xB0 30' 36\"", 48.51f},
      {"48\xC2\xB0"
       "30'36\" N",
       48.51f},
      {"N 48 30 36", 48.51f},
      {"S48\xC2\xB0"
       "30",
       -48.5f},
      {"w 7.25", -7.25f},
      {"7.25e", 7.25f},
      {"12.5\xC2\xB0", 12.5f},
      {"-12.5S", -12.5f},  // the letter sets the sign
      {"-12.5N", 12.5f},
      {"S", 0},
      {"''", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(ParseCoordinate(c.text), c.expected, 2e-6);
  }
  // Neither a leading minus on zero nor a W letter on zero yields negative zero.
  EXPECT_FALSE(std::signbit(ParseCoordinate("-0")));
  EXPECT_FALSE(std::signbit(ParseCoordinate("0 0 0 W")));
}

TEST(ParseCoordinate, ReadsBackTheTextForm) {
  const double values[] = {86.75694278,   -86.75694278, 0.000118, -0.5, 10.99999997,
                           -179.99999999, 12.3456789,   -73.9857, 45,   -0.0001};
  for (double value : values) {
    for (int axis : {kAxisLongitude, kAxisLatitude}) {
      const std::string text = DMSText(value, axis);
      SCOPED_TRACE(text);
      // the text keeps a thousandth of a second, 3e-7 degrees; the reading is single precision
      EXPECT_NEAR(ParseCoordinate(text), value, 3e-7 + std::fabs(value) * 2.5e-7);
    }
  }
}

TEST(ParseDecimal, LeadingNumberOrZero) {
  // Trailing text is ignored, and text with no leading number, the word nan included, gives 0.
  EXPECT_DOUBLE_EQ(ParseDecimal(" 1234.5m"), 1234.5);
  EXPECT_DOUBLE_EQ(ParseDecimal("-0.25"), -0.25);
  EXPECT_DOUBLE_EQ(ParseDecimal("x1"), 0);
  EXPECT_DOUBLE_EQ(ParseDecimal(""), 0);
  EXPECT_DOUBLE_EQ(ParseDecimal("nan"), 0);
}

}  // namespace
}  // namespace norvane
