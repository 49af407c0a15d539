#pragma once

#include <optional>
#include <span>
#include <vector>

#include "maps/map_painter.h"
#include "tracks/track_types.h"
#include "waypoints/waypoint_links.h"

namespace norvane {

class MapView;
class Navigation;
class Recorder;
class Waypoints;

// The main path as the map paint reads it. The reader thread changes the recorder's main path
// under the recorder's lock; Read copies it under that lock into a buffer kept between paints,
// so the paint draws a copy nobody changes meanwhile, and a paint allocates nothing once the
// buffer has grown to the longest path. UI thread only.
class MainPathCopy {
 public:
  explicit MainPathCopy(Recorder& recorder) : recorder_(recorder) {}
  // The main path as it stands, valid until the next Read.
  std::span<const GPS_POSITION> Read();

 private:
  Recorder& recorder_;
  std::vector<GPS_POSITION> buffer_;
};

// The playback on the map: the index of the navigation's target point and that point of the
// main track while the main track plays back; -1 and none otherwise. Takes the recorder's lock,
// then (never inside it) the navigation's. UI thread only.
int PlaybackIndexOf(Recorder& recorder, const Navigation& navigation);
std::optional<PointF> PlaybackTargetOf(Recorder& recorder, const Navigation& navigation);

// The waypoint markers of the map: the waypoint area's flat list (with the pursuit targets, each
// mark holding the entry's kind) and, while sightseeing mode is on, its sightseeing list (the mark
// holding the visited flag). Each read copies the list as it stands (after any rebuild, with the
// targets where the pursuit worker moved them) into a buffer kept between paints, so a paint
// allocates nothing once the buffers have grown. The flat list is read under its own lock.
// UI thread only.
class WaypointMarkers : public MapMarkerSource {
 public:
  explicit WaypointMarkers(const norvane::Waypoints& waypoints) : waypoints_(waypoints) {}
  std::span<const GPS_POSITION> Sightseeing() const override;
  std::span<const GPS_POSITION> Waypoints() const override;
  // The name of the flat list's entry at `index` (the index of the last paint's Waypoints()).
  std::optional<std::string> MarkerText(size_t index) const override;

 private:
  const norvane::Waypoints& waypoints_;
  mutable std::vector<GPS_POSITION> sights_, points_;
};

// The maps area's view as the waypoint area centres it ("View in map"). UI thread only.
class MapViewWaypointMap : public WaypointMap {
 public:
  explicit MapViewWaypointMap(MapView& view) : view_(view) {}
  void CentreOn(double x, double y, int zoomSteps) override;

 private:
  MapView& view_;
};

// The links above as the program keeps them, as long as the maps area (ProgramMapLive::links).
struct MapLinks {
  MapLinks(Recorder& recorder, const norvane::Waypoints& waypoints) : mainPath(recorder), markers(waypoints) {}
  MainPathCopy mainPath;
  WaypointMarkers markers;
  std::optional<MapViewWaypointMap> waypointMap;  // made once the maps area is there
};

}  // namespace norvane
