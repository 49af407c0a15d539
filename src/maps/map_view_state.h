#pragma once

#include "platform/geometry.h"

namespace norvane {

struct SettingsValues;

// The four map modes, stored as integers.
enum class MapMode : int { Cartesian2D = 0, Polar2D = 1, Cartesian3D = 2, Polar3D = 3 };

constexpr bool Is3DMode(MapMode mode) {
  return mode == MapMode::Cartesian3D || mode == MapMode::Polar3D;
}

// The one map view state of the program: the longitude/latitude box, rotation and mode, the polar
// picture and the 3D camera. Not saved between runs. UI thread only.
struct MapViewState {
  double south = -90, west = -180, north = 90, east = 180;
  MapMode mode = MapMode::Cartesian2D;
  int rotationDeg = 0;  // kept in [0, 360)
  int latLines = 12, lonLines = 12;
  float latStep = 0, lonStep = 0;  // one grid interval, recomputed on every cartesian repaint
  float polarRange = 180;
  float polarPanX = 0, polarPanY = 0;  // pixels
  int polarRings = 4;
  int spokeStepDeg = 30;
  unsigned zoomOutDepth = 0;
  float halfSpan = 90;
  float scaleX = 1.0f, scaleY = 2.0f, scaleZ = 0.01f;
  float eyeX = 0, eyeY = 0, eyeZ = 0;
  float rotX = 0, rotY = 0, rotZ = 0;  // radians
  bool markerOnlyUpdate = false;
};

// The settings the map geometry reads (cfg\norv), with the start-up repairs already applied.
struct MapSettings {
  int margin = 20;    // inset of the cartesian frame
  bool mfp = false;   // follow the position when it leaves the box
  bool mrp = true;    // course up on the 2D map
  bool mr3p = true;   // the following 3D camera turns with the map rotation
  float mzs = 0.01f;  // scaleZ
  bool pwa = false;   // 3D points keep their altitude
  bool mcv = false;   // drop points outside the box
  bool lof = false;   // offline raster maps in use
  bool drp = true;    // recording keeps the map's rotation
  bool cpc = true;    // the Path view keeps the position centred and course-up
};
MapSettings MapSettingsOf(const SettingsValues& settings);

// The views that draw a map, by view id.
inline constexpr int kMapsViewMap = 4, kMapsViewPath = 13, kMapsViewFlight = 19, kMapsViewDrive = 29;
constexpr bool IsMapsCalculatorView(int viewId) {
  return viewId >= 21 && viewId <= 23;
}

// The cartesian frame: R inset by the margin on every side.
Rect InsetFrame(const Rect& r, int margin);
// The polar frame: the largest square that fits R, centred in R and shifted by the pan.
Rect PolarFrame(const Rect& r, const MapViewState& state);

// The box test of the culling rules: longitude in [west, east] and latitude in [south, north].
bool InsideBox(const MapViewState& state, double x, double y);

}  // namespace norvane
