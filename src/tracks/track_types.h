#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "feature/track_state.h"
#include "gps/gps_types.h"

namespace norvane {

// A track point is a copy of the fix taken when it was recorded. Besides the fix fields it uses
// `mark` (1 for a point marked with "Mark now"), `speedLimit` (the limit entered at this point,
// 0 none) and `currentCellId` (the radio cell when it was recorded).
using TrackPoint = GPS_CURRENT;

// A file attached to a point of a stored track.
struct TRACK_FILE_ASSOC {
  uint32_t pointIndex = 0;  // index of the point in the stored order
  std::string file;         // path, UTF-8
  friend bool operator==(const TRACK_FILE_ASSOC&, const TRACK_FILE_ASSOC&) = default;
};

// One track in memory. The main track is the one that is recorded into and played; every other
// one is a temporary (a track loaded for a command, an entry of the join list).
struct TRACK_PARAMS {
  std::string name;             // UTF-8
  float angleThreshold = 0;     // recording filter: turn angle, degrees
  float minSpeed = 0;           // recording filter: minimum speed, km/h
  float altitudeThreshold = 0;  // recording filter: altitude change, metres
  bool normalized = false;      // the stored track carries norm="1"
  std::vector<TRACK_FILE_ASSOC> associations;
  std::vector<TrackPoint> points;
  float courseDeviation = 0;  // recording filter state: deviation of the last rejected fix
  float lastCourse = -1;      // course of the last recorded point; -1 = none yet
  float lastAltitude = 0;     // altitude of the last recorded point
  uint32_t lastCellId = 0;    // cell of the last recorded point
  TrackState state = TrackState::Idle;
  int32_t backupCountdown = 0;  // minutes to the next backup while recording
};

// One entry of a directory listing of the track store.
struct DIRECTORYTRACKINFO {
  std::string name;  // file or folder name, UTF-8
  bool isDirectory = false;
  uint32_t pointCount = 0;  // not filled by the listing
};

// A point of the main path and of the map's overlays.
struct GPS_POSITION {
  double x = 0, y = 0, z = 0;
  uint32_t cellId = 0;
  int32_t mark = 0;
  friend bool operator==(const GPS_POSITION&, const GPS_POSITION&) = default;
};

// The position of a track point as the map draws it.
inline GPS_POSITION PositionOf(const TrackPoint& p) {
  return {p.x, p.y, p.z, p.currentCellId, p.mark};
}

// Points whose longitude and latitude both lie within this distance of 0 are never recorded,
// stored or loaded: a receiver without a fix reports 0, 0.
inline constexpr double kNullIsland = 0.001;
inline bool IsNullPosition(double x, double y) {
  return x <= kNullIsland && x >= -kNullIsland && y <= kNullIsland && y >= -kNullIsland;
}

}  // namespace norvane
