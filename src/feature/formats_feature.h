#pragma once

#include "feature/feature.h"

namespace norvane {

inline constexpr CommandRange kFormatsCommands[] = {
    {1301, 1350},  // export and import (the associations 1351 to 1370 are the waypoints')
    {1371, 1398},
};

// Import and export of waypoints and tracks: GPX, KML and KMZ, LOC, track XML. UI thread.
class FormatsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kFormatsCommands; }
};

}  // namespace norvane
