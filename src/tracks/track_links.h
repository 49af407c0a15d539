#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "tracks/track_types.h"

namespace norvane {

class XMLElement;

// What the track area asks of the rest of the program, each behind a small interface that the
// program fills when it wires the area. UI thread unless noted.

// The main window.
class TracksWindow {
 public:
  virtual ~TracksWindow() = default;
  virtual int CurrentView() const = 0;
  // Runs a command of the window now (view commands 201, 204, 206, 213; 1286 back to this area).
  virtual int SendCommand(int id, intptr_t param = 0) = 0;
  // A repaint, at most one per 800 ms unless immediate.
  virtual void RequestRepaint(bool immediate = false) = 0;
};

// The map box as the track area reads it.
struct TrackMapBox {
  double south = -90, west = -180, north = 90, east = 180;
};

// The map view (the maps area implements it).
class TrackMap {
 public:
  virtual ~TrackMap() = default;
  // The box shown now; nothing when there is no map.
  virtual std::optional<TrackMapBox> Box() const = 0;
  // One step of the map's zoom-in command, without a repaint.
  virtual void ZoomIn() = 0;
  // Fits the view to the points, and to every overlay when asked (the track layers).
  virtual void FitToTracks(std::span<const GPS_POSITION> path, bool withOverlays) = 0;
};

// Playback of the main track (the navigation area implements it).
class TrackPlayback {
 public:
  virtual ~TrackPlayback() = default;
  // The play options before a track run; false when cancelled.
  virtual bool ConfirmPlayOptions() = 0;
  // The main track holds the route (state still idle) and the main path its points: the run
  // starts (path view, fitted map, nearest target, state playing, turn timer).
  virtual void StartRun() = 0;
  // GPS reader thread, with the recorder's lock held: the navigation step of a playing main track
  // for a valid fix. It must not wait for the UI thread.
  virtual void NavigateFix(TRACK_PARAMS& mainTrack, const GPS_CURRENT& fix) = 0;
};

// The association operations of the waypoint store, applied to a stored track element.
class TrackAssociations {
 public:
  virtual ~TrackAssociations() = default;
  // operation: 1351 attach an existing file, 1352 a camera picture, 1353 a voice note, 1354
  // remove all. True when the element changed (the track is then written back).
  virtual bool Apply(int operation, XMLElement& element) = 0;
};

}  // namespace norvane
