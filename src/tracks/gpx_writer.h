#pragma once

#include <memory>
#include <string>

#include "core/systemtime.h"
#include "tracks/track_types.h"

namespace norvane {

class XMLElement;

// The GPX 1.0 point and track writer (the recording backup writes its route form; the GPX
// exports use the same pieces). Any thread (pure functions of their arguments).

// One exported point: the first fields match a waypoint, so a waypoint exports by filling name,
// x, y and z.
struct GpxPoint {
  std::string name;
  double x = 0, y = 0, z = 0;  // longitude, latitude, metres
  SYSTEMTIME time{};           // UTC
  SYSTEMTIME localTime{};
  float course = 0;  // degrees
  float speed = 0;   // km/h
};

enum class GpxPointKind { Waypoint = 0, RoutePoint = 1, TrackPoint = 2 };

// "%04u-%02u-%02uT%02u:%02u:%02uZ" of a UTC time.
std::string GpxTimeText(const SYSTEMTIME& utc);

// The UTC time of a local time, with UTC = local + `utcMinusLocalMinutes`, the date carried over
// month and year ends. An empty time (year 0) stays empty.
SYSTEMTIME LocalToUtc(const SYSTEMTIME& local, int utcMinusLocalMinutes);

// `wpt`, `rtept` or `trkpt`: attributes lat then lon ("%f"), children ele, name, time, speed,
// course.
std::unique_ptr<XMLElement> GpxPointElement(const GpxPoint& point, GpxPointKind kind);

// `trk` (asTrack) or `rte`: children name, number ("%u"), then the points named "p #%u" (1-based),
// in a `trkseg` for a track or directly in a route. A point without a UTC date takes its local time
// turned to UTC; a point without either is written with the zero date.
std::unique_ptr<XMLElement> GpxTrackElement(const TRACK_PARAMS& track, unsigned number, bool asTrack,
                                            int utcMinusLocalMinutes);

// The output form of every GPX file: one space of indentation per level, an element holding one
// text on one line.
void SetGpxFormat(XMLElement& root);

}  // namespace norvane
