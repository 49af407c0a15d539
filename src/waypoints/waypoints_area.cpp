/*
 * Wires the Waypoints library into the window's feature seam and routes the feature calls to it.
 * The constructor wraps the map and online links in forwarders held here, so SetMap and SetOnline
 * can change their targets after Waypoints is built. Navigation is forwarded only when the given
 * links bring none.
 */
#include "waypoints/waypoints_area.h"

#include "tracks/track_commands.h"

namespace norvane {

WaypointsArea::WaypointsArea(const Platform& platform, const TextTable& texts, MainDocument& main,
                             const SettingsValues& settings, WindowControl& window, WaypointsLinks links,
                             Feature* tracks, Feature* navigation)
    : window_(window), tracks_(tracks) {
  navigation_.navigation = navigation;
  if (!links.navigation && navigation) links.navigation = &navigation_;
  map_.target = links.map;
  links.map = &map_;
  online_.target = links.online;
  links.online = &online_;
  waypoints_ = std::make_unique<Waypoints>(platform, texts, main, settings, window_, std::move(links));
}

int WaypointsArea::OnCommand(int id, intptr_t param) {
  // Commands from kCmdAssociateFile to kCmdRemoveAssociations belong to the track area; without
  // one they return 0.
  if (id >= kCmdAssociateFile && id <= kCmdRemoveAssociations) return tracks_ ? tracks_->OnCommand(id, param) : 0;
  return waypoints_->OnCommand(id, param);
}

bool WaypointsArea::ListGoUp(int viewId) {
  if (viewId != kViewWaypoints && viewId != kViewSpaceWaypoints) return false;
  return waypoints_->ListGoUp();
}

void WaypointsArea::OnListActivated(int viewId, int row) {
  if (viewId == kViewWaypoints || viewId == kViewSpaceWaypoints) waypoints_->OpenRow(row);
}

void WaypointsArea::OnListClicked(int viewId, int row, int x, int y) {
  if (viewId == kViewWaypoints || viewId == kViewSpaceWaypoints) waypoints_->OnListClick(row, x, y);
}

std::optional<PickedWaypoint> WaypointsArea::SelectedWaypoint() const {
  WAYPOINT waypoint;
  if (!waypoints_->SelectedWaypoint(-1, false, &waypoint)) return std::nullopt;
  picked_ = waypoint;
  PickedWaypoint picked;
  picked.x = waypoint.x;
  picked.y = waypoint.y;
  picked.z = waypoint.z;
  picked.name = std::string(WaypointName(waypoint));
  // param points at picked_, which the next call overwrites.
  picked.param = reinterpret_cast<intptr_t>(&picked_);
  return picked;
}

}  // namespace norvane
