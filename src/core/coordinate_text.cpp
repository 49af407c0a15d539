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

// The degree sign in UTF-8.
constexpr std::string_view kDegreeSign = "\xC2\xB0";

// Without the leading and trailing blanks and tabs.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// +1 for N and E, -1 for S and W (either case), 0 for anything else.
int HemisphereSign(char c) {
  switch (c) {
    case 'N':
    case 'n':
    case 'E':
    case 'e':
      return 1;
    case 'S':
    case 's':
    case 'W':
    case 'w':
      return -1;
    default:
      return 0;
  }
}

}  // namespace

int FormatDMS(double value, std::string* text, int axis, unsigned* degrees, unsigned* minutes, unsigned* seconds,
              unsigned* thousandths, char* letter) {
  double v = std::fabs(value);
  if (!(v < 4294967296.0)) v = 0;  // not a number, or no coordinate at all
  unsigned deg = static_cast<unsigned>(v);
  float f = static_cast<float>((v - deg) * 60);
  unsigned min = static_cast<unsigned>(f);
  f = (f - float(min)) * 60;
  unsigned sec = static_cast<unsigned>(f);
  unsigned milli = static_cast<unsigned>((f - float(sec)) * 1000);
  // A fraction a hair below a whole degree rounds up to 60 minutes in single precision; carry
  // it, so 10.99999997 reads "11 0' 0.000''" rather than "10 60' 0.000''".
  if (milli >= 1000) milli -= 1000, ++sec;
  if (sec >= 60) sec -= 60, ++min;
  if (min >= 60) min -= 60, ++deg;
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
  std::string rest(Trim(text));
  // A hemisphere letter in front or behind sets the sign.
  int hemisphere = 0;
  if (!rest.empty()) {
    if (int sign = HemisphereSign(rest.front())) {
      hemisphere = sign;
      rest.erase(0, 1);
    } else if (int sign = HemisphereSign(rest.back())) {
      hemisphere = sign;
      rest.pop_back();
    }
  }
  // The degree, minute and second marks separate the fields like blanks.
  for (size_t at; (at = rest.find(kDegreeSign)) != std::string::npos;) rest.replace(at, kDegreeSign.size(), " ");
  for (char& c : rest) {
    if (c == '\'' || c == '"') c = ' ';
  }
  std::string_view number = Trim(rest);
  // A leading minus makes the whole value negative, minutes and seconds included.
  const bool minus = !number.empty() && number.front() == '-';
  if (minus) number.remove_prefix(1);

  float value = 0;
  if (number.find(' ') != std::string_view::npos) {
    // degrees, minutes and seconds; the scan stops at the first field that does not read
    int deg = 0, min = 0;
    float sec = 0;
    if (ScanNumber(number, deg) && ScanNumber(number, min)) ScanNumber(number, sec);
    value = float(deg) + float(min) / 60.0f + sec / 3600.0f;
  } else {
    ScanNumber(number, value);
  }
  if (minus) value = -value;
  if (hemisphere) value = float(hemisphere) * std::fabs(value);
  return value == 0 ? 0.0f : value;  // never a negative zero
}

double ParseDecimal(std::string_view text) {
  double value = 0;
  ScanNumber(text, value);
  return value;
}

}  // namespace norvane
