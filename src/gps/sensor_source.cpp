// The location-sensor source: opening the sensor named by "sapiid", the poll thread and the
// WM_GPS_POLL handler.
#include <chrono>

#include "gps/gps_connection.h"
#include "gps/gps_receiver.h"
#include "gps/sensor_fix.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

// Gives an empty string when the setting does not start with a braced id.
std::string GpsConnection::SensorIdFromSettings() const {
  return SensorIdFromSetting(GetSettingString(kSectionGps, "sapiid", "", document_)).value_or("");
}

bool GpsConnection::OpenSensor() {
  LocationService& service = platform_.location;
  std::string sapiid = ReadGpsSettings(document_).sensorId;
  std::optional<std::string> id = SensorIdFromSetting(sapiid);
  std::string error;
  // Only the first failing check's message is kept. On success, sensorOpen_ and the protocol are
  // set before StartPoller, so the first posted poll already finds the sensor open.
  if (!id) {
    error = "No location sensor is chosen.";
  } else if (!service.Available()) {
    error = service.LastError();
    if (error.empty()) error = "No location service answers.";
  } else if (!service.Open(*id)) {
    error = "The location sensor " + *id + " is not there.";
  } else {
    sensorOpen_ = true;
    openSensorId_ = *id;
    running_ = true;
    receiver_.SetProtocol(kProtocolSensor);
    StartPoller();
    platform_.sound.PlayCue("OK");
    return true;
  }
  // The failure text is stored in error_ under mutex_.
  std::lock_guard lock(mutex_);
  error_ = error;
  return false;
}

void GpsConnection::StartPoller() {
  // Joining any earlier poller first leaves at most one thread posting polls. pollStop_ is then
  // cleared under the lock before the new thread reads it.
  StopPoller();
  {
    std::lock_guard lock(pollMutex_);
    pollStop_ = false;
  }
  // Posted tasks hold only a weak reference, so a poll still queued after alive_ is released skips
  // OnGpsPoll.
  std::weak_ptr<int> alive = alive_;
  poller_ = std::thread([this, alive] {
    std::unique_lock lock(pollMutex_);
    auto period = std::chrono::milliseconds(options_.pollIntervalMs);
    // wait_for returns true only once pollStop_ is set; each timeout returns false and posts one
    // poll. The lock is released while waiting.
    while (!pollWake_.wait_for(lock, period, [&] { return pollStop_; })) {
      // WM_GPS_POLL: the UI thread reads the sensor. A poll still queued when the connection
      // is gone does nothing.
      platform_.uiThread.Post([this, alive] {
        if (!alive.expired()) OnGpsPoll();
      });
    }
  });
}

void GpsConnection::StopPoller() {
  {
    std::lock_guard lock(pollMutex_);
    pollStop_ = true;
  }
  pollWake_.notify_all();
  // The notify wakes the thread at once, so the join waits at most for one Post rather than a
  // whole period.
  if (poller_.joinable()) poller_.join();  // it never waits on the UI thread
}

void GpsConnection::OnGpsPoll() {
  // A poll posted before the sensor closed does nothing.
  if (!sensorOpen_) return;
  std::optional<LocationReport> report = platform_.location.Latest();
  if (!report) return;
  int bias = receiver_.Settings().utcBiasMinutes;
  // Whatever FillFixFromReport returns, whether the report carried a position, goes back to
  // DeliverDirectFix through the callback.
  receiver_.DeliverDirectFix(
      [&](GPS_CURRENT& fix, GPS_SATELLITES& table) { return FillFixFromReport(*report, bias, fix, table); });
}

}  // namespace norvane
