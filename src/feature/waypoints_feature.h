#pragma once

#include <optional>

#include "feature/feature.h"
#include "feature/view_ids.h"

namespace norvane {

inline constexpr int kCmdPlayOptions = 1907;

inline constexpr CommandRange kWaypointsCommands[] = {
    {1230, 1250},  // waypoint commands
    {1351, 1370},  // associations and sightseeing
    {kCmdPlayOptions, kCmdPlayOptions},
};
inline constexpr int kWaypointsViews[] = {kViewWaypoints, kViewNearestWaypoints, kViewSpaceWaypoints};

// The waypoint store with its lists, sightseeing, and the navigation along a track or to a
// target (its turn warnings run on timer 4). UI thread; the navigation variables are shared
// with the navigation step of the reader thread (OnReaderFix) under the area's lock.
class WaypointsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kWaypointsCommands; }
  std::span<const int> Views() const override { return kWaypointsViews; }

  // The waypoint selected in the waypoint list, if any.
  virtual std::optional<PickedWaypoint> SelectedWaypoint() const { return std::nullopt; }
  // Enter in the GPS view during playback: the navigation moves on to the next target.
  virtual void ForceAdvance() {}
};

}  // namespace norvane
