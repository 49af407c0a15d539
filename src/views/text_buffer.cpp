/*
 * Appends numbers to the buffer's string through std::to_chars, which never consults the locale;
 * each method writes into a stack array first and copies only the characters produced. Padded adds
 * leading zeros, Fixed falls back to a single 0 when the conversion fails, and Truncated clamps
 * values beyond the 64-bit ranges.
 */
#include "views/text_buffer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace norvane {

TextBuffer& TextBuffer::Unsigned(uint64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
  return *this;
}

TextBuffer& TextBuffer::Padded(uint64_t value, int width) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  // Zeros go in before the digits: 7 with width 2 gives "07", while 123 with width 2 stays "123".
  for (int n = int(result.ptr - digits); n < width; ++n) text_.push_back('0');
  text_.append(digits, result.ptr);
  return *this;
}

TextBuffer& TextBuffer::Fixed(double value, int decimals) {
  // room for the largest double in fixed form (309 digits) plus the decimals
  char digits[400];
  auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc{})
    text_.push_back('0');
  else
    text_.append(digits, result.ptr);
  return *this;
}

TextBuffer& TextBuffer::Truncated(double value) {
  if (std::isnan(value)) return Add('0');
  const double whole = std::trunc(value);
  char digits[24];
  std::to_chars_result result;
  if (whole >= 0) {
    const uint64_t v =
        whole >= 18446744073709551615.0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(whole);
    result = std::to_chars(digits, digits + sizeof digits, v);
  } else {
    const int64_t v =
        whole <= -9223372036854775807.0 ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(whole);
    result = std::to_chars(digits, digits + sizeof digits, v);
  }
  text_.append(digits, result.ptr);
  return *this;
}

}  // namespace norvane
