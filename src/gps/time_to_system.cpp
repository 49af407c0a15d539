/*
 * Builds the time to set the system clock to from a GPS fix, choosing among the system's year and
 * its two neighbours the one that puts the result nearest the system time.
 */
#include "gps/time_to_system.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/civil_days.h"

namespace norvane {

namespace {

int64_t Seconds(const SYSTEMTIME& t) {
  // Absolute seconds from the day count, used here only for differences.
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
    // The comparison is strict, so on a tie the system's own year is kept.
    if (std::llabs(Seconds(other) - reference) < std::llabs(Seconds(best) - reference)) best = other;
  }
  return best;
}

}  // namespace norvane
