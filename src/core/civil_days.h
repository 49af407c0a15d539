#pragma once

#include <cstdint>

namespace norvane {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, valid for any year; a
// month outside 1 to 12 is taken as it falls. Pure, any thread.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

// The date of a day number counted from 1970-01-01 (the inverse of DaysFromCivil).
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day);

}  // namespace norvane
