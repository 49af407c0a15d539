/*
 * Turns raw NMEA text into values: it cuts a block into lines, splits a sentence into
 * comma-separated fields, verifies the checksum, and reads numbers, times, dates and angles from
 * the fields. Lines and fields are views into the caller's text, so they stay valid only as long
 * as that text does. Number parsing never consults the locale: a hand-written fast path reads
 * plain decimals, and std::from_chars reads every other form.
 */
#include "gps/nmea_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace norvane {

std::string_view NextNmeaLine(std::string_view block, size_t& pos) {
  while (pos < block.size() && (block[pos] == '\r' || block[pos] == '\n')) ++pos;
  // CR and LF characters are skipped first, so empty lines and CR CR LF never give an empty line.
  // The scan then stops on the next CR or LF, leaving pos there for the next call.
  size_t start = pos;
  while (pos < block.size() && block[pos] != '\r' && block[pos] != '\n') ++pos;
  return block.substr(start, pos - start);
}

std::vector<std::string_view> SplitLines(std::string_view block) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  // An empty view can only mean the block is used up, because NextNmeaLine skips empty lines.
  for (std::string_view line = NextNmeaLine(block, pos); !line.empty(); line = NextNmeaLine(block, pos))
    lines.push_back(line);
  return lines;
}

NmeaFields SplitFields(std::string_view sentence) {
  NmeaFields fields;
  SplitFields(sentence, fields);
  return fields;
}

void SplitFields(std::string_view sentence, NmeaFields& fields) {
  // One pass over the characters; a field ends at each comma, the last one at the end.
  fields.count = 0;
  const char* start = sentence.data();
  const char* end = start + sentence.size();
  for (const char* p = start; p != end; ++p) {
    if (*p != ',') continue;
    // Each comma closes a field: "GGA,,1" gives "GGA", "" and "1".
    fields.field[fields.count++] = std::string_view(start, size_t(p - start));
    start = p + 1;
    // Stopping at kMaxFields keeps the array in bounds; the text after that comma is dropped.
    if (fields.count == NmeaFields::kMaxFields) return;
  }
  // The text after the last comma, or the whole sentence when there is no comma, is always added.
  // An empty sentence therefore gives one empty field, and count is at least 1.
  fields.field[fields.count++] = std::string_view(start, size_t(end - start));
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(char c) {
  // '\t' to '\r' covers tab, LF, VT, FF and CR, the same set the C locale's isspace accepts.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

NmeaChecksum CheckNmeaChecksum(std::string_view sentence) {
  // The search starts at index 1, so the leading '$' is neither searched nor summed. Example: in
  // "$A*41", 'A' is 0x41, the star is at 2 and the size is 5 = 2 + 3, so the result is kGood.
  size_t star = sentence.find('*', 1);
  unsigned sum = 0;
  for (size_t i = 1; i < std::min(star, sentence.size()); ++i) sum ^= uint8_t(sentence[i]);
  return CheckNmeaChecksum(sentence, star, sum);
}

NmeaChecksum CheckNmeaChecksum(std::string_view sentence, size_t star, unsigned sum) {
  if (star == std::string_view::npos) return NmeaChecksum::kNone;
  // Exactly two characters must follow the asterisk; anything after them makes the checksum bad.
  if (sentence.size() != star + 3) return NmeaChecksum::kBad;
  int high = HexDigit(sentence[star + 1]), low = HexDigit(sentence[star + 2]);
  if (high < 0 || low < 0) return NmeaChecksum::kBad;
  return sum == unsigned(high * 16 + low) ? NmeaChecksum::kGood : NmeaChecksum::kBad;
}

int NmeaInt(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > INT32_MAX) value = int64_t(INT32_MAX) + 1;  // saturate instead of overflowing
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return int(value);
}

double NmeaDouble(std::string_view field) {
  // from_chars reads the C locale's form (the program's locale may use a decimal comma); it
  // takes neither blanks nor a plus sign, which atof skips.
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  // Only one sign is taken; a second sign makes the field read as 0.
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) return 0;  // "--1" is no number
  // The common form, digits with an optional fraction, read exactly: a whole number below 2^53
  // divided by a power of ten up to 10^22 (both exact in a double) is rounded once, correctly,
  // as from_chars rounds. Anything else (an exponent, more digits, "inf") takes from_chars.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // The mantissa keeps accumulating past 19 digits, but digits > 19 then rules out the fast path,
  // so a wrapped value is never used.
  uint64_t mantissa = 0;
  size_t j = i, digits = 0, fraction = 0;
  for (; j < field.size() && field[j] >= '0' && field[j] <= '9'; ++j, ++digits)
    mantissa = mantissa * 10 + uint64_t(field[j] - '0');
  if (j < field.size() && field[j] == '.')
    for (++j; j < field.size() && field[j] >= '0' && field[j] <= '9'; ++j, ++digits, ++fraction)
      mantissa = mantissa * 10 + uint64_t(field[j] - '0');
  bool exponent = j < field.size() && (field[j] == 'e' || field[j] == 'E');
  // Example: "4916.45" gives mantissa 491645 with fraction 2, so the result is 491645 / 100 =
  // 4916.45.
  if (digits > 0 && digits <= 19 && !exponent && mantissa <= (uint64_t(1) << 53) && fraction <= 22) {
    double value = double(mantissa) / kPowers[fraction];
    return negative ? -value : value;
  }
  double value = 0;
  // from_chars starts after the sign, which has already been consumed, and stops at the first
  // character it cannot use, such as '*'. Text with no digits, such as ".", fails and reads as 0.
  auto [end, error] = std::from_chars(field.data() + i, field.data() + field.size(), value);
  if (error != std::errc()) return 0;
  return negative ? -value : value;
}

