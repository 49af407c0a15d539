/*
 * Formats numbers with std::to_chars and std::to_string on integers, neither of which reads the C
 * locale, so a point always separates the decimals.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace norvane {

std::string FixedText(double value, int decimals) {
  // room for the largest double in fixed form (309 digits) plus the decimals
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return "0";
  return std::string(buffer, result.ptr);
}

std::string PaddedText(uint64_t value, int width) {
  std::string digits = std::to_string(value);
  // This only pads: 7 at width 2 gives "07", while 123 at width 2 stays "123".
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return digits;
}

std::string TruncatedText(double value) {
  if (std::isnan(value)) return "0";
  double whole = std::trunc(value);
  if (whole >= 0) {
    // The literal rounds to 2^64 as a double, so any whole value from there on is clamped instead
    // of being cast out of range. For example, -3.7 truncates to -3 and takes the signed branch
    // below.
    if (whole >= 18446744073709551615.0) return std::to_string(std::numeric_limits<uint64_t>::max());
    return std::to_string(static_cast<uint64_t>(whole));
  }
  if (whole <= -9223372036854775807.0) return std::to_string(std::numeric_limits<int64_t>::min());
  return std::to_string(static_cast<int64_t>(whole));
}

}  // namespace norvane
