#pragma once

#include "feature/feature.h"

namespace norvane {

inline constexpr int kCmdEnterXY = 1205, kCmdRecalculateRoute = 1206, kCmdDistanceFromHere = 1207;
inline constexpr int kCmdGo = 1245, kCmdGoAtDistance = 1250;
inline constexpr int kCmdPlayOptions = 1907;

inline constexpr CommandRange kNavigationCommands[] = {
    {kCmdEnterXY, kCmdDistanceFromHere},
    {kCmdGo, kCmdGo},
    {kCmdGoAtDistance, kCmdGoAtDistance},
    {kCmdPlayOptions, kCmdPlayOptions},
};

// Navigation along the main track or to a target: the single-target starts, "Recalculate route",
// the Play options, the turn warnings of timer 4. UI thread; the navigation variables are shared
// with the navigation step of the reader thread under the area's own lock.
class NavigationFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kNavigationCommands; }

  // Enter in the GPS view during playback: the navigation moves on to the next target.
  virtual void ForceAdvance() {}
};

}  // namespace norvane
