#include "gps/nmea_text.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace norvane {

std::vector<std::string_view> SplitLines(std::string_view block) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < block.size()) {
    size_t cr = block.find('\r', start);
    std::string_view line = cr == std::string_view::npos ? block.substr(start) : block.substr(start, cr - start);
    if (line.empty()) break;
    lines.push_back(line);
    if (cr == std::string_view::npos) break;
    start = cr + 2;
  }
  return lines;
}

std::vector<std::string_view> SplitFields(std::string_view sentence) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = sentence.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(sentence.substr(start));
      return fields;
    }
    fields.push_back(sentence.substr(start, comma - start));
    start = comma + 1;
  }
}

int NmeaInt(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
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
  // strtod needs a terminated text; a number longer than this buffer is not a field of a fix.
  char buffer[64];
  size_t n = std::min(field.size(), sizeof buffer - 1);
  std::memcpy(buffer, field.data(), n);
  buffer[n] = 0;
  return std::strtod(buffer, nullptr);
}

float NmeaFloat(std::string_view field) {
  double value = NmeaDouble(field);
  if (std::isnan(value)) return NAN;
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return float(value);
}

namespace {

void SplitAngle(std::string_view text, int& degrees, double& minutes) {
  degrees = 0;
  minutes = 0;
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return;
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
  return degrees + minutes / 60.0;
}

int64_t ParseNmeaAngleMilliarcseconds(std::string_view text) {
  int degrees;
  double minutes;
  SplitAngle(text, degrees, minutes);
  double mas = minutes * 60000.0;
  if (!(std::fabs(mas) < 1e15)) mas = 0;  // garbage, not an angle
  return int64_t(degrees) * 3600000 + int64_t(mas);
}

SYSTEMTIME ApplyUtcBias(const SYSTEMTIME& time, int biasMinutes) {
  SYSTEMTIME local = time;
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
