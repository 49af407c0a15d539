#include "gps/gps_receiver.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace norvane {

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
  batch_.reserve(kBatchSize);
  batchFixes_.reserve(kBatchSize);
  batchTables_.resize(kBatchSize);
  batchTableOthers_.resize(kBatchSize);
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

void GpsReceiver::Read(const std::function<void(const GPS_CURRENT&, const GPS_SATELLITES&)>& fn) const {
  std::lock_guard lock(mutex_);
  fn(fix_, satellites_);
}

void GpsReceiver::Update(const std::function<void(GPS_CURRENT&, GPS_SATELLITES&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(fix_, satellites_);
  SyncSummary();  // the record's figures follow the table
  tableChanged_ = true;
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
  for (int i = 0; i < effects.cueCount; ++i) sound_.PlayCue(effects.cues[i]);
  if (effects.repaint && hooks_.requestRepaint) hooks_.requestRepaint();
  if (effects.statistics && hooks_.refreshStatistics) hooks_.refreshStatistics();
}

// Under the lock: the message joins the block's batch with a copy of the fix, and of the table
// when it changed since the last copy (the first message of a batch always takes one). A table
// copy takes the satellites of other systems that are listed, and clears what the slot's last
// copy held beyond them, so it is the whole table as it stood.
void GpsReceiver::QueueLocked(GpsMessage message) {
  if (!hooks_.onGpsData) return;
  batchFixes_.push_back(fix_);
  if (tableChanged_ || batchTableCount_ == 0) {
    size_t slot = batchTableCount_++;
    GPS_SATELLITES& copy = batchTables_[slot];
    int32_t others = std::clamp(satellites_.otherCount, 0, kOtherSatelliteSlots);
    std::memcpy(static_cast<void*>(&copy), &satellites_,
                offsetof(GPS_SATELLITES, others) + sizeof(GPS_SATELLITE) * size_t(others));
    for (int32_t i = others; i < batchTableOthers_[slot]; ++i) copy.others[i] = GPS_SATELLITE{};
    batchTableOthers_[slot] = others;
    tableChanged_ = false;
  }
  message.fix = &batchFixes_.back();
  message.satellites = &batchTables_[batchTableCount_ - 1];
  message.satelliteDataChanged = satelliteDataChanged_;
  batch_.push_back(message);  // the reserved room never moves: a full batch is handed over first
}

// The batch to the UI thread in one Send, in order; the reader waits until all were handled.
void GpsReceiver::FlushHandOver() {
  if (batch_.empty()) return;
  uiThread_.Send([this] {
    for (const GpsMessage& message : batch_) hooks_.onGpsData(message);
  });
  batch_.clear();
  batchFixes_.clear();
  batchTableCount_ = 0;
}

}  // namespace norvane
