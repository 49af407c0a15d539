#include "core/astro.h"

#include <cmath>
#include <limits>

namespace norvane {

namespace {

// Days from 1970-01-01 to the given date on the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil); valid for any year, months out of 1..12 are taken as they fall.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// A huge angle is first brought near the range in one step so that the turn-by-turn loops
// below stay short; any angle a real date produces is far below this.
constexpr double kLoopLimit = 1.0e6;

}  // namespace

double NormaliseAngleToPi(double angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(angle) > kLoopLimit) angle = std::fmod(angle, astro::kFullTurn);
  while (angle > astro::kPi) angle -= astro::kFullTurn;
  while (angle <= -astro::kPi) angle += astro::kFullTurn;
  return angle;
}

double NormaliseAngleToTurn(double angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
  angle -= astro::kFullTurn * std::trunc(angle / astro::kFullTurn);
  if (angle < 0) angle += astro::kFullTurn;
  return angle;
}

int64_t CalendarTimeTicks(const SYSTEMTIME& time) {
  constexpr int64_t kDaysFrom1601To1970 = 134774;
  const int64_t days = DaysFromCivil(time.wYear, time.wMonth, time.wDay) + kDaysFrom1601To1970;
  const int64_t seconds = ((days * 24 + time.wHour) * 60 + time.wMinute) * 60 + time.wSecond;
  return seconds * 10000000 + int64_t{time.wMilliseconds} * 10000;
}

}  // namespace norvane
