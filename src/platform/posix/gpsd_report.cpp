/*
 * Turns libgps messages into LocationReport values. ApplyGpsdData updates a report in place, so a
 * caller keeps one report, starts it from EmptyLocationReport and applies each message as it
 * arrives. TPV and SKY data write separate fields, so their values build up together. Missing and
 * non-finite numbers are stored as NaN, which gives readers a single marker to test.
 */
#include "platform/posix/gpsd_report.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/posix/posix_clock.h"

namespace norvane {

namespace {

constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// Infinite values are treated like NaN, so callers see only finite numbers or NaN.
double Value(double v) {
  return std::isfinite(v) ? v : kAbsent;
}

SYSTEMTIME UtcFromTimespec(const timespec& ts) {
  // A second count of zero or less gives a zeroed SYSTEMTIME, the same value used when a TPV
  // carries no time.
  if (ts.tv_sec <= 0) return SYSTEMTIME{};
  std::tm tm{};
  time_t seconds = ts.tv_sec;
  if (!gmtime_r(&seconds, &tm)) return SYSTEMTIME{};
  return SystemTimeFromTm(tm, unsigned(ts.tv_nsec / 1000000));
}

int FixQuality(int mode) {
  if (mode == MODE_3D) return 3;
  if (mode == MODE_2D) return 2;
  return 0;
}

}  // namespace

LocationReport EmptyLocationReport() {
  LocationReport r;
  r.latitude = r.longitude = r.altitude = kAbsent;
  r.speedMps = r.trackDeg = kAbsent;
  r.hdop = r.vdop = r.pdop = kAbsent;
  return r;
}

bool ApplyGpsdData(const gps_data_t& data, LocationReport& report) {
  bool applied = false;
  // Every TPV carries its mode; libgps marks it with MODE_SET.
  if (data.set & MODE_SET) {
    const gps_fix_t& fix = data.fix;
    // A TPV overwrites each of its fields rather than keeping the old value, so a TPV without
    // TIME_SET clears a time left by an earlier one.
    report.utc = (data.set & TIME_SET) ? UtcFromTimespec(fix.time) : SYSTEMTIME{};
    bool hasPosition = (data.set & LATLON_SET) && fix.mode >= MODE_2D;
    report.latitude = hasPosition ? Value(fix.latitude) : kAbsent;
    report.longitude = hasPosition ? Value(fix.longitude) : kAbsent;
    // Height above mean sea level; older daemons send only the ellipsoid height and the geoid.
    double altitude = Value(fix.altMSL);
    // If either the ellipsoid height or the geoid separation is NaN, the difference is NaN and the
    // altitude stays absent.
    if (std::isnan(altitude)) altitude = Value(fix.altHAE - fix.geoid_sep);
    report.altitude = fix.mode == MODE_3D ? altitude : kAbsent;
    report.speedMps = (data.set & SPEED_SET) ? Value(fix.speed) : kAbsent;
    report.trackDeg = (data.set & TRACK_SET) ? Value(fix.track) : kAbsent;
    report.fixQuality = FixQuality(fix.mode);
    applied = true;
  }
  if (data.set & SATELLITE_SET) {
    report.satellitesUsed = data.satellites_used > 0 ? data.satellites_used : 0;
    report.satellitesVisible = data.satellites_visible > 0 ? data.satellites_visible : 0;
    report.hdop = Value(data.dop.hdop);
    report.vdop = Value(data.dop.vdop);
    report.pdop = Value(data.dop.pdop);
    applied = true;
  }
  return applied;
}

}  // namespace norvane