float NmeaFloat(std::string_view field) {
  double value = NmeaDouble(field);
  // Doubles beyond FLT_MAX become infinity with their sign, because converting an out-of-range
  // double to float is undefined.
  if (std::isnan(value)) return NAN;
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return float(value);
}

namespace {

// Up to `width` digits from `pos` on; fewer when the text ends or a non-digit comes first.
uint16_t Digits(std::string_view text, size_t& pos, size_t width, size_t* read = nullptr) {
  unsigned value = 0;
  size_t n = 0;
  // The width cap keeps the value at or below 999 for every caller here, so it fits the uint16_t.
  for (; n < width && pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++n, ++pos)
    value = value * 10 + unsigned(text[pos] - '0');
  if (read) *read = n;
  return uint16_t(value);
}

}  // namespace

NmeaTimeOfDay ParseNmeaTime(std::string_view field) {
  NmeaTimeOfDay t;
  size_t pos = 0;
  t.hour = Digits(field, pos, 2);
  t.minute = Digits(field, pos, 2);
  t.second = Digits(field, pos, 2);
  if (pos < field.size() && field[pos] == '.') {
    ++pos;
    size_t read = 0;
    uint16_t fraction = Digits(field, pos, 3, &read);
    // The fraction is padded to three digits: ".5" reads 5 with read = 1, and multiplying by 10
    // twice gives 500.
    for (; read < 3; ++read) fraction = uint16_t(fraction * 10);  // a fraction, not a count
    t.milliseconds = fraction;
  }
  return t;
}

NmeaDate ParseNmeaDate(std::string_view field) {
  NmeaDate d;
  size_t pos = 0;
  d.day = Digits(field, pos, 2);
  d.month = Digits(field, pos, 2);
  d.year = Digits(field, pos, 2);
  return d;
}

namespace {

void SplitAngle(std::string_view text, int& degrees, double& minutes) {
  degrees = 0;
  minutes = 0;
  // Example: for "4916.45" the dot is at 4, so the minutes are "16.45" and the degrees are "49".
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return;
  // With the dot before index 2, as in ".5" or "5.5", no room is left for degrees, so the whole
  // text is minutes.
  if (dot < 2) {
    minutes = NmeaDouble(text);
    return;
  }
  minutes = NmeaDouble(text.substr(dot - 2));
  degrees = NmeaInt(text.substr(0, dot - 2));
}

}  // namespace

double ParseNmeaAngle(std::string_view text) {
  int degrees;
  double minutes;
  SplitAngle(text, degrees, minutes);
  // Example: "4916.45" gives 49 + 16.45 / 60 = 49.274166....
  return degrees + minutes / 60.0;
}

int64_t ParseNmeaAngleMilliarcseconds(std::string_view text) {
  int degrees;
  double minutes;
  SplitAngle(text, degrees, minutes);
  double mas = minutes * 60000.0;
  // The negated comparison also catches NaN and infinity. The 1e15 bound keeps the int64
  // conversion defined.
  if (!(std::fabs(mas) < 1e15)) mas = 0;  // garbage, not an angle
  // The conversion truncates toward zero. Example: "4916.45" gives 49 * 3,600,000 + 16.45 * 60,000
  // = 176,400,000 + 987,000 = 177,387,000.
  return int64_t(degrees) * 3600000 + int64_t(mas);
}

SYSTEMTIME ApplyUtcBias(const SYSTEMTIME& time, int biasMinutes) {
  SYSTEMTIME local = time;
  // Example: 00:30 UTC with a bias of 60 gives minute -30; the first loop makes it 30 and wraps
  // the hour to 23, and the date stays the same.
  int minute = int(time.wMinute) - biasMinutes;
  int hour = time.wHour;
  while (minute < 0) {
    minute += 60;
    hour = hour == 0 ? 23 : hour - 1;
  }
  while (minute >= 60) {
    minute -= 60;
    hour = hour == 23 ? 0 : hour + 1;
  }
  local.wMinute = uint16_t(minute);
  local.wHour = uint16_t(hour);
  return local;
}

}  // namespace norvane
