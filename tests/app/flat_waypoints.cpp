// The flat waypoint list read apart from the window's headers (the waypoint area's command names
// and the window's share some spellings).
#include "flat_waypoints.h"

#include "waypoints/waypoints.h"

namespace norvane::test {

std::vector<std::string> FlatWaypointNames(const Waypoints& waypoints) {
  std::vector<std::string> names;
  for (const WAYPOINT& w : waypoints.List().Snapshot()) names.emplace_back(WaypointName(w));
  return names;
}

std::pair<double, double> FlatWaypointPosition(const Waypoints& waypoints, size_t i) {
  WAYPOINT w;
  if (!waypoints.List().Get(i, w)) return {0, 0};
  return {w.x, w.y};
}

}  // namespace norvane::test
