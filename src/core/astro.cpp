#include "core/astro.h"

#include <cmath>
#include <limits>

#include "core/civil_days.h"

namespace norvane {

namespace {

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
