#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "tracks/track_types.h"

namespace norvane {

class Clock;

// What the recording reads of the settings: a copy the UI thread refreshes (SetSettings), so the
// reader thread never reads the program's settings while a dialog writes them.
struct RecordSettings {
  int speed = 5, angle = 10, alt = 30;         // cfg\track: km/h, degrees, metres
  bool rci = true;                             // record the cell
  bool drp = true;                             // draw the recorded path on the map
  bool rsc = false, rtc = false, rbc = false;  // store speed, time, bearing
  int res = 0;                                 // record every (res + 1)-th fix only; 0 every fix
  int bes = 0;                                 // backup every bes minutes; 0 never
  int dmvl = 0;                                // unit of the distance totals
};

// What became of a fix offered to RecordFix.
enum class RecordOutcome {
  Ignored,    // no valid fix, not recording, at 0, 0, or left out by the filter
  Navigated,  // the main track plays: the fix went to the navigation step
  Recorded,   // the fix became a point of the main track
};

// The main track and the main path, with the recording filter and the recording's requests and
// totals. One lock guards all of it: RecordFix holds it for the whole step (on the GPS reader
// thread, or on the UI thread for a speed-limit point), every other member for its own step. The
// lock is never held while a user is asked anything or while another thread is waited for.
class Recorder {
 public:
  // The navigation step of a playing main track, called by RecordFix with the lock held (reader
  // thread): it must not wait for the UI thread.
  using NavigateStep = std::function<void(TRACK_PARAMS& mainTrack, const GPS_CURRENT& fix)>;

  Recorder(Clock& clock, std::function<uint32_t()> currentCellId);

  // --- Reader thread (and UI thread) ---

  // The recording step for a fix: the filter in its order, then the point. The point fields of
  // `fix` (speed limit, cell, times, mark) are set in place before it is copied into the track, as
  // the receiver's own record carries them. `speedLimit` is 0 for fixes of the receiver.
  RecordOutcome RecordFix(GPS_CURRENT& fix, int speedLimit);

  // --- UI thread ---

  void SetNavigation(NavigateStep navigate);
  void SetSettings(const RecordSettings& settings);
  RecordSettings Settings() const;

  // A new recording: the thresholds from the settings in force, the distance totals and the
  // message count at 0, the main path emptied when drp is on, the points, associations and name
  // emptied, state recording, the backup countdown at bes, no course yet.
  void StartRecording();
  // 1203: recording -> paused ("SPD"), paused or idle -> recording ("TURN"), playing unchanged
  // (nothing). Returns the cue to play.
  std::optional<const char*> PauseResume();
  void RequestMark();
  // The next fix that reaches the click rule while recording is recorded.
  void RequestClick();
  void SetRecordOnClick(bool on);
  bool RecordOnClick() const;

  TrackState State() const;
  void SetState(TrackState state);
  size_t PointCount() const;
  // The recording's 2D and 3D distance in the long-distance unit.
  double Total2D() const;
  double Total3D() const;

  // Timer 1: when bes is not 0 and the state is recording or paused, one minute off the
  // countdown; when it runs out it starts again at bes and a copy of the main track comes back
  // to be written.
  std::optional<TRACK_PARAMS> BackupTick();

  // Runs fn with the main track (or the main path) under the lock. fn must not ask the user
  // anything nor wait for another thread.
  void WithMainTrack(const std::function<void(TRACK_PARAMS&)>& fn);
  void WithMainPath(const std::function<void(std::vector<GPS_POSITION>&)>& fn);
  TRACK_PARAMS MainTrackCopy() const;
  std::vector<GPS_POSITION> MainPathCopy() const;

 private:
  void Record(GPS_CURRENT& fix, int speedLimit, uint32_t cellId);

  Clock& clock_;
  std::function<uint32_t()> currentCellId_;

  mutable std::mutex mutex_;  // guards everything below
  NavigateStep navigate_;
  RecordSettings settings_;
  TRACK_PARAMS mainTrack_;
  std::vector<GPS_POSITION> mainPath_;
  bool markRequest_ = false;
  bool clickRequest_ = false;
  bool recordOnClick_ = false;
  int messageCountdown_ = 0;
  double total2D_ = 0, total3D_ = 0;
};

}  // namespace norvane
