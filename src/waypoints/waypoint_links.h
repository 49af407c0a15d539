#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gps/gps_types.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class Tracks;

// What the waypoint area asks of the rest of the program, each behind a small interface that the
// program fills when it wires the area. All of them are called on the UI thread.

// The main window.
class WaypointsWindow {
 public:
  virtual ~WaypointsWindow() = default;
  virtual int CurrentView() const = 0;
  // Runs a command of the window now (the view commands 204 Map and 206 Tracks).
  virtual int SendCommand(int id, intptr_t param = 0) = 0;
  virtual void RequestRepaint(bool immediate = false) = 0;
};

// Navigation to a waypoint (the navigation area implements it).
class WaypointNavigation {
 public:
  virtual ~WaypointNavigation() = default;
  // Command 1245 "Go" or 1250 "Go at distance..." with the selected waypoint (null when no
  // waypoint row is selected). The navigation checks its own state first, asks what it needs
  // and starts the single-target run.
  virtual void Go(int command, const WAYPOINT* selected) = 0;
};

// The map view (the maps area implements it).
class WaypointMap {
 public:
  virtual ~WaypointMap() = default;
  // Resets the view, zooms in `zoomSteps` times and centres it on (x, y), without repainting.
  virtual void CentreOn(double x, double y, int zoomSteps) = 0;
};

// The online area.
class WaypointOnline {
 public:
  virtual ~WaypointOnline() = default;
  // Opens the live-map window with (x, y) as its fixed point (nothing when it is open already).
  virtual void ShowLiveMap(float x, float y) = 0;
  // The number of pursuit targets to append to the flat list: the lines of the pursuit addresses
  // when pursuit is on, else 0.
  virtual size_t PursuitTargetCount() const = 0;
};

// The camera that command 1352 takes a picture with.
class WaypointCamera {
 public:
  virtual ~WaypointCamera() = default;
  // The file of a new picture; none when cancelled.
  virtual std::optional<std::string> TakePicture() = 0;
};

// The parts of the program the waypoint area reaches besides the platform. Every member may be
// empty: without navigation "Go" does nothing, without a map "View in Map" only switches the view,
// without the online area there are no pursuit targets and no live map, without the track area
// the "Around this" shapes do nothing, without a fix the current position is an invalid fix.
struct WaypointsLinks {
  WaypointNavigation* navigation = nullptr;
  WaypointMap* map = nullptr;
  WaypointOnline* online = nullptr;
  WaypointCamera* camera = nullptr;
  // The track store and the map's added layers (the "Around this" shapes).
  Tracks* tracks = nullptr;
  // A copy of the current fix, and whether it comes from the simulation.
  std::function<GPS_CURRENT()> currentFix;
  std::function<bool()> simulating;
};

}  // namespace norvane
