/*
 * Builds the map geometry's settings from the run's settings values, and computes the cartesian
 * and polar drawing frames and the box test from a MapViewState.
 */
#include "maps/map_view_state.h"

#include <algorithm>

#include "settings/settings_values.h"

namespace norvane {

MapSettings MapSettingsOf(const SettingsValues& s) {
  MapSettings m;
  m.margin = s.mapMargin;
  m.mfp = s.mapFollowsPosition;
  m.mrp = s.mapRotatesPosition;
  m.mr3p = s.mapRotates3DPosition;
  // A zero zScale becomes 0.01, so the 3D vertical scale is never zero.
  m.mzs = s.zScale == 0 ? 0.01f : s.zScale;
  m.pwa = s.projectWaypointAltitude;
  m.mcv = s.mapCutView;
  m.lof = s.offlineMaps;
  m.drp = s.drawPath;
  m.cpc = s.centrePosition;
  return m;
}

Rect InsetFrame(const Rect& r, int margin) {
  return {r.left + margin, r.top + margin, r.right - margin, r.bottom - margin};
}

Rect PolarFrame(const Rect& r, const MapViewState& state) {
  const int side = std::min(r.Width(), r.Height());
  // Example: a 480 x 640 rect gives side 480 and offsets 0 and 80, before the pan moves the
  // square.
  const int left = r.left + (r.Width() - side) / 2 + int(state.polarPanX);
  const int top = r.top + (r.Height() - side) / 2 + int(state.polarPanY);
  return {left, top, left + side, top + side};
}

bool InsideBox(const MapViewState& s, double x, double y) {
  return x >= s.west && x <= s.east && y >= s.south && y <= s.north;
}

}  // namespace norvane
