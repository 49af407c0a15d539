/*
 * Holds the receiver's lock-guarded accessors and the speed conversions. Each reader takes
 * `mutex_` and returns a copy, so callers never hold references into the live fix. Update
 * recomputes the fix's satellite summary and marks the table changed, while UpdateFix keeps the
 * summary as it was. The log's open state is read under its own `logMutex_`. Fire plays the cues
 * and calls the hooks that a parse collected, and it takes no lock itself.
 */
#include "gps/gps_receiver.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace norvane {

// Any unit that is not knots, m/s or mph falls back to km/h.
double SpeedInUnit(const GPS_CURRENT& fix, int speedUnit) {
  switch (speedUnit) {
    case kUnitKnots:
      return fix.speedKnots;
    case kUnitMs:
      return fix.speedMs;
    case kUnitMph:
      return fix.speedMph;
    default:
      return fix.speedKmh;
  }
}

// For example, 10 knots gives 18.52 km/h, about 5.144 m/s and about 11.51 mph. The mph figure is
// derived from km/h rather than straight from knots.
void SetSpeedsFromKnots(GPS_CURRENT& fix, float knots) {
  float kmh = knots * 1.852f;
  fix.speedKnots = knots;
  fix.speedMs = knots * 0.5144444f;
  fix.speedKmh = kmh;
  fix.speedMph = kmh / 1.609344f;
}

GpsReceiver::GpsReceiver(UiThread& uiThread, Sound& sound, Clock& clock, GpsReceiverSettings settings,
                         GpsReceiverHooks hooks)
    : uiThread_(uiThread),
      sound_(sound),
      clock_(clock),
      hooks_(std::move(hooks)),
      settings_(std::move(settings)),
      log_(settings_.programDirectory) {
  // Room for the pending bytes and a whole read behind them: the framing does not allocate.
  pending_.reserve(kPendingSize + kReadCapacity);
  // A single block serves the synchronous hand-over; SetHooks builds the ring for the queued one.
  blocks_.push_back(std::make_unique<HandOverBlock>());
  // The atomic copy lets BatterySaveMode be read without the lock, and SetSettings keeps it in
  // step with `settings_`.
  batterySaveMode_ = settings_.batterySaveMode;
}

void GpsReceiver::SetSettings(const GpsReceiverSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
  batterySaveMode_ = settings.batterySaveMode;
}

GpsReceiverSettings GpsReceiver::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

GPS_CURRENT GpsReceiver::Fix() const {
  std::lock_guard lock(mutex_);
  return fix_;
}

GPS_SATELLITES GpsReceiver::Satellites() const {
  std::lock_guard lock(mutex_);
  return satellites_;
}

// Both values come from the same moment because `fn` runs under the lock. `fn` must therefore
// neither block nor take the lock again.
void GpsReceiver::Read(const std::function<void(const GPS_CURRENT&, const GPS_SATELLITES&)>& fn) const {
  std::lock_guard lock(mutex_);
  fn(fix_, satellites_);
}

void GpsReceiver::Update(const std::function<void(GPS_CURRENT&, GPS_SATELLITES&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(fix_, satellites_);
  SyncSummary();  // the record's figures follow the table
  // Marking the table changed makes the next message's snapshot copy the table again.
  tableChanged_ = true;
}

void GpsReceiver::UpdateFix(const std::function<void(GPS_CURRENT&)>& fn) {
  std::lock_guard lock(mutex_);
  // Whatever `fn` writes into the summary is undone, and `tableChanged_` is left as it was.
  const SatelliteSummary summary = fix_.satellites;
  fn(fix_);
  fix_.satellites = summary;  // the table's figures stay the table's
}

bool GpsReceiver::LogOpen() const {
  std::lock_guard lock(logMutex_);
  return log_.IsOpen();
}

double GpsReceiver::MaxSpeed() const {
  std::lock_guard lock(mutex_);
  return maxSpeed_;
}

double GpsReceiver::MaxAltitude() const {
  std::lock_guard lock(mutex_);
  return maxAltitude_;
}

int32_t GpsReceiver::RepeatKind() const {
  std::lock_guard lock(mutex_);
  return repeatKind_;
}

uint32_t GpsReceiver::CellId() {
  return hooks_.currentCellId ? hooks_.currentCellId() : 0;
}

void GpsReceiver::Fire(const Effects& effects) {
  // At most two cues can arrive, because Effects::Cue stops at two. A hook that is empty is
  // skipped.
  for (int i = 0; i < effects.cueCount; ++i) sound_.PlayCue(effects.cues[i]);
  if (effects.repaint && hooks_.requestRepaint) hooks_.requestRepaint();
  if (effects.statistics && hooks_.refreshStatistics) hooks_.refreshStatistics();
}

}  // namespace norvane
