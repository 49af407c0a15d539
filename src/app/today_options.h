#pragma once

#include <cstdint>

namespace norvane {

class XMLDocument;

// The Today display choices as stored: "tde" in cfg\norv switches the feed on; "c1" to "c6" in
// cfg\tdp choose the lines position, speed, nearest waypoint, playback, satellites, altitude and
// bearing; "c7" the cell id line; "auto" sends every line and lets the empty ones drop out.
// Nothing stored gives a switched-off feed (flags 0: the display shows no lines).
struct TodayOptions {
  bool enabled = false;
  bool automatic = false;
  uint32_t lines = 0;  // TodayLine bits 0 to 6
};

TodayOptions LoadTodayOptions(const XMLDocument& document);
void SaveTodayOptions(const TodayOptions& options, XMLDocument& document);

// The flags word of the status record: 0 when switched off, every line in automatic mode, the
// chosen lines otherwise.
uint32_t TodayFlags(const TodayOptions& options);
// Read at each request, so that a change in the options grid acts at once.
uint32_t LoadTodayFlags(const XMLDocument& document);

}  // namespace norvane
