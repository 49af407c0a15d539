#include "alarms/alarms_area.h"

#include "feature/view_ids.h"
#include "gps/gps_receiver.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

namespace {
constexpr int kCmdViewWaypointList = 207;
}

AlarmsArea::AlarmsArea(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
                       WindowControl& window, GpsReceiver* receiver, AlarmsLinks links)
    : window_(window), receiver_(receiver), alarms_(platform, texts, main, settings, std::move(links)) {}

int AlarmsArea::OnCommand(int id, intptr_t param) {
  const int result = alarms_.OnCommand(id, param);
  if (id == kCmdWaypointAlarms && result == kWyPickWaypoint)
    window_.StartPicking(kCmdWaypointAlarms, kCmdViewWaypointList, kPickingForAlarms);
  return result;
}

void AlarmsArea::OnFix(const FixEvent& event) {
  GPS_CURRENT fix = event.fix;
  std::span<const POINTDRAWINGX> layers;
  if (layers_) layers = layers_->overlays;
  if (waypoints_)
    waypoints_->Read([&](std::span<const WAYPOINT> entries, size_t) { alarms_.OnFix(fix, entries, layers); });
  else
    alarms_.OnFix(fix, {}, layers);
  if (!receiver_) return;
  // Only a change goes back into the live fix: the reader parses on meanwhile under the same lock.
  // Unchanged means as this step last wrote it and as the message's snapshot still had it.
  if (fix.nearestWaypoint == writtenNearest_ && fix.nearestDistance == writtenDistance_ &&
      fix.nearestWaypoint == event.fix.nearestWaypoint && fix.nearestDistance == event.fix.nearestDistance)
    return;
  writtenNearest_ = fix.nearestWaypoint;
  writtenDistance_ = fix.nearestDistance;
  receiver_->UpdateFix([&fix](GPS_CURRENT& live) {
    live.nearestWaypoint = fix.nearestWaypoint;
    live.nearestDistance = fix.nearestDistance;
  });
}

}  // namespace norvane
