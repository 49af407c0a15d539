/*
 * Gives the moon's phase and lit fraction for a moment. MoonDays turns a UTC time into days from
 * the series' epoch. SunLongitudeForMoon and MoonLongitude evaluate low-precision longitude series
 * at that day count. MoonAtDays takes their wrapped difference as the elongation, and derives from
 * it the illumination and, through MoonPhaseId, the phase id and its name. ComputeMoon chains
 * these steps and keeps no state between calls.
 */
#include "core/moon.h"

#include <cmath>

#include "core/astro.h"

namespace norvane {

namespace {

// Half-width of the New, Full and quarter phases in radians: the moon's mean daily motion, so
// each of those phases lasts about a day.
constexpr double kPhaseWindow = 0.2299715092729924;

// The phase ids are also string-table ids, so MoonAtDays looks up the name with the same number.
constexpr unsigned kNewMoon = 901;
constexpr unsigned kFullMoon = 902;
constexpr unsigned kFirstQuarter = 903;
constexpr unsigned kLastQuarter = 904;
constexpr unsigned kWaxingGibbous = 905;
constexpr unsigned kWaxingCrescent = 906;
constexpr unsigned kWaningCrescent = 907;
constexpr unsigned kWaningGibbous = 908;

}  // namespace

double MoonDays(const SYSTEMTIME& utcNow, int dayOffset) {
  // The series count from noon UTC of 1 January 2000 (J2000.0).
  SYSTEMTIME epoch;
  epoch.wYear = 2000;
  epoch.wMonth = 1;
  epoch.wDay = 1;
  epoch.wHour = 12;
  const int64_t ticks = CalendarTimeTicks(utcNow) - CalendarTimeTicks(epoch);
  // Dividing by ten million gives seconds, which is the tick unit CalendarTimeTicks is taken to
  // use; the integer divisions here and below drop the leftover seconds and minutes.
  const int64_t seconds = ticks / 10 / 1000 / 1000;
  const int64_t hours = seconds / 60 / 60;
  const float days = static_cast<float>(hours) / 24;
  return days + dayOffset;
}

double SunLongitudeForMoon(double t) {
  const double meanLongitude = NormaliseAngleToPi(4.894950556357702 + 0.017202792872432867 * t);
  const double meanAnomaly = NormaliseAngleToPi(6.240040941715241 + 0.017201970822332303 * t);
  return NormaliseAngleToPi(meanLongitude + 0.033423056105772654 * std::sin(meanAnomaly) +
                            0.00034906586011250815 * std::sin(2 * meanAnomaly));
}

double MoonLongitude(double t) {
  // mean longitude, then the evection, variation, annual and smaller terms, summed in this order
  double moon = 3.810402928988139 + 0.2299715092729924 * t;
  moon += 0.10978121300538382 * std::sin(2.3544492264588675 + 0.22802714171108798 * t);
  moon -= 0.02216568211714427 * std::sin(4.523893547058106 - 0.19751029422947353 * t);
  moon += 0.01151917338371277 * std::sin(4.113741161425908 + 0.4255374359405615 * t);
  moon += 0.0036651915311813354 * std::sin(4.710643782218297 + 0.45605428342217597 * t);
  moon -= 0.0033161256710688277 * std::sin(6.239552249511084 + 0.017201970364795604 * t);
  moon -= 0.001919862230618795 * std::sin(3.256784474849701 + 0.4617914591779074 * t);
  return NormaliseAngleToPi(moon);
}

unsigned MoonPhaseId(double e) {
  // New is tested first. Full wraps e + pi back into (-pi, pi] because elongations near full sit
  // at both ends: e = 3.0 gives 6.14 - 2pi = -0.14, which is inside the window. e = 1.6 lands in
  // first quarter (1.6 - 1.571 = 0.03), while e = 2.0 falls through to waxing gibbous.
  if (std::fabs(e) < kPhaseWindow) return kNewMoon;
  if (std::fabs(NormaliseAngleToPi(e + astro::kPi)) < kPhaseWindow) return kFullMoon;
  if (std::fabs(e - astro::kHalfPi) < kPhaseWindow) return kFirstQuarter;
  if (std::fabs(e + astro::kHalfPi) < kPhaseWindow) return kLastQuarter;
  if (e > astro::kHalfPi) return kWaxingGibbous;
  if (e > 0) return kWaxingCrescent;
  if (e > -astro::kHalfPi) return kWaningCrescent;
  return kWaningGibbous;
}

MoonRecord MoonAtDays(double t, const TextTable& texts) {
  MoonRecord moon;
  moon.sunLongitude = SunLongitudeForMoon(t);
  moon.moonLongitude = MoonLongitude(t);
  const double elongation = NormaliseAngleToPi(moon.moonLongitude - moon.sunLongitude);
  // Elongation 0 gives 0.5, a quarter (cos 0) gives 50.5 and full (cos -1) gives 100.5, which the
  // clamp brings to 100.
  moon.illumination = static_cast<float>((1 - std::cos(elongation)) * 50 + 0.5);
  if (moon.illumination > 100) moon.illumination = 100;
  moon.phaseId = MoonPhaseId(elongation);
  moon.phaseName = texts.Text(moon.phaseId);
  return moon;
}

MoonRecord ComputeMoon(const SYSTEMTIME& utcNow, int dayOffset, const TextTable& texts) {
  return MoonAtDays(MoonDays(utcNow, dayOffset), texts);
}

}  // namespace norvane
