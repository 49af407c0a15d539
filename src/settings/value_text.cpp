#include "settings/value_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace norvane {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kBase64Line = 72;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string FormatSettingInt(int value) { return std::to_string(value); }

std::string FormatSettingFloat(float value) {
  double v = value;
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

int ParseSettingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;  // keeps clamping, never overflows
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

float ParseSettingFloat(std::string_view text) {
  // strtod in the "C" locale is atof without the process locale's decimal comma
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  std::string copy(text);  // strtod wants a terminated text
  return float(strtod_l(copy.c_str(), nullptr, cLocale));
}

std::string EncodeSettingBytes(std::span<const uint8_t> bytes) {
  std::string plain;
  plain.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    plain += kBase64[(n >> 18) & 63];
    plain += kBase64[(n >> 12) & 63];
    plain += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    plain += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  std::string text;
  text.reserve(plain.size() + plain.size() / kBase64Line * 2);
  for (size_t i = 0; i < plain.size(); i += kBase64Line) {
    if (i > 0) text += "__";
    text.append(plain, i, kBase64Line);
  }
  return text;
}

std::vector<uint8_t> DecodeSettingBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t n = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    int v = Base64Value(c);
    if (v < 0) continue;  // the "__" line breaks and anything else outside the alphabet
    n = (n << 6) | uint32_t(v);
    if (++count == 4) {
      bytes.push_back(uint8_t(n >> 16));
      bytes.push_back(uint8_t(n >> 8));
      bytes.push_back(uint8_t(n));
      n = 0;
      count = 0;
    }
  }
  if (count == 2) bytes.push_back(uint8_t(n >> 4));
  if (count == 3) {
    bytes.push_back(uint8_t(n >> 10));
    bytes.push_back(uint8_t(n >> 2));
  }
  return bytes;
}

}  // namespace norvane
