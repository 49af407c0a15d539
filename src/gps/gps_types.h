#pragma once

#include <cstdint>

#include "core/systemtime.h"

namespace norvane {

// Kind of the last processed message. 3 and 5 are never produced; the sentence gate treats them
// like 0.
enum SentenceKind : int32_t {
  kKindNone = 0,  // an unknown $ sentence or a line that is no sentence
  kKindRmc = 1,   // RMC, $GPRMCX, binary message 41
  kKindGga = 2,
  kKindSatellites = 4,  // GSA or GSV
};

// How the receiver's bytes are read; recognised anew from the first byte of every batch.
enum InputProtocol : int32_t {
  kProtocolNmea = 0,
  kProtocolSirfBinary = 1,
  kProtocolPlatformGps = 2,  // never produced on the desktop
  kProtocolSensor = 3,
};

inline constexpr int kSatelliteSlots = 35;

struct GPS_SATELLITE {
  uint8_t inView = 0;  // 1 = listed by the last GSV group
  uint8_t used = 0;    // 1 = used in the solution
  int32_t prn = 0;
  float elevation = 0;  // degrees
  float azimuth = 0;    // degrees
  float snr = 0;        // dB
};

// The receiver's satellite table. Under NMEA entry n is satellite PRN n (PRNs 0 to 34); under the
// binary protocol and the platform interface the entries are filled in list order. The in-view
// count is stored as received and may exceed the number of entries: clamp before indexing.
struct GPS_SATELLITES {
  int32_t usedCount = 0;
  int32_t inViewCount = 0;
  float pdop = 0;
  float hdop = 0;
  float vdop = 0;
  GPS_SATELLITE entries[kSatelliteSlots];
};

// The current fix and, copied whole, a track point. A copy shares the receiver's satellite table.
struct GPS_CURRENT {
  int32_t fixStatus = 0;  // 1 = valid fix (GGA gives the quality number as received)
  double x = 0;           // longitude, decimal degrees, east positive
  double y = 0;           // latitude, decimal degrees, north positive
  double z = 0;           // altitude above sea level, metres
  uint32_t cellId = 0;
  int32_t mark = 0;
  SYSTEMTIME utcTime{};
  SYSTEMTIME localTime{};
  double speedKnots = 0;
  double speedMs = 0;
  double speedKmh = 0;
  double speedMph = 0;
  int32_t speedLimit = 0;
  GPS_SATELLITES* satellites = nullptr;
  double course = 0;             // degrees true
  double magneticVariation = 0;  // degrees, west negative
  int32_t nearestWaypoint = 0;   // 1 + index in the waypoint list, 0 for none
  double nearestDistance = 0;
  int32_t lastKind = kKindNone;  // SentenceKind
  uint32_t lastTick = 0;
  uint32_t previousTick = 0;
  uint32_t currentCellId = 0;
  float velocityX = 0, velocityY = 0, velocityZ = 0;  // m/s, binary message 2
  uint8_t mode1 = 0, mode2 = 0;                       // binary message 2, as received
};

// Speed units of the "smv" setting.
enum SpeedUnit : int { kUnitKmh = 0, kUnitKnots = 1, kUnitMs = 2, kUnitMph = 3 };

// The speed of a fix in the given unit.
double SpeedInUnit(const GPS_CURRENT& fix, int speedUnit);

// Sets the four speeds from one speed in knots, with the single-precision factors every fix
// source uses.
void SetSpeedsFromKnots(GPS_CURRENT& fix, float knots);

}  // namespace norvane
