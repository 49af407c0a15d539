#include "core/coordinate_text.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "core/number_text.h"

namespace norvane {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipSpace(std::string_view& text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
}

// Reads a number the way a scanf conversion does: white space first, an optional sign, then the
// longest number; on success the text moves past it. Integers are always decimal, so a
// leading zero ("08 30") is not taken for an octal prefix. Only finite values count.
template <class T>
bool ScanNumber(std::string_view& text, T& value) {
  std::string_view rest = text;
  SkipSpace(rest);
  if (!rest.empty() && rest.front() == '+') {
    rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '-') return false;
  }
  T read{};
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), read);
  if (ec != std::errc{}) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(read)) return false;
  }
  value = read;
  text = rest.substr(size_t(end - rest.data()));
  return true;
}

}  // namespace

int FormatDMS(double value, std::string* text, int axis, unsigned* degrees, unsigned* minutes, unsigned* seconds,
              unsigned* thousandths, char* letter) {
  double v = std::fabs(value);
  if (!(v < 4294967296.0)) v = 0;  // not a number, or no coordinate at all
  const unsigned deg = static_cast<unsigned>(v);
  float f = static_cast<float>((v - deg) * 60);
  const unsigned min = static_cast<unsigned>(f);
  f = (f - float(min)) * 60;
  const unsigned sec = static_cast<unsigned>(f);
  const unsigned milli = static_cast<unsigned>((f - float(sec)) * 1000);
  char axisLetter = ' ';
  if (axis == kAxisLongitude) axisLetter = value < 0 ? 'W' : 'E';
  if (axis == kAxisLatitude) axisLetter = value < 0 ? 'S' : 'N';

  if (text) {
    *text = std::to_string(deg) + ' ' + std::to_string(min) + "' " + std::to_string(sec) + '.' + PaddedText(milli, 3) +
            "''" + axisLetter;
  }
  if (degrees) *degrees = deg;
  if (minutes) *minutes = min;
  if (seconds) *seconds = sec;
  if (thousandths) *thousandths = milli;
  if (letter) *letter = axisLetter;
  return value < 0 ? -1 : 1;
}

std::string DMSText(double value, int axis) {
  std::string text;
  FormatDMS(value, &text, axis);
  return text;
}

float ParseCoordinate(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;

  if (text.find(' ') != std::string_view::npos) {
    // degrees, minutes and seconds; the scan stops at the first field that does not read
    int deg = 0, min = 0;
    float sec = 0;
    if (ScanNumber(text, deg) && ScanNumber(text, min)) ScanNumber(text, sec);
    return float(deg) + float(min) / 60.0f + sec / 3600.0f;
  }
  float value = 0;
  ScanNumber(text, value);
  return value;
}

double ParseDecimal(std::string_view text) {
  double value = 0;
  ScanNumber(text, value);
  return value;
}

}  // namespace norvane
