#pragma once

#include "core/systemtime.h"

namespace norvane {

// Text 701, asked before the clock is set from a fix that is not valid or is simulated.
inline constexpr const char* kInvalidPositionQuestion = "Warning: Invalid/Simulated GPS Position! Continue?";

// The system time that "GPS Time to System" sets: the system's UTC time `now` with the month,
// day, hour, minute and second of the fix's UTC time. The year stays the system's, unless the
// fix lies across a new year from it (a fix of 31 December 23:59:30 read at 00:00:10 on
// 1 January): then the year next to `now` is taken, so the clock never jumps by a year. The
// milliseconds stay the system's.
SYSTEMTIME SystemTimeFromFix(const SYSTEMTIME& now, const SYSTEMTIME& fixUtc);

}  // namespace norvane
