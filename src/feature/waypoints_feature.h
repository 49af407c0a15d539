#pragma once

#include <optional>

#include "feature/feature.h"
#include "feature/view_ids.h"

namespace norvane {

inline constexpr int kCmdSightseeingMode = 358;
inline constexpr int kCmdViewWaypointOnline = 1399, kCmdViewWaypointInMap = 1400;

// "Go" (1245) and "Go at distance..." (1250) among the waypoint commands are the navigation's.
inline constexpr CommandRange kWaypointsCommands[] = {
    {kCmdSightseeingMode, kCmdSightseeingMode},
    {1230, 1244},
    {1246, 1249},
    {1351, 1370},  // associations (the tracks' 1361 to 1364 are handed on) and sightseeing
    {kCmdViewWaypointOnline, kCmdViewWaypointInMap},
};
inline constexpr int kWaypointsViews[] = {kViewWaypoints, kViewNearestWaypoints, kViewSpaceWaypoints};

// The waypoint store with its lists, the associations, sightseeing (its visited marks come with
// OnFix) and showing a waypoint in the map or the online map. UI thread.
class WaypointsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kWaypointsCommands; }
  std::span<const int> Views() const override { return kWaypointsViews; }

  // The waypoint selected in the waypoint list, if any.
  virtual std::optional<PickedWaypoint> SelectedWaypoint() const { return std::nullopt; }
};

}  // namespace norvane
