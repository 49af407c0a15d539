/*
 * Checks the number-to-text helpers. Fixed-point text is compared with snprintf over chosen and
 * random values, and padding and truncation are checked on small cases.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace norvane {
namespace {

// The texts must be exactly what "%.Nf" gives in the C locale, ties and all.
TEST(NumberText, FixedMatchesPrintf) {
  // A fixed seed keeps the random values the same on every run.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> wide(-1e7, 1e7), narrow(-2, 2);
  const double ties[] = {0.125, 0.375, 2.5, 0.5, 1.5, -0.125, 1.005, 2.675, 1e-9, -0.0, 0};
  auto check = [](double value) {
    for (int decimals : {0, 1, 2, 3, 7}) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      // ASSERT inside the lambda returns from the lambda only, so a mismatch ends the remaining
      // decimal counts for that value but the outer loops go on.
      ASSERT_EQ(FixedText(value, decimals), expected) << value << " with " << decimals;
    }
  };
  for (double t : ties) check(t);
  for (int i = 0; i < 2000; ++i) {
    check(wide(random));
    check(narrow(random));
    check(float(narrow(random)));
  }
}

TEST(NumberText, PaddedAndTruncated) {
  EXPECT_EQ(PaddedText(7, 2), "07");
  EXPECT_EQ(PaddedText(123, 2), "123");
  EXPECT_EQ(PaddedText(5, 3), "005");
  EXPECT_EQ(TruncatedText(607.6), "607");
  EXPECT_EQ(TruncatedText(-0.4), "0");
  EXPECT_EQ(TruncatedText(-250.9), "-250");
  EXPECT_EQ(TruncatedText(1e30), "18446744073709551615");
}

}  // namespace
}  // namespace norvane
