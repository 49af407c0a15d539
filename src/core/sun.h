#pragma once

#include <cstdint>

#include "core/systemtime.h"

namespace norvane {

// How the sun behaves on the day of a sun record.
enum class SunDay : uint8_t {
  kRiseAndSet,   // it rises and sets; sunrise and sunset hold the two times
  kMidnightSun,  // it never sets (polar day): both times hold the solar midnight
  kPolarNight,   // it never rises (polar night): both times hold the solar noon
};

// Sunrise and sunset in local time. Only wHour and wMinute are written, always 0..23 and 0..59
// (24:00 can only appear for a time that falls exactly on midnight). Views show the times for
// kRiseAndSet and a "no sunrise / no sunset" mark for the other two kinds.
struct SunRecord {
  SYSTEMTIME sunrise;
  SYSTEMTIME sunset;
  SunDay day = SunDay::kRiseAndSet;
};

// Day number of a calendar date at noon: 0 at noon of 1 January 2000, with the truncating
// integer divisions of the classic low-precision formula.
double SunDayNumber(int year, int month, int day);

// Sunrise and sunset for the local date of localNow at the given place (degrees, east and north
// positive), with a low-precision solar position and an hour-angle rule that allows for the
// sun's half diameter and refraction. utcMinusLocalMinutes is the program's UTC bias (UTC minus
// local time in minutes, -60 in Central Europe in winter). Times that fall outside the day (far
// west or east of the zone's meridian) are brought into 0..24 hours.
// Returns false, leaving sun unchanged, when a coordinate is not a finite number.
bool ComputeSun(double longitude, double latitude, SunRecord& sun, const SYSTEMTIME& localNow,
                int utcMinusLocalMinutes);

}  // namespace norvane
