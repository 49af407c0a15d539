#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "navigation/play_options_dialog.h"
#include "navigation/route_step.h"
#include "platform/platform.h"
#include "tracks/track_links.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class Recorder;
class SoundCues;
class SpeedLimits;
class TextTable;
struct MainDocument;
struct SettingsValues;

// The command ids of the navigation area. 1245 and 1250 sit in the waypoint area's range, which
// hands them on; 1253, 1256, 1286 and 1204 belong to the track area, which loads the route and
// calls back through TrackPlayback.
enum NavigationCommand : int {
  kCmdNavEnterXY = 1205,
  kCmdNavRecalculate = 1206,
  kCmdNavDistanceFromHere = 1207,
  kCmdNavGo = 1245,
  kCmdNavGoAtDistance = 1250,
  kCmdNavPlayOptions = 1907,
};
inline constexpr int kTimerTurnWarning = 4;

constexpr bool IsNavigationCommand(int id) {
  return id == kCmdNavEnterXY || id == kCmdNavRecalculate || id == kCmdNavDistanceFromHere || id == kCmdNavGo ||
         id == kCmdNavGoAtDistance || id == kCmdNavPlayOptions;
}

// What the navigation reads of the rest of the program. Every member may be empty. UI thread.
struct NavigationLinks {
  // The map: fitted to the main path at each start.
  TrackMap* map = nullptr;
  // The map shows one of the two 3D modes (with tid on, D measures in 3D).
  std::function<bool()> map3D;
  // The selected row of the waypoint list as a waypoint (categories not allowed); none when no
  // waypoint row is selected.
  std::function<std::optional<WAYPOINT>()> selectedWaypoint;
  // The receiver's current fix.
  std::function<GPS_CURRENT()> currentFix;
  // The source is the simulation (a track run then looks for the nearest point even without a fix).
  std::function<bool()> simulated;
  // Started with "-simruntrack": a track run skips the play options.
  bool simRunTrack = false;
};

// Navigation along the main track: single targets (1245, 1250, 1205, 1207), the track runs of the
// track area (through TrackPlayback), the navigation step, the turn search, the turn timer (4),
// "Recalculate route" (1206) and the Play options (1907). "End Playing" (1204) is the track
// area's ending, which kills timer 4.
//
// Threads: NavigateFix runs on the GPS reader thread with the recorder's lock held; everything
// else on the UI thread. The navigation variables and the settings copy the reader step uses are
// guarded by one lock, always taken after the recorder's lock (never the other way round) and
// never held while anyone is asked anything or waited for.
class Navigation : public TrackPlayback {
 public:
  Navigation(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
             SoundCues& cues, SpeedLimits& limits, TracksWindow& window, NavigationLinks links = {});
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // UI thread, at wiring, before any fix: the main track (the track area's recorder).
  void SetMainTrack(Recorder& recorder) { recorder_ = &recorder; }

  // --- The window's steps (UI thread) ---

  // One of the navigation commands (IsNavigationCommand); the result is 0.
  int OnCommand(int id, intptr_t param = 0);
  // Timer 4 is the turn warning.
  void OnTimer(int id);
  // The turn-warning tick.
  void OnTurnTimer();
  // The Enter key in the GPS data view while playing: the next step skips the target.
  void ForceAdvance();
  // Takes the settings in force (after a dialog of another area changed them).
  void SyncSettings();
  void Start() { SyncSettings(); }
  void Shutdown() {}

  // --- What the painters ask (UI thread) ---

  // The look-ahead search: angle (radians against the course) and distance (long unit) of the
  // next sharp turn; false when none lies within the warning range (angle then holds the first
  // bearing). A turn newly found posts one turn-timer tick.
  bool FindNextTurn(const GPS_CURRENT& fix, float& angle, double& distance, float* firstBearing = nullptr);
  // The navigation panel's figures.
  NavigationFigures NavigationProgress(const GPS_CURRENT& fix);
  // A copy of the navigation variables.
  NavigationVars Vars() const;

  // --- TrackPlayback (the track area) ---

  bool ConfirmPlayOptions() override;
  void StartRun() override;
  // GPS reader thread, recorder's lock held.
  void NavigateFix(TRACK_PARAMS& mainTrack, const GPS_CURRENT& fix) override;

 private:
  void StartTarget(int id);
  bool AskDistanceAndBearing(float& km, float& bearing);
  bool PlayOptionsCommand();
  void FollowPosition();
  GPS_CURRENT CurrentFix() const;
  const std::string& Text(unsigned id) const;

  Platform platform_;
  const TextTable& texts_;
  MainDocument& main_;
  SettingsValues& settings_;
  SoundCues& cues_;
  SpeedLimits& limits_;
  TracksWindow& window_;
  NavigationLinks links_;
  Recorder* recorder_ = nullptr;

  mutable std::mutex mutex_;  // guards vars_ and navSettings_
  NavigationVars vars_;
  NavigationSettings navSettings_;
};

}  // namespace norvane
