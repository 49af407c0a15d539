#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "alarms/alarms_dialogs.h"
#include "alarms/forbidden_zones.h"
#include "alarms/sound_cues.h"
#include "alarms/speed_limits.h"
#include "alarms/waypoint_alarms.h"
#include "feature/alarms_feature.h"
#include "platform/platform.h"
#include "tracks/track_layers.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class TextTable;
struct MainDocument;
struct SettingsValues;

// The timer of the alarm area (its command ids are the seam's, feature/alarms_feature.h).
inline constexpr int kTimerZone = 2;

inline constexpr bool IsAlarmsCommand(int id) {
  return id == kCmdSoundOptions || id == kCmdWaypointAlarms;
}

// What the alarm area reads of the rest of the program. Every member may be empty.
struct AlarmsLinks {
  // UI thread: the receiver's current fix ("From GPS").
  std::function<GPS_CURRENT()> currentFix;
};

// The alarm area: the sound cues every area plays through, the waypoint alarms, the nearest
// waypoint, the forbidden zones and the speed limits, with their dialogs.
//
// Threads: Cues() and Limits() may be used from any thread (each guards itself); everything else
// runs on the UI thread.
class Alarms {
 public:
  Alarms(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
         AlarmsLinks links = {});
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  // --- The window's steps (UI thread) ---

  // 1914 "Sounds..." (DIALOG_SOUNDOPTIONS) or 1915 "Waypoint Alarms..." (DIALOG_WYALARMS, opened
  // with the waypoint in `param` when it is a WAYPOINT pointer, else 0). Returns the dialog's
  // result: kWyPickWaypoint (99) asks the window to let the user pick a waypoint and to send 1915
  // again with it.
  int OnCommand(int id, intptr_t param = 0);
  // For every message from the receiver, after the frame skip: the nearest waypoint (written into
  // `fix`, the record the views and the Today feed read), the waypoint alarms, the forbidden zones,
  // in that order. `waypoints` is the flat list (read under its lock by the caller), `layers` the
  // added map layers.
  void OnFix(GPS_CURRENT& fix, std::span<const WAYPOINT> waypoints, std::span<const POINTDRAWINGX> layers);
  // Timer 2 (every tick): "FORBIDDEN" while inside a forbidden zone.
  void OnTimer(int id);
  // Start-up: the cue files from the settings and the alarm list from the document.
  void Start();
  void Shutdown() {}

  // --- What the views ask (UI thread) ---

  // The speed text: true when `speedKmh` lies within the limits. Outside them, with slw on, "SPD"
  // sounds (each time the speed is drawn).
  bool SpeedState(double speedKmh);
  // A tap on the speed text while not recording: DIALOG_SPEEDLIMIT. (While recording the track
  // area's Tracks::SpeedLimitPoint shows DIALOG_SPEEDLIMIT2.)
  void SpeedLimitsDialog();

  // --- For the other areas ---

  SoundCues& Cues() { return cues_; }
  SpeedLimits& Limits() { return limits_; }
  void LoadAlarms();
  const std::vector<WAYPOINTALARM>& AlarmList() const { return alarms_; }
  bool InsideForbiddenZone() const { return zones_.Inside(); }

 private:
  int WaypointAlarmsCommand(const WAYPOINT* initial);
  void SoundOptionsCommand();

  Platform platform_;
  const TextTable& texts_;
  MainDocument& main_;
  SettingsValues& settings_;
  AlarmsLinks links_;
  SoundCues cues_;
  SpeedLimits limits_;
  std::vector<WAYPOINTALARM> alarms_;
  ForbiddenZones zones_;
};

}  // namespace norvane
