/*
 * Copies a location-sensor report into the fix and satellite table that the rest of the program
 * reads, and converts between a sensor and the "{id} - name" text the settings keep. The report
 * marks a missing value with NaN, so each present value overwrites its field and each missing one
 * leaves the field alone.
 */
#include "gps/sensor_fix.h"

#include <cmath>

#include "gps/nmea_text.h"

namespace norvane {

namespace {

// Metres per second in one knot: 5.144444 m/s divided by it gives 10 knots.
constexpr double kMsPerKnot = 0.5144444;

bool Has(double v) {
  return !std::isnan(v);
}

}  // namespace

bool FillFixFromReport(const LocationReport& report, int utcBiasMinutes, GPS_CURRENT& fix, GPS_SATELLITES& table) {
  if (report.utc.wYear != 0) {
    fix.utcTime = report.utc;
    fix.localTime = ApplyUtcBias(report.utc, utcBiasMinutes);
  }
  // A position is written only when both halves are present; a report with only one half keeps the
  // old latitude and longitude.
  bool hasPosition = Has(report.latitude) && Has(report.longitude);
  if (hasPosition) {
    fix.x = report.longitude;
    fix.y = report.latitude;
  }
  if (Has(report.altitude)) fix.z = report.altitude;
  if (Has(report.hdop)) table.hdop = float(report.hdop);
  if (Has(report.vdop)) table.vdop = float(report.vdop);
  if (Has(report.pdop)) table.pdop = float(report.pdop);
  if (Has(report.speedMps)) SetSpeedsFromKnots(fix, float(report.speedMps / kMsPerKnot));
  if (Has(report.trackDeg)) fix.course = report.trackDeg;
  // The counts are copied on every report, even one without a position.
  table.inViewCount = report.satellitesVisible;
  table.usedCount = report.satellitesUsed;
  // The rest of the program counts a fix as valid only when the status is 1; the service gives
  // the fix dimension (2 or 3).
  fix.fixStatus = report.fixQuality >= 2 ? 1 : 0;
  return hasPosition;
}

std::string SensorItemText(const LocationSensor& sensor) {
  std::string text = "{" + sensor.id + "}";
  if (!sensor.name.empty()) text += " - " + sensor.name;
  return text;
}

std::optional<std::string> SensorIdFromSetting(const std::string& sapiid) {
  if (sapiid.empty() || sapiid[0] != '{') return std::nullopt;
  size_t close = sapiid.find('}');
  // close == 1 means "{}", an empty id. Example: "{abc} - GPS" gives "abc".
  if (close == std::string::npos || close == 1) return std::nullopt;
  return sapiid.substr(1, close - 1);
}

}  // namespace norvane
