#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/systemtime.h"

namespace norvane {

// Cuts an NMEA block into sentences: each ends at a carriage return, and the next one starts two
// bytes later (the line feed is skipped without looking at it). An empty sentence or the end of
// the block ends the splitting, so lines ended by bare line feeds stay one sentence.
std::vector<std::string_view> SplitLines(std::string_view block);

// Splits a sentence at every comma. Field 0 is the sentence name; empty fields are kept; the
// asterisk and checksum stay at the end of the last field.
std::vector<std::string_view> SplitFields(std::string_view sentence);

// atoi and atof of a field: leading blanks, a sign, digits; the conversion stops at the first
// character that does not fit (the asterisk of the checksum, for example). Garbage reads as 0.
int NmeaInt(std::string_view field);
double NmeaDouble(std::string_view field);
// A decimal number held in single precision; values beyond the float range saturate.
float NmeaFloat(std::string_view field);

// ddmm.mmmm or dddmm.mmmm to decimal degrees: the minutes are the number that starts two
// characters before the decimal point, the degrees the integer before them. No decimal point
// gives 0. When the point is fewer than two characters from the start the whole text is minutes.
double ParseNmeaAngle(std::string_view text);
// The same angle as milliarcseconds (degrees x 3,600,000 + minutes x 60,000).
int64_t ParseNmeaAngleMilliarcseconds(std::string_view text);

// The local time of day for a UTC time: the minute minus `biasMinutes` (local = UTC - bias), with
// the hour stepped on every minute overflow and wrapping between 23 and 0. Only the hour and the
// minute change; the date is not rolled.
SYSTEMTIME ApplyUtcBias(const SYSTEMTIME& time, int biasMinutes);

}  // namespace norvane
