/*
 * Checks that TextBuffer writes numbers the way printf would, and that Clear leaves the buffer's
 * capacity as it was.
 */
#include "views/text_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvane {
namespace {

TEST(TextBuffer, NumberFormsAsPrintfWritesThem) {
  TextBuffer t;
  struct Case {
    double value;
    int decimals;
    const char* text;
  } fixed[] = {
      {5, 3, "5.000"},        {12.5, 2, "12.50"}, {123.45, 1, "123.5"},
      {-0.5, 2, "-0.50"},     {0.125, 2, "0.12"},  // printf rounds the binary value: 0.125 is exact, ties to even
      {11.5, 7, "11.5000000"}};
  for (const Case& c : fixed) EXPECT_EQ(t.Clear().Fixed(c.value, c.decimals).Str(), c.text);
  // 1e300 with no decimals comes out as all 301 of its digits, not in exponent form.
  EXPECT_EQ(t.Clear().Fixed(1e300, 0).Str().size(), 301u);
  EXPECT_EQ(t.Clear().Padded(7, 2).Add(':').Padded(123, 2).Add(':').Padded(0, 3).Str(), "07:123:000");
  EXPECT_EQ(t.Clear().Unsigned(4294967295u).Str(), "4294967295");
  // Truncated drops the fraction toward zero. NaN gives 0, and a value beyond the unsigned 64-bit
  // range gives that range's maximum.
  EXPECT_EQ(t.Clear().Truncated(5333216.9).Str(), "5333216");
  EXPECT_EQ(t.Clear().Truncated(-12.7).Str(), "-12");
  EXPECT_EQ(t.Clear().Truncated(std::nan("")).Str(), "0");
  EXPECT_EQ(t.Clear().Truncated(1e30).Str(), "18446744073709551615");
}

// Capacity starts at least at kStartCapacity, and after 100 characters and a Clear it is the same
// as it was at the start.
TEST(TextBuffer, ClearKeepsTheRoom) {
  TextBuffer t;
  const size_t room = t.Capacity();
  EXPECT_GE(room, TextBuffer::kStartCapacity);
  t.Add(std::string(100, 'x')).Clear().Add("abc");
  EXPECT_EQ(t.Capacity(), room);
  EXPECT_EQ(t.Str(), "abc");
}

}  // namespace
}  // namespace norvane
