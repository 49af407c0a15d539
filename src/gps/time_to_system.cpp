#include "gps/time_to_system.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace norvane {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

int64_t Seconds(const SYSTEMTIME& t) {
  return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

}  // namespace

SYSTEMTIME SystemTimeFromFix(const SYSTEMTIME& now, const SYSTEMTIME& fixUtc) {
  SYSTEMTIME time = now;
  time.wHour = fixUtc.wHour;
  time.wMinute = fixUtc.wMinute;
  time.wSecond = fixUtc.wSecond;
  time.wDay = fixUtc.wDay;
  time.wMonth = fixUtc.wMonth;
  if (time.wMonth < 1 || time.wMonth > 12 || now.wMonth < 1 || now.wMonth > 12) return time;  // the clock refuses it
  int64_t reference = Seconds(now);
  SYSTEMTIME best = time;
  for (int step : {-1, 1}) {
    SYSTEMTIME other = time;
    other.wYear = uint16_t(time.wYear + step);
    if (std::llabs(Seconds(other) - reference) < std::llabs(Seconds(best) - reference)) best = other;
  }
  return best;
}

}  // namespace norvane
