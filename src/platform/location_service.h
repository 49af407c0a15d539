#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/systemtime.h"

namespace norvane {

struct LocationSensor {
  std::string id;    // stable identifier of the sensor
  std::string name;  // friendly name
};

// The latest report of a location sensor. Absent values are NaN.
struct LocationReport {
  SYSTEMTIME utc{};
  double latitude = 0, longitude = 0;  // degrees
  double altitude = 0;                 // metres above sea level
  double speedMps = 0;                 // metres per second
  double trackDeg = 0;                 // course over ground, degrees from true north
  double hdop = 0, vdop = 0, pdop = 0;
  int satellitesUsed = 0, satellitesVisible = 0;
  int fixQuality = 0;  // 0 none, 2 two-dimensional, 3 three-dimensional
};

// A location-sensor service (gpsd on Linux). UI thread: the sensor poll thread only asks the UI
// thread to read the newest report.
class LocationService {
 public:
  virtual ~LocationService() = default;
  virtual bool Available() = 0;
  virtual std::vector<LocationSensor> Sensors() = 0;
  virtual bool Open(const std::string& sensorId) = 0;
  // The newest report since the last call, if any.
  virtual std::optional<LocationReport> Latest() = 0;
  virtual void Close() = 0;
  // Why the last call failed (no service answers at its address ...), for the user; empty when
  // the service has no reason to give.
  virtual std::string LastError() const { return {}; }
};

}  // namespace norvane
