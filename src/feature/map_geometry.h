#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"

namespace norvane {

// The longitude/latitude box a map view shows and its rotation in degrees.
struct MapBox {
  double south = -90, west = -180, north = 90, east = 180;
  int rotationDeg = 0;
};

// What an on-screen map button at a press position is.
struct MapButtonHit {
  enum Kind { None, Button, StripBelowButtons } kind = None;
  int command = 0;  // the button's command
};

// The map view geometry as the main window's pointer, key and debug handling needs it; the map
// view state behind it belongs to the maps area. Zoom, pan, rotation and mode change through the
// maps area's commands (331 to 360, 11001 to 11050), not here.
//
// UI thread only. With no map state (before the maps area is there) there is no box, no button,
// no marker and no conversion.
class MapGeometry {
 public:
  virtual ~MapGeometry() = default;
  // The box shown now.
  virtual std::optional<MapBox> Box() const { return std::nullopt; }
  // Moves the box (the window's drag); the mode, scale and camera stay.
  virtual void SetBox(const MapBox& box) {}
  // The window's drag of the box ended (the button went up after the box moved).
  virtual void DragEnded() {}
  // The map is in one of the 3D modes; in the flat cartesian mode (Cartesian2D, the start mode).
  virtual bool Is3D() const { return false; }
  virtual bool IsCartesian2D() const { return true; }
  // The on-screen button (the map's tap zones) at a client position.
  virtual MapButtonHit ButtonAt(int x, int y) const { return {}; }
  // The information text of the marker drawn at a client position (last drawn first), if any.
  virtual std::optional<std::string> MarkerTextAt(int x, int y) const { return std::nullopt; }
  // A client position as longitude (x) and latitude (y), over the whole client area.
  virtual std::optional<PointF> ScreenToWorld(int x, int y) const { return std::nullopt; }
  // A longitude and latitude as a client position, or nothing when it is not shown.
  virtual std::optional<Point> WorldToScreen(double x, double y) const { return std::nullopt; }
};

}  // namespace norvane
