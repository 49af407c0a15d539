#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "gps/gps_types.h"
#include "tracks/track_types.h"

namespace norvane::test {

// Positions in metres east and north of a point in central Europe, on the 6371 km sphere.
inline constexpr double kBaseX = 10.0, kBaseY = 50.0;
inline constexpr double kMetresPerDegree = 6371000.0 * 3.14159265358979 / 180.0;

inline double XAt(double east) {
  return kBaseX + east / (kMetresPerDegree * std::cos(kBaseY * 3.14159265358979 / 180.0));
}
inline double YAt(double north) {
  return kBaseY + north / kMetresPerDegree;
}

inline TrackPoint PointAt(double east, double north, int speedLimit = 0, double z = 0) {
  TrackPoint p;
  p.fixStatus = 1;
  p.x = XAt(east);
  p.y = YAt(north);
  p.z = z;
  p.speedLimit = speedLimit;
  return p;
}

inline std::vector<TrackPoint> RouteAt(std::initializer_list<std::pair<double, double>> metres) {
  std::vector<TrackPoint> route;
  for (auto [e, n] : metres) route.push_back(PointAt(e, n));
  return route;
}

// A valid fix at a place, moving along `course` at `kmh`.
inline GPS_CURRENT FixAt(double east, double north, double kmh = 20, double course = 0, double z = 0) {
  GPS_CURRENT f;
  f.fixStatus = 1;
  f.x = XAt(east);
  f.y = YAt(north);
  f.z = z;
  f.course = course;
  SetSpeedsFromKnots(f, static_cast<float>(kmh / 1.852));
  f.speedKmh = kmh;  // exactly, as the rules compare it
  f.speedMs = kmh / 3.6;
  return f;
}

}  // namespace norvane::test
