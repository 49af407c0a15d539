#include "core/coordinate_text.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(FormatDMS, TextSignAndLetter) {
  struct Case {
    double value;
    int axis;
    const char* text;
    int sign;
  } cases[] = {
      {10.5, 0, "10 30' 0.000''E", 1},      {-10.5, 0, "10 30' 0.000''W", -1},
      {-0.5, 1, "0 30' 0.000''S", -1},      {0.5, 1, "0 30' 0.000''N", 1},
      {12.25, 2, "12 15' 0.000'' ", 1},     {0, 0, "0 0' 0.000''E", 1},
      {-73.9857, 0, "73 59' 8.519''W", -1}, {12.3456789, 1, "12 20' 44.444''N", 1},
      {0.000118, 1, "0 0' 0.424''N", 1},  // thousandths keep their leading zeros
  };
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
  EXPECT_EQ(FormatDMS(-73.9857, nullptr, 1, &deg, &min, &sec, &milli, &letter), -1);
  EXPECT_EQ(deg, 73u);
  EXPECT_EQ(min, 59u);
  EXPECT_EQ(sec, 8u);
  EXPECT_EQ(milli, 519u);
  EXPECT_EQ(letter, 'S');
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
      {"-10 30 0", -9.5f},  // the parts are added as they stand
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
    EXPECT_NEAR(ParseCoordinate(c.text), c.expected, 1e-6);
  }
}

TEST(ParseDecimal, LeadingNumberOrZero) {
  EXPECT_DOUBLE_EQ(ParseDecimal(" 1234.5m"), 1234.5);
  EXPECT_DOUBLE_EQ(ParseDecimal("-0.25"), -0.25);
  EXPECT_DOUBLE_EQ(ParseDecimal("x1"), 0);
  EXPECT_DOUBLE_EQ(ParseDecimal(""), 0);
  EXPECT_DOUBLE_EQ(ParseDecimal("nan"), 0);
}

}  // namespace
}  // namespace norvane
