#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane {

struct GPS_CURRENT;

// The longest tracking address sent; a longer one is cut.
inline constexpr size_t kMaxTrackingUrl = 1000;

// The tracking address for a fix: the template with the FIRST occurrence only of each
// placeholder replaced, in this order: "%1" longitude, "%2" latitude, "%3" altitude, "%4" speed
// in the speed unit `speedUnit` ("smv"), "%5" course (each "%f"), "%6" hour, "%7" minute, "%8"
// second of the fix's local time (each "%02u"). A placeholder that does not occur is skipped; a
// second occurrence stays as it is. Cut to kMaxTrackingUrl bytes (never inside a UTF-8
// character). Any thread (pure).
std::string TrackingUrl(std::string_view urlTemplate, const GPS_CURRENT& fix, int speedUnit);

// Replaces the first occurrence of `placeholder` in `text`; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value);

}  // namespace norvane
