/*
 * Keeps the main track and its drawn path behind one mutex and decides which GPS fixes become
 * points. A fix is dropped when its status is not 1, the state is neither playing nor recording,
 * or it lies at the null position. While playing, a fix goes to the navigation step instead.
 * Otherwise exactly one rule applies: on-click, every (res + 1)-th fix, or the change filter of
 * cell, first point, speed, turn, altitude and speed limit. Record appends the point and updates
 * the last course, altitude and cell that the next fix is compared against. StartRecording copies
 * the thresholds into the track; later SetSettings calls leave them as they were until the next
 * StartRecording.
 */
#include "tracks/recorder.h"

#include <cmath>

#include "core/geodesy.h"
#include "platform/clock.h"

namespace norvane {

// An empty currentCellId is allowed; RecordFix then uses cell 0.
Recorder::Recorder(Clock& clock, std::function<uint32_t()> currentCellId)
    : clock_(clock), currentCellId_(std::move(currentCellId)) {}

RecordOutcome Recorder::RecordFix(GPS_CURRENT& fix, int speedLimit) {
  // A status other than 1 is rejected before the lock is taken.
  if (fix.fixStatus != 1) return RecordOutcome::Ignored;
  // the desktop has no radio: the cell is 0 unless the platform tells one
  const uint32_t cell = currentCellId_ ? currentCellId_() : 0;
  // The cell callback runs before this point, so it is never called with the lock held.
  std::lock_guard lock(mutex_);
  TRACK_PARAMS& track = mainTrack_;
  // Navigated is returned even when no navigation step has been set.
  if (track.state == TrackState::Playing) {
    if (navigate_) navigate_(track, fix);
    return RecordOutcome::Navigated;
  }
  if (track.state != TrackState::Recording) return RecordOutcome::Ignored;
  if (IsNullPosition(fix.x, fix.y)) return RecordOutcome::Ignored;

  // Click mode takes precedence over res and the filter. Each RequestClick lets exactly one later
  // fix through, whatever its speed or course. The request stays pending until a fix reaches here.
  if (recordOnClick_) {
    if (!clickRequest_) return RecordOutcome::Ignored;
    clickRequest_ = false;
  } else if (settings_.res != 0) {
    // after each recorded fix the next res fixes are skipped
    if (messageCountdown_ > 0) {
      --messageCountdown_;
      return RecordOutcome::Ignored;
    }
    // With res 2, a recorded fix sets the countdown to 2; the next two fixes count it down to 1
    // and then 0 and are ignored; the third is recorded. The countdown starts at 0, so the first
    // fix is always recorded.
    messageCountdown_ = settings_.res;
  } else {
    // A cell change (when rci is set) or lastCourse -1, the value StartRecording leaves, forces
    // the point past every other test.
    bool record = (cell != track.lastCellId && settings_.rci) || track.lastCourse == -1;
    if (!record) {
      // The speed test comes before the speed-limit test, so a speed-limit point slower than
      // minSpeed is ignored.
      if (fix.speedKmh < track.minSpeed) return RecordOutcome::Ignored;
      // the turn is measured against the last recorded course plus the last rejected deviation
      const double reference = std::trunc(std::fabs(track.lastCourse) + track.courseDeviation);
      // All three comparisons are strict, so a turn of exactly angleThreshold does not record.
      record = speedLimit != 0 || std::fabs(fix.course - reference) > track.angleThreshold ||
               std::fabs(track.lastAltitude - fix.z) > track.altitudeThreshold;
    }
    if (!record) {
      // The deviation is recomputed from lastCourse on each rejected fix, not added to the
      // previous deviation. An exact match resets it to 0.
      track.courseDeviation =
          track.lastCourse == float(fix.course) ? 0.0f : float(std::fabs(track.lastCourse - fix.course));
      return RecordOutcome::Ignored;
    }
  }
  Record(fix, speedLimit, cell);
  return RecordOutcome::Recorded;
}

// Must be called with the lock held; only RecordFix calls it.
void Recorder::Record(GPS_CURRENT& fix, int speedLimit, uint32_t cellId) {
  TRACK_PARAMS& track = mainTrack_;
  // Each total grows by the distance from the previous point, in the unit given by dmvl. The first
  // point adds nothing.
  if (!track.points.empty()) {
    const TrackPoint& last = track.points.back();
    total2D_ += PointDistance(last, fix, kCurrentLongUnit, false, settings_.dmvl);
    total3D_ += PointDistance(last, fix, kCurrentLongUnit, true, settings_.dmvl);
  }
  fix.speedLimit = speedLimit;
  fix.currentCellId = cellId;
  // Both times come from the clock at the moment of recording, not from the fix.
  fix.utcTime = clock_.SystemTime();
  fix.localTime = clock_.LocalTime();
  // The mark request is consumed only by a recorded point; ignored fixes leave it pending.
  fix.mark = markRequest_ ? 1 : 0;
  markRequest_ = false;
  track.points.push_back(fix);
  if (settings_.drp) mainPath_.push_back(PositionOf(fix));
  // These are the values the filter compares the next fix against, and the rejected-turn deviation
  // starts again from 0.
  track.lastCourse = float(fix.course);
  track.lastAltitude = float(fix.z);
  track.courseDeviation = 0;
  track.lastCellId = cellId;
}

void Recorder::SetNavigation(NavigateStep navigate) {
  std::lock_guard lock(mutex_);
  navigate_ = std::move(navigate);
}

// res, rci, drp and bes take effect at the next fix or tick. The speed, angle and altitude
// thresholds only change at the next StartRecording.
void Recorder::SetSettings(const RecordSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

RecordSettings Recorder::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void Recorder::StartRecording() {
  std::lock_guard lock(mutex_);
  TRACK_PARAMS& track = mainTrack_;
  total2D_ = total3D_ = 0;
  messageCountdown_ = 0;
  track.angleThreshold = float(settings_.angle);
  track.minSpeed = float(settings_.speed);
  track.altitudeThreshold = float(settings_.alt);
  // The path is emptied only when drp is on; with drp off, the previous path stays.
  if (settings_.drp) mainPath_.clear();
  track.points.clear();
  track.associations.clear();
  track.name.clear();
  track.normalized = false;
  track.state = TrackState::Recording;
  track.backupCountdown = settings_.bes;
  track.courseDeviation = 0;
  track.lastCourse = -1;
  track.lastAltitude = 0;
}

// The default branch covers Paused and every other state that is not Playing or Recording.
std::optional<const char*> Recorder::PauseResume() {
  std::lock_guard lock(mutex_);
  switch (mainTrack_.state) {
    case TrackState::Playing:
      return std::nullopt;
    case TrackState::Recording:
      mainTrack_.state = TrackState::Paused;
      return "SPD";
    default:
      mainTrack_.state = TrackState::Recording;
      return "TURN";
  }
}

void Recorder::RequestMark() {
  std::lock_guard lock(mutex_);
  markRequest_ = true;
}

void Recorder::RequestClick() {
  std::lock_guard lock(mutex_);
  clickRequest_ = true;
}

void Recorder::SetRecordOnClick(bool on) {
  std::lock_guard lock(mutex_);
  recordOnClick_ = on;
}

bool Recorder::RecordOnClick() const {
  std::lock_guard lock(mutex_);
  return recordOnClick_;
}

TrackState Recorder::State() const {
  std::lock_guard lock(mutex_);
  return mainTrack_.state;
}

void Recorder::SetState(TrackState state) {
  std::lock_guard lock(mutex_);
  mainTrack_.state = state;
}

size_t Recorder::PointCount() const {
  std::lock_guard lock(mutex_);
  return mainTrack_.points.size();
}

double Recorder::Total2D() const {
  std::lock_guard lock(mutex_);
  return total2D_;
}

double Recorder::Total3D() const {
  std::lock_guard lock(mutex_);
  return total3D_;
}

// With bes 5, the countdown starts at 5. The first four ticks bring it down to 1 and return
// nothing. The fifth reaches 0, returns a copy and restarts the countdown at 5.
std::optional<TRACK_PARAMS> Recorder::BackupTick() {
  std::lock_guard lock(mutex_);
  const TrackState state = mainTrack_.state;
  if (settings_.bes == 0 || (state != TrackState::Recording && state != TrackState::Paused)) return std::nullopt;
  if (--mainTrack_.backupCountdown > 0) return std::nullopt;
  mainTrack_.backupCountdown = settings_.bes;
  // A copy is returned, so the caller can write it after the lock is released.
  return mainTrack_;
}

// The mutex is not recursive, so fn must not call any other Recorder member, or it blocks on the
// lock it is already inside.
void Recorder::WithMainTrack(const std::function<void(TRACK_PARAMS&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(mainTrack_);
}

void Recorder::WithMainPath(const std::function<void(std::vector<GPS_POSITION>&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(mainPath_);
}

// A copy under the lock, for readers that then work without it.
TRACK_PARAMS Recorder::MainTrackCopy() const {
  std::lock_guard lock(mutex_);
  return mainTrack_;
}

std::vector<GPS_POSITION> Recorder::MainPathCopy() const {
  std::lock_guard lock(mutex_);
  return mainPath_;
}

}  // namespace norvane
