#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/location_service.h"

struct gps_data_t;

namespace norvane {

// The location service of a gpsd, reached through libgps. A sensor is one of gpsd's devices:
// its id is the device path, its name the driver gpsd found (or the path while gpsd has not
// identified it yet). Every call returns within about a second; Latest() only drains what
// has already arrived.
class GpsdLocationService : public LocationService {
 public:
  explicit GpsdLocationService(std::string host = "localhost", std::string port = "2947");
  ~GpsdLocationService() override;
  GpsdLocationService(const GpsdLocationService&) = delete;
  GpsdLocationService& operator=(const GpsdLocationService&) = delete;

  // True when a gpsd answers (it greets every client with its version).
  bool Available() override;
  // The devices gpsd serves (empty when no gpsd answers).
  std::vector<LocationSensor> Sensors() override;
  // Starts streaming reports: from the device `sensorId`, or from every device when it is empty.
  // False when no gpsd answers or it has no such device.
  bool Open(const std::string& sensorId) override;
  // The report with the newest TPV and SKY data, when one arrived since the last call.
  std::optional<LocationReport> Latest() override;
  void Close() override;

  // Where the gpsd listens (the settings name it); an open stream is closed.
  void SetAddress(std::string host, std::string port);

  bool IsOpen() const;
  // Why the last call failed, for the user ("No gpsd at localhost:2947: ...").
  std::string LastError() const override;

 private:
  struct Connection;

  std::unique_ptr<Connection> Connect();
  std::vector<LocationSensor> SensorsLocked();

  std::string host_, port_;  // guarded by mutex_
  mutable std::mutex mutex_;
  std::unique_ptr<Connection> stream_;
  std::unique_ptr<LocationReport> report_;
  bool fresh_ = false;
  std::string error_;
};

}  // namespace norvane
