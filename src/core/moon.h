#pragma once

#include <string>

#include "core/systemtime.h"
#include "core/text.h"

namespace norvane {

// The moon as the statistics and moon views show it.
struct MoonRecord {
  // Illuminated fraction in percent plus 0.5 (so that "%.0f" rounds), at most 100.
  float illumination = 0;
  // Phase name: the text of phaseId from the string table.
  std::string phaseName;
  // 901 New Moon, 902 Full Moon, 903 first quarter, 904 last quarter, 905 waxing gibbous,
  // 906 waxing crescent, 907 waning crescent, 908 waning gibbous (string-table ids).
  unsigned phaseId = 0;
  double moonLongitude = 0;  // ecliptic longitude, radians in (-pi, pi]
  double sunLongitude = 0;   // ecliptic longitude, radians in (-pi, pi]
};

// Days since noon UTC of 1 January 2000, the epoch of the series below, counted in whole hours
// of the UTC time now, plus dayOffset whole days (0 today, 1 tomorrow). The time zone plays no
// part: the moon is the same everywhere at one moment.
double MoonDays(const SYSTEMTIME& utcNow, int dayOffset);

// Low-precision ecliptic longitudes (radians in (-pi, pi]) at t days from MoonDays.
double SunLongitudeForMoon(double t);
double MoonLongitude(double t);

// Phase id (901..908) of the elongation e = moon - sun longitude in (-pi, pi].
unsigned MoonPhaseId(double elongation);

// The moon record at t days from MoonDays.
MoonRecord MoonAtDays(double t, const TextTable& texts);

// The moon record for the UTC time now plus dayOffset days. utcNow comes from the clock
// (Clock::SystemTime, never the local time); nothing else is read.
MoonRecord ComputeMoon(const SYSTEMTIME& utcNow, int dayOffset, const TextTable& texts);

}  // namespace norvane
