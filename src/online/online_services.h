#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "feature/online_feature.h"
#include "feature/window_control.h"
#include "gps/gps_types.h"
#include "platform/platform.h"
#include "waypoints/waypoint_links.h"

namespace norvane {

class Waypoints;
class WaypointList;
struct MainDocument;
struct SettingsValues;

// The main window's timers of the online services, and the live map's tick (every 3 s while the
// live-map window is open; a timer of its own, beside the window's 1 to 7).
inline constexpr int kTrackingTimer = 3, kPursuitTimer = 5, kSmsTimer = 6, kLiveMapTimer = 8;
inline constexpr unsigned kLiveMapTickMs = 3000;

// The setting naming the live-map page ("glp" in cfg\norv); empty: the page shipped with the
// program.
inline constexpr const char* kLiveMapPageKey = "glp";

// What the online area needs of the program.
struct OnlineLinks {
  // Any thread: a copy of the current fix (taken under the receiver's lock).
  std::function<GPS_CURRENT()> currentFix;
  // The waypoint area whose flat list carries the pursuit targets (may be set later with
  // SetWaypoints; without it pursuit polls change nothing).
  Waypoints* waypoints = nullptr;
};

// Internet tracking, pursuit, SMS tracking and the live map (the area behind OnlineFeature), and
// the pursuit targets of the flat waypoint list (WaypointOnline).
//
// Threads: every member runs on the UI thread unless it says otherwise. A tracking send and a
// pursuit poll each run on a short-lived worker thread of their own, started by timers 3 and 5
// (and "Send now"); a worker gets copies of the settings it uses, reads the fix through
// `currentFix`, fetches through HttpFetch, moves targets through WaypointList::UpdateTarget (the
// list's lock) and hands the repaint to the UI thread (UiThread::Post). A busy flag per kind
// (atomic) skips a tick that comes while its run is still busy. Shutdown waits for the workers.
class OnlineServices : public OnlineFeature, public WaypointOnline {
 public:
  OnlineServices(const Platform& platform, SettingsValues& settings, MainDocument& main, WindowControl& window,
                 OnlineLinks links);
  ~OnlineServices() override;
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // The waypoint area, once it exists (before the window runs).
  void SetWaypoints(Waypoints* waypoints) { links_.waypoints = waypoints; }

  // --- Feature ---
  // 1906 tracking options, 1910 pursue options, 1912 SMS tracking options, 1891 the live map at
  // the current fix. The result is 1 for a command of the area.
  int OnCommand(int id, intptr_t param) override;
  // 3: a tracking send, 5: a pursuit poll (each on a new worker, when switched on and not busy),
  // 6: the SMS send, 8: the live map's tick.
  void OnTimer(int id) override;
  void Shutdown() override;

  // --- WaypointOnline ---
  void ShowLiveMap(float x, float y) override;
  // The lines of "ipu" while pursuit is on, else 0. UI thread (the waypoint area's rebuild).
  size_t PursuitTargetCount() const override;

  // --- Operations ---
  // Starts one tracking send with `url` (the "itu" template) on a new worker; false (nothing
  // started) while a send is busy.
  bool StartTrackingSend(const std::string& urlTemplate);
  // Starts one pursuit poll of the "ipu" list on a new worker; false while a poll is busy.
  bool StartPursuitPoll();
  // The SMS send: sending text messages is a device facility this platform lacks, so nothing.
  void SendSms() {}
  // Waits until the running workers have ended.
  void WaitForWorkers();
  bool TrackingBusy() const { return trackingBusy_; }
  bool PursuitBusy() const { return pursuitBusy_; }

  // The live map's fixed point (0, 0: none) and its tick (the script for the page).
  void LiveMapTick();

 private:
  void TrackingOptionsCommand();
  void PursueOptionsCommand();
  void SmsOptionsCommand();
  void RestartTimer(int id, unsigned seconds);
  // Worker thread: one run each; the busy flag is already set and is cleared at the end.
  void TrackingRun(const std::string& urlTemplate, int speedUnit);
  void PursuitRun(const std::string& list, WaypointList* targets);

  Platform platform_;
  SettingsValues& settings_;
  MainDocument& main_;
  WindowControl& window_;
  OnlineLinks links_;
  std::atomic<bool> trackingBusy_{false};
  std::atomic<bool> pursuitBusy_{false};
  std::thread trackingWorker_, pursuitWorker_;
  float fixedX_ = 0, fixedY_ = 0;  // the live map's fixed point
  bool liveMapTicking_ = false;
};

}  // namespace norvane
