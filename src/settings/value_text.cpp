/*
 * Converts setting values to and from attribute text without depending on the process locale. Ints
 * are written with to_string and read by a hand-written atoi that clamps. Floats are written
 * through to_chars and read with strtod under a "C" locale. Byte blobs become Base64 whose CR LF
 * breaks are swapped for "__". EncodeSettingBytes and DecodeSettingBytes undo each other.
 */
#include "settings/value_text.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "xml/base64.h"

namespace norvane {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string FormatSettingInt(int value) {
  return std::to_string(value);
}

std::string FormatSettingFloat(float value) {
  double v = value;
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buffer[400];
  // to_chars in fixed notation with precision 6 gives the "%f" form with a '.' separator, so 1.5f
  // becomes "1.500000". The 400-byte buffer holds even the largest float written out in full.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

int ParseSettingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // Only one sign is taken, so "--5" has no digits after it and reads 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;  // keeps clamping, never overflows
  }
  // The accumulator stops at INT_MAX + 1, so the sign decides the clamp. "-2147483648" yields
  // INT_MIN exactly, and "99999999999" yields INT_MAX.
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

float ParseSettingFloat(std::string_view text) {
  // strtod in the "C" locale is atof without the process locale's decimal comma
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  std::string copy(text);  // strtod wants a terminated text
  // With no end pointer, text without a number reads as 0, and trailing characters after the
  // number are ignored.
  return float(strtod_l(copy.c_str(), nullptr, cLocale));
}

std::string EncodeSettingBytes(std::span<const uint8_t> bytes) {
  std::string lines = Base64Encode(bytes.data(), bytes.size());
  std::string text;
  text.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only a CR LF pair becomes "__"; any other character, including a lone CR, is copied as it
    // is.
    if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') {
      text += "__";
      ++i;
    } else {
      text += lines[i];
    }
  }
  return text;
}

std::vector<uint8_t> DecodeSettingBytes(std::string_view text) {
  // "__" stands for a line break, which the decoder skips like every other non-alphabet character
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Pairs are taken from the left, so "ab__cd" becomes "ab\r\ncd". In "___" the third underscore
    // stays and is skipped by the decoder.
    if (text[i] == '_' && i + 1 < text.size() && text[i + 1] == '_') {
      lines += "\r\n";
      ++i;
    } else {
      lines += text[i];
    }
  }
  return Base64Decode(lines);
}

}  // namespace norvane
