#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace norvane {
class Waypoints;
}

namespace norvane::test {

// The names of the flat waypoint list, in order.
std::vector<std::string> FlatWaypointNames(const Waypoints& waypoints);
// Entry i's longitude and latitude (0, 0 when there is none).
std::pair<double, double> FlatWaypointPosition(const Waypoints& waypoints, size_t i);

}  // namespace norvane::test
