#pragma once

#include "alarms/alarms.h"
#include "feature/alarms_feature.h"
#include "feature/window_control.h"

namespace norvane {

class GpsReceiver;
class WaypointList;

// The alarm area behind the window's seam: the Alarms library object it owns, with what its
// per-message checks read of the other areas. UI thread only (the cues it owns may be played
// from any thread).
class AlarmsArea : public AlarmsFeature {
 public:
  // `receiver` (may be null) takes the nearest waypoint found for each message, so that the views
  // and the Today feed read it in the live fix.
  AlarmsArea(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
             WindowControl& window, GpsReceiver* receiver, AlarmsLinks links = {});

  // UI thread, while wiring: the flat waypoint list and the track area's map layers (the
  // forbidden zones). Either may stay null: the checks then see no waypoints or no zones.
  void SetSources(const WaypointList* waypoints, const TrackMapLayers* layers) {
    waypoints_ = waypoints;
    layers_ = layers;
  }

  Alarms& Library() { return alarms_; }

  // Feature. 1915 ending with "From Wpt" opens the waypoint list for picking; the pick comes back
  // as 1915 with the chosen waypoint.
  int OnCommand(int id, intptr_t param) override;
  // The nearest waypoint, the waypoint alarms and the forbidden zones for each message.
  void OnFix(const FixEvent& fix) override;
  // Timer 2: the forbidden-zone sound.
  void OnTimer(int id) override { alarms_.OnTimer(id); }
  void Start() override { alarms_.Start(); }
  void Shutdown() override { alarms_.Shutdown(); }

  // AlarmsFeature
  void SpeedLimitDialog() override { alarms_.SpeedLimitsDialog(); }

 private:
  WindowControl& window_;
  GpsReceiver* receiver_;
  Alarms alarms_;
  const WaypointList* waypoints_ = nullptr;
  const TrackMapLayers* layers_ = nullptr;
  // The nearest waypoint and distance last written into the live fix (nothing written yet: -1).
  int32_t writtenNearest_ = -1;
  double writtenDistance_ = 0;
};

}  // namespace norvane
