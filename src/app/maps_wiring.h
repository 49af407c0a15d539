#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "feature/window_control.h"
#include "maps/maps_area.h"
#include "tracks/track_links.h"

namespace norvane {

class ImageStore;
struct Program;

// What a map paint reads of the program: the position and course of the receiver's fix and the
// main track's state from the track area. The main path, the playback index and the playback
// target come from the areas that own them once they are linked (each hook may be empty: no
// main path, no playback). Every member and hook runs on the UI thread.
class ProgramMapLive : public MapLiveState {
 public:
  explicit ProgramMapLive(const Program& program) : program_(program) {}
  GPS_POSITION Position() const override;
  double Course() const override;
  std::span<const GPS_POSITION> MainPath() const override {
    return mainPath ? mainPath() : std::span<const GPS_POSITION>{};
  }
  int TrackState() const override;
  int PlaybackIndex() const override { return playbackIndex ? playbackIndex() : -1; }
  std::optional<PointF> PlaybackTarget() const override { return playbackTarget ? playbackTarget() : std::nullopt; }

  // The main path's points, valid until the next call (InstallFeatures: a copy made under the
  // recorder's lock, which the reader thread holds while it adds a point).
  std::function<std::span<const GPS_POSITION>()> mainPath;
  std::function<int()> playbackIndex;
  std::function<std::optional<PointF>()> playbackTarget;
  // What the hooks and the other areas' map links read, kept as long as the maps area.
  std::shared_ptr<void> links;

 private:
  const Program& program_;
};

// What InstallMaps put in place.
struct InstalledMaps {
  MapsArea& area;        // the maps area, for linking it to the other areas
  TrackMap& trackMap;    // the map view as the track area fits and zooms it (MapViewTrackMap)
  ProgramMapLive& live;  // where the main path and the playback come from
};

// Puts the maps area in place of its empty shell: the map commands, the Map, Path and Custom
// maps views, following the position and the map geometry of the window. `images` decodes the
// raster maps; `markers` are the waypoint markers (none: no waypoints drawn); `layers` the track
// area's added layers (none: no layers). All must outlive the program's areas. UI thread, before
// the window runs.
InstalledMaps InstallMaps(Program& program, WindowControl& window, ImageStore& images,
                          const MapMarkerSource* markers = nullptr, const TrackMapLayers* layers = nullptr);

// The live state of the maps InstallMaps put in place; null while the maps are another area (or
// the empty shell). UI thread.
ProgramMapLive* InstalledMapLive(Program& program);

}  // namespace norvane
