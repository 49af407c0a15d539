/*
 * Adapts the recorder, navigation, waypoint and map-view objects to the map's reader interfaces.
 * Each reader copies the shared data into a member buffer and returns a span over that buffer, so
 * the span stays valid only until the same reader runs again.
 */
#include "app/map_links.h"

#include "maps/map_view.h"
#include "navigation/navigation.h"
#include "tracks/recorder.h"
#include "waypoints/waypoints.h"

namespace norvane {

// The lambda runs inside WithMainPath, so the copy is made while the path cannot change.
std::span<const GPS_POSITION> MainPathCopy::Read() {
  recorder_.WithMainPath([this](std::vector<GPS_POSITION>& path) { buffer_.assign(path.begin(), path.end()); });
  return buffer_;
}

int PlaybackIndexOf(Recorder& recorder, const Navigation& navigation) {
  if (recorder.State() != TrackState::Playing) return -1;
  return int(navigation.Vars().targetIndex);
}

// The target index is read from the navigation before the recorder's track callback runs. The
// callback then only indexes the track.
std::optional<PointF> PlaybackTargetOf(Recorder& recorder, const Navigation& navigation) {
  if (recorder.State() != TrackState::Playing) return std::nullopt;
  const unsigned index = navigation.Vars().targetIndex;
  std::optional<PointF> target;
  recorder.WithMainTrack([&target, index](TRACK_PARAMS& track) {
    // An index past the track's last point leaves the result empty.
    if (index < track.points.size()) target = PointF{float(track.points[index].x), float(track.points[index].y)};
  });
  return target;
}

std::span<const GPS_POSITION> WaypointMarkers::Sightseeing() const {
  sights_.clear();
  if (!waypoints_.SightseeingMode()) return {};
  // The fourth field is 0 for every mark, and the fifth carries the entry's kind.
  for (const WAYPOINT& w : waypoints_.Sights()) sights_.push_back({w.x, w.y, w.z, 0, w.kind});
  return sights_;
}

std::span<const GPS_POSITION> WaypointMarkers::Waypoints() const {
  points_.clear();
  waypoints_.List().Read([this](std::span<const WAYPOINT> entries, size_t) {
    for (const WAYPOINT& w : entries) points_.push_back({w.x, w.y, w.z, 0, w.kind});
  });
  return points_;
}

// An index outside the list's current range gives no text.
std::optional<std::string> WaypointMarkers::MarkerText(size_t index) const {
  WAYPOINT w;
  if (!waypoints_.List().Get(index, w)) return std::nullopt;
  return std::string(WaypointName(w));
}

void MapViewWaypointMap::CentreOn(double x, double y, int zoomSteps) {
  view_.CentreOn(x, y, zoomSteps);
}

}  // namespace norvane
