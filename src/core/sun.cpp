#include "core/sun.h"

#include <cmath>

#include "core/astro.h"

namespace norvane {

namespace {

double Rad(double degrees) {
  return degrees * astro::kRadiansPerDegree;
}

// The sun's apparent diameter and the refraction at the horizon, in degrees, as stored.
constexpr double kSunDiameter = 0.5299999713897705;
constexpr double kRefraction = 0.5666666626930237;
// Above this the sun stays up all day and the hour angle is taken as 12 hours.
constexpr double kMidnightSunLimit = 0.99999;

// Brings a time of day in hours into [0, 24]; a time just past 24 is the next morning.
double IntoDay(double hours) {
  if (std::fabs(hours) > 48) hours = std::fmod(hours, 24);
  while (hours > 24) hours -= 24;
  while (hours < 0) hours += 24;
  return hours;
}

void StoreTime(double hours, SYSTEMTIME& time) {
  const double whole = std::trunc(hours);
  time.wHour = static_cast<uint16_t>(whole);
  time.wMinute = static_cast<uint16_t>(std::trunc((hours - whole) * 60));
}

}  // namespace

double SunDayNumber(int year, int month, int day) {
  return day + ((year + (month + 9) / 12) * -7) / 4 + month * 275 / 9 + year * 367 - 730531.5 + 12.0 / 24;
}

bool ComputeSun(double longitude, double latitude, SunRecord& sun, const SYSTEMTIME& localNow,
                int utcMinusLocalMinutes) {
  if (!std::isfinite(longitude) || !std::isfinite(latitude)) return false;
  const double d = SunDayNumber(localNow.wYear, localNow.wMonth, localNow.wDay);

  // solar position at noon of the day
  const double meanLongitude = NormaliseAngleToTurn(Rad(280.461) + Rad(0.9856474) * d);
  const double meanAnomaly = NormaliseAngleToTurn(Rad(357.528) + Rad(0.9856003) * d);
  const double eclipticLongitude =
      NormaliseAngleToTurn(meanLongitude + Rad(1.915) * std::sin(meanAnomaly) + Rad(0.02) * std::sin(2 * meanAnomaly));
  const double obliquity = Rad(23.439) - Rad(0.0000004) * d;
  const double rightAscension =
      std::atan2(std::sin(eclipticLongitude) * std::cos(obliquity), std::cos(eclipticLongitude));
  const double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude));

  // equation of time in minutes (around the September equinox it comes out a whole day off,
  // which bringing the times into the day below absorbs)
  double q = meanLongitude - rightAscension;
  if (meanLongitude < astro::kPi) q += astro::kFullTurn;
  const double equationOfTime = (1 - q / astro::kFullTurn) * 1440;

  // hour angle of sunrise and sunset; the horizon correction leans toward the nearer pole
  double correction = Rad(kSunDiameter * 0.5 + kRefraction);
  if (latitude < 0) correction = -correction;
  double a = std::tan(Rad(latitude)) * std::tan(declination + correction);
  SunDay day = SunDay::kRiseAndSet;
  if (a > kMidnightSunLimit) {
    a = 1;
    day = SunDay::kMidnightSun;
  } else if (!(a >= -1)) {  // also catches a NaN from an absurd latitude
    a = -1;
    day = SunDay::kPolarNight;
  }
  const double hourAngle = std::asin(a) + astro::kHalfPi;
  const double h = hourAngle * 12 / astro::kPi;

  const double zoneHours = -utcMinusLocalMinutes / 60.0;
  const double rise = IntoDay(12 - h + zoneHours - longitude / 15 + equationOfTime / 60);
  const double set = IntoDay(zoneHours + h + 12 - longitude / 15 + equationOfTime / 60);

  sun.sunrise = SYSTEMTIME{};
  sun.sunset = SYSTEMTIME{};
  StoreTime(rise, sun.sunrise);
  StoreTime(set, sun.sunset);
  sun.day = day;
  return true;
}

}  // namespace norvane
