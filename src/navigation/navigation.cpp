/*
 * Navigates toward a target along the main track. The UI-thread commands either put a single
 * target point into the recorder's main track or start a run of the points already there; then
 * NavigateFix on the GPS reader thread advances it fix by fix, and the painters ask for turns and
 * progress. The recorder holds the points and the play state. vars_ and navSettings_ are guarded
 * by mutex_, and SyncSettings refreshes navSettings_ from settings_ before most UI steps, so the
 * reader step reads only that copy. SetMainTrack must come before any start, or the commands do
 * nothing.
 */
#include "navigation/navigation.h"

#include <vector>

#include "alarms/sound_cues.h"
#include "alarms/speed_limits.h"
#include "core/dialogs/xyz_dialog.h"
#include "core/geodesy.h"
#include "core/text.h"
#include "settings/catalogue.h"
#include "settings/main_document.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/value_text.h"
#include "tracks/recorder.h"
#include "tracks/track_commands.h"

namespace norvane {

namespace {

inline constexpr unsigned kTextDistance = 109;
inline constexpr unsigned kTextEnterDistance = 412;
inline constexpr unsigned kTextEnterBearing = 413;
inline constexpr unsigned kTextInvalidPosition = 701;
// The turn timer's period for a waypoint target and for typed targets and track runs.
inline constexpr unsigned kTurnPeriodWaypoint = 3000;
inline constexpr unsigned kTurnPeriodOther = 7000;

}  // namespace

Navigation::Navigation(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
                       SoundCues& cues, SpeedLimits& limits, TracksWindow& window, NavigationLinks links)
    : platform_(platform),
      texts_(texts),
      main_(main),
      settings_(settings),
      cues_(cues),
      limits_(limits),
      window_(window),
      links_(std::move(links)) {
  // links_ is set before the body runs, so use3D can already ask map3D, and navSettings_ is filled
  // before any fix arrives.
  SyncSettings();
}

const std::string& Navigation::Text(unsigned id) const {
  return texts_.Text(id);
}

GPS_CURRENT Navigation::CurrentFix() const {
  // With no currentFix link, a value-initialised fix is returned.
  return links_.currentFix ? links_.currentFix() : GPS_CURRENT{};
}

void Navigation::SyncSettings() {
  // The copy is built without the lock, so the map3D callback is never asked while mutex_ is held.
  // Only the assignment is guarded.
  NavigationSettings s;
  s.rws = settings_.rws;
  s.wrm = settings_.wrm;
  s.wrs = settings_.wrs;
  s.muw = settings_.muw;
  s.msw = settings_.msw;
  s.swa = settings_.swa;
  s.swt = settings_.swt;
  s.slw = settings_.slw;
  s.dmvl = settings_.dmvl;
  // 3D distances need tid on and a map3D link that reports a 3D mode. An empty link counts as 2D.
  s.use3D = settings_.tid && links_.map3D && links_.map3D();
  std::lock_guard lock(mutex_);
  navSettings_ = s;
}

NavigationVars Navigation::Vars() const {
  std::lock_guard lock(mutex_);
  return vars_;
}

int Navigation::OnCommand(int id, intptr_t) {
  // Each command first takes the settings in force, so changes made by another area's dialog
  // apply.
  SyncSettings();
  switch (id) {
    case kCmdNavGo:
    case kCmdNavGoAtDistance:
    case kCmdNavEnterXY:
    case kCmdNavDistanceFromHere:
      StartTarget(id);
      break;
    case kCmdNavRecalculate:
      ForceAdvance();
      break;
    case kCmdNavPlayOptions:
      PlayOptionsCommand();
      break;
    default:
      break;
  }
  return 0;
}

void Navigation::ForceAdvance() {
  std::lock_guard lock(mutex_);
  // Sets only a flag. The reader thread's next NavigateStep acts on it.
  vars_.forceAdvance = true;
}

bool Navigation::PlayOptionsCommand() {
  PlayOptions options = CurrentPlayOptions(settings_);
  PlayOptionsDialog dialog(options);
  // Cancelling leaves the settings untouched and returns false, which stops StartTarget and
  // ConfirmPlayOptions.
  if (platform_.ui.RunDialog(PlayOptionsDialogTemplate(), dialog) != IDOK) return false;
  StorePlayOptions(options, settings_, *main_.document);
  SyncSettings();
  return true;
}

bool Navigation::AskDistanceAndBearing(float& km, float& bearing) {
  std::string distance;
  if (!platform_.ui.AskText(Text(kTextDistance), Text(kTextEnterDistance), distance)) return false;
  std::string degrees = "0.0";
  if (!platform_.ui.AskText(Text(kTextDistance), Text(kTextEnterBearing), degrees)) return false;
  // Cancelling either prompt returns false and leaves km and bearing as they were. For example,
  // typing 10 with dmvl set to kStatuteMiles gives km = 10 × kKmPerStatuteMile.
  km = ParseSettingFloat(distance);
  if (settings_.dmvl == kStatuteMiles) km *= kKmPerStatuteMile;
  if (settings_.dmvl == kNauticalMiles) km *= kKmPerNauticalMile;
  bearing = ParseSettingFloat(degrees);
  return true;
}

void Navigation::FollowPosition() {
  settings_.mfp = true;
  SetSettingInt(kSectionNorv, "mfp", 1, *main_.document);
}

void Navigation::StartTarget(int id) {
  // Targets start only when a recorder is wired and idle. Otherwise the command is silently
  // ignored.
  if (!recorder_ || recorder_->State() != TrackState::Idle) return;
  TrackPoint target;
  switch (id) {
    case kCmdNavGo:
    case kCmdNavGoAtDistance: {
      const std::optional<WAYPOINT> w = links_.selectedWaypoint ? links_.selectedWaypoint() : std::nullopt;
      if (!w) return;
      target.x = w->x;
      target.y = w->y;
      target.z = w->z;
      if (id == kCmdNavGoAtDistance) {
        float km = 0, bearing = 0;
        if (!AskDistanceAndBearing(km, bearing)) return;
        // The waypoint's z is kept; only x and y move to the point at that bearing and distance.
        const PointF2 p = DestinationPoint(static_cast<float>(w->x), static_cast<float>(w->y), bearing, km);
        target.x = p.x;
        target.y = p.y;
      }
      break;
    }
    case kCmdNavEnterXY: {
      double x = 0, y = 0;
      // No z is asked for here, so target.z keeps its default.
      if (!EnterXYZ(platform_.ui, &x, &y, nullptr, false)) return;
      target.x = x;
      target.y = y;
      break;
    }
    case kCmdNavDistanceFromHere: {
      const GPS_CURRENT fix = CurrentFix();
      // Without a valid fix the user is asked whether to go on, with No as the default. Only Yes
      // continues, and the fix's x and y are then used as they are.
      if (fix.fixStatus != 1 && platform_.ui.MessageBox(Text(kTextInvalidPosition), kCaption,
                                                        kMbYesNo | kMbIconWarning | kMbDefaultButton2) != IDYES)
        return;
      float km = 0, bearing = 0;
      if (!AskDistanceAndBearing(km, bearing)) return;
      const PointF2 p = DestinationPoint(static_cast<float>(fix.x), static_cast<float>(fix.y), bearing, km);
      target.x = p.x;
      target.y = p.y;
      break;
    }
    default:
      return;
  }
  // The play options come after the target is chosen; cancelling them discards the target.
  if (!PlayOptionsCommand()) return;

  bool started = false;
  recorder_->WithMainTrack([&](TRACK_PARAMS& main) {
    // mutex_ is taken inside the recorder's lock, the one order allowed. The points are replaced
    // by the single target at index 0.
    if (main.state != TrackState::Idle) return;  // a recording began while the dialogs were open
    std::lock_guard lock(mutex_);
    main.points.assign(1, target);
    vars_.targetIndex = 0;
    main.state = TrackState::Playing;
    started = true;
  });
  if (!started) return;
  // The timer is set only when the track really started playing.
  platform_.timers.Set(kTimerTurnWarning,
                       id == kCmdNavGo || id == kCmdNavGoAtDistance ? kTurnPeriodWaypoint : kTurnPeriodOther);
  FollowPosition();
  // The path runs from the current fix to the target. It is fitted on the map first and then moved
  // into the main path.
  std::vector<GPS_POSITION> path{PositionOf(CurrentFix()), PositionOf(target)};
  if (links_.map) links_.map->FitToTracks(path, false);
  recorder_->WithMainPath([&](std::vector<GPS_POSITION>& mainPath) { mainPath = std::move(path); });
  window_.RequestRepaint(true);
  window_.SendCommand(kCmdViewPath);
}

bool Navigation::ConfirmPlayOptions() {
  SyncSettings();
  // With simRunTrack set, the short-circuit skips the dialog entirely.
  return links_.simRunTrack || PlayOptionsCommand();
}

void Navigation::StartRun() {
  if (!recorder_) return;
  SyncSettings();
  window_.SendCommand(kCmdViewPath);
  if (links_.map) {
    // The map is fitted to the path even when the run then fails to start.
    const std::vector<GPS_POSITION> path = recorder_->MainPathCopy();
    links_.map->FitToTracks(path, false);
  }
  FollowPosition();
  const GPS_CURRENT fix = CurrentFix();
  const bool locate = fix.fixStatus == 1 || (links_.simulated && links_.simulated());
  bool started = false;
  recorder_->WithMainTrack([&](TRACK_PARAMS& main) {
    if (main.state != TrackState::Idle || main.points.empty()) return;
    std::lock_guard lock(mutex_);
    // With a fix, or under simulation, the run begins at the route point nearest the fix;
    // otherwise at the first point.
    vars_.targetIndex = locate ? NearestRoutePoint(main.points, fix, navSettings_.use3D) : 0;
    main.state = TrackState::Playing;
    started = true;
  });
  if (!started) return;
  platform_.timers.Set(kTimerTurnWarning, kTurnPeriodOther);
  window_.RequestRepaint(true);
  window_.SendCommand(kCmdViewPath);
}

void Navigation::NavigateFix(TRACK_PARAMS& mainTrack, const GPS_CURRENT& fix) {
  // Fixes without fixStatus 1 and tracks that are not playing are ignored.
  if (fix.fixStatus != 1 || mainTrack.state != TrackState::Playing) return;
  StepResult result;
  {
    std::lock_guard lock(mutex_);
    result = NavigateStep(vars_, mainTrack.points, fix, navSettings_, limits_.High());
  }
  // The step runs under mutex_, but its cue and the new limit are applied after the lock is
  // released.
  if (result.newSpeedLimit != 0) {
    cues_.PlayCue(kCueSpeed);
    limits_.SetHigh(result.newSpeedLimit);
  }
  if (!result.arrived) return;
  // The caller holds the recorder's lock, so the state is set directly.
  mainTrack.state = TrackState::Idle;
  cues_.PlayCue(kCueOk);
  // the timers belong to the UI thread; a run started meanwhile keeps its timer
  Recorder* recorder = recorder_;
  Timers& timers = platform_.timers;
  // The lambda captures the recorder and the timers, not this. The timer is killed only if no run
  // is playing when the lambda runs.
  platform_.uiThread.Post([recorder, &timers] {
    if (!recorder || recorder->State() != TrackState::Playing) timers.Kill(kTimerTurnWarning);
  });
}

bool Navigation::FindNextTurn(const GPS_CURRENT& fix, float& angle, double& distance, float* firstBearing) {
  if (!recorder_) return false;
  TurnSearch search;
  bool newTurn = false;
  recorder_->WithMainTrack([&](TRACK_PARAMS& main) {
    std::lock_guard lock(mutex_);
    search = SearchNextTurn(main.points, vars_.targetIndex, fix, navSettings_);
    // turnAhead records whether a turn was seen last time, so newTurn is true only on a change
    // from none to found.
    if (!search.found) {
      vars_.turnAhead = false;
    } else if (!vars_.turnAhead) {
      vars_.turnAhead = true;
      newTurn = true;
    }
  });
  angle = search.angle;
  distance = search.distance;
  if (firstBearing) *firstBearing = search.firstBearing;
  // Once per new turn, a tick runs later on the UI thread, after the painter returns.
  if (newTurn) platform_.uiThread.Post([this] { OnTurnTimer(); });
  return search.found;
}

NavigationFigures Navigation::NavigationProgress(const GPS_CURRENT& fix) {
  NavigationFigures figures;
  if (!recorder_) return figures;
  recorder_->WithMainTrack([&](TRACK_PARAMS& main) {
    std::lock_guard lock(mutex_);
    // Progress reads the points and targetIndex under both locks, so it never sees a half-advanced
    // step.
    figures = Progress(main.points, vars_.targetIndex, fix, navSettings_.dmvl);
  });
  return figures;
}

void Navigation::OnTimer(int id) {
  if (id == kTimerTurnWarning) OnTurnTimer();
}

void Navigation::OnTurnTimer() {
  SyncSettings();
  const TrackState state = recorder_ ? recorder_->State() : TrackState::Idle;
  const GPS_CURRENT fix = CurrentFix();
  bool warn = false;
  {
    std::lock_guard lock(mutex_);
    // All of these must hold on the same tick. Any tick that fails one resets the count to zero.
    if (navSettings_.swt && fix.speedKmh > 0 && fix.fixStatus == 1 && state == TrackState::Playing && vars_.turnAhead) {
      warn = true;
      // Three warning ticks in a row only sound the cue. The fourth also forces an advance and
      // starts the count again.
      if (++vars_.turnWarnings == 4) {
        vars_.forceAdvance = true;
        vars_.turnWarnings = 0;
      }
    } else {
      vars_.turnWarnings = 0;
    }
  }
  // The cue plays after mutex_ is released.
  if (warn) cues_.PlayCue(kCueTurn);
}

}  // namespace norvane
