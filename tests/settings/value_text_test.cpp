/*
 * Tests the text forms in which settings are stored. Ints are written as %i prints them, and
 * floats with six decimals. Both are parsed leniently, like atoi and atof, without regard to the
 * process's LC_NUMERIC locale. Byte records are written as base64 text with a __ line break after
 * 72 characters, and the decoder skips anything outside the alphabet.
 */
#include "settings/value_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace norvane {
namespace {

TEST(SettingValueText, IntsAreWrittenWithPercentI) {
  EXPECT_EQ(FormatSettingInt(0), "0");
  EXPECT_EQ(FormatSettingInt(-45), "-45");
  EXPECT_EQ(FormatSettingInt(2147483647), "2147483647");
}

TEST(SettingValueText, FloatsAreWrittenWithSixDecimals) {
  EXPECT_EQ(FormatSettingFloat(0.01f), "0.010000");
  EXPECT_EQ(FormatSettingFloat(1.0f), "1.000000");
  EXPECT_EQ(FormatSettingFloat(-2.5f), "-2.500000");
  EXPECT_EQ(FormatSettingFloat(123456.789f), "123456.789062");  // the float's own value, as "%f" shows it
}

TEST(SettingValueText, IntsReadLikeAtoi) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"15", 15},
               {"  -7", -7},
               {"+3", 3},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"1.9", 1},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1}};
  // Out-of-range values clamp to INT_MAX and INT_MIN instead of wrapping.
  for (const Case& c : cases) EXPECT_EQ(ParseSettingInt(c.text), c.value) << c.text;
}

TEST(SettingValueText, FloatsReadLikeAtofInSinglePrecision) {
  EXPECT_EQ(ParseSettingFloat("0.010000"), 0.01f);
  EXPECT_EQ(ParseSettingFloat(" 2.5xyz"), 2.5f);
  EXPECT_EQ(ParseSettingFloat("abc"), 0.0f);
  EXPECT_EQ(ParseSettingFloat(""), 0.0f);
  EXPECT_EQ(ParseSettingFloat("1e2"), 100.0f);
}

TEST(SettingValueText, NumberTextsIgnoreTheProcessLocale) {
  // a desktop locale with a decimal comma must not change what is written or read
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(FormatSettingFloat(0.01f), "0.010000");
  EXPECT_EQ(ParseSettingFloat("0.5"), 0.5f);
  // The locale is restored only after the checks; a skip returns earlier, when both setlocale
  // calls failed and nothing was changed.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(SettingBytes, NinetyTwoBytesBreakOnceAfterSeventyTwoCharacters) {
  std::vector<uint8_t> record(92);
  for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(i * 37 + 1);
  std::string text = EncodeSettingBytes(record);
  // 92 bytes are 30 full groups of 3 plus 2 bytes padded into one more group, 31 times 4 giving
  // 124 characters, plus the two characters of the single __ break.
  ASSERT_EQ(text.size(), 124u + 2u);
  EXPECT_EQ(text.find("__"), 72u);
  // Searching from position 73 finds no second break.
  EXPECT_EQ(text.find("__", 73), std::string::npos);
  EXPECT_EQ(DecodeSettingBytes(text), record);
}

TEST(SettingBytes, KnownEncodingsAndPadding) {
  auto bytes = [](const char* s) { return std::vector<uint8_t>(s, s + std::char_traits<char>::length(s)); };
  EXPECT_EQ(EncodeSettingBytes(bytes("")), "");
  EXPECT_EQ(EncodeSettingBytes(bytes("f")), "Zg==");
  EXPECT_EQ(EncodeSettingBytes(bytes("fo")), "Zm8=");
  EXPECT_EQ(EncodeSettingBytes(bytes("foo")), "Zm9v");
  EXPECT_EQ(DecodeSettingBytes("Zg=="), bytes("f"));
  EXPECT_EQ(DecodeSettingBytes("Zm8="), bytes("fo"));
}

TEST(SettingBytes, DecodingSkipsInvalidCharactersAndLineBreaks) {
  // The underscores of the line break, like any character outside the alphabet, are skipped when
  // decoding.
  EXPECT_EQ(DecodeSettingBytes("Zm__9v"), DecodeSettingBytes("Zm9v"));
  EXPECT_EQ(DecodeSettingBytes("Z m\r\n9!v"), DecodeSettingBytes("Zm9v"));
  EXPECT_TRUE(DecodeSettingBytes("!!!").empty());
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
  // Every byte value from 0 to 255 survives the round trip.
  EXPECT_EQ(DecodeSettingBytes(EncodeSettingBytes(all)), all);
}

}  // namespace
}  // namespace norvane
