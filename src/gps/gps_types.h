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
// Satellites of the other systems (and GPS numbers beyond the slots) in view at one time.
inline constexpr int kOtherSatelliteSlots = 64;

// The satellite system of a table entry, so that views can label what they draw.
enum GnssSystem : uint8_t {
  kSystemGps = 0,
  kSystemSbas = 1,
  kSystemGlonass = 2,
  kSystemGalileo = 3,
  kSystemBeidou = 4,
  kSystemQzss = 5,
  kSystemNavic = 6,
  kSystemUnknown = 7,
};

struct GPS_SATELLITE {
  uint8_t inView = 0;  // 1 = listed by the last GSV group
  uint8_t used = 0;    // 1 = used in the solution
  int32_t prn = 0;
  float elevation = 0;          // degrees
  float azimuth = 0;            // degrees
  float snr = 0;                // dB
  uint8_t system = kSystemGps;  // GnssSystem
};

// The receiver's satellite table. Under NMEA entry n is GPS satellite PRN n (PRNs 0 to 34); under
// the binary protocol and the platform interface the entries are filled in list order. The in-view
// count is stored as received and may exceed the number of entries: clamp before indexing.
// `others` holds, in the order their GSV groups list them, the satellites of the other systems
// (GLONASS, Galileo, BeiDou, QZSS, NavIC) and the numbers above 34 of the GPS groups (SBAS);
// `otherCount` of them are filled, each with its system. They never take a GPS slot.
struct GPS_SATELLITES {
  int32_t usedCount = 0;
  int32_t inViewCount = 0;
  float pdop = 0;
  float hdop = 0;
  float vdop = 0;
  GPS_SATELLITE entries[kSatelliteSlots];
  int32_t otherCount = 0;
  GPS_SATELLITE others[kOtherSatelliteSlots];
};

// What a fix record keeps of the satellite table: the counts and the dilutions of precision at
// the time of the fix. A value, so that a copied fix (a track point) keeps the figures of its
// own time and never points into the receiver's live table.
struct SatelliteSummary {
  int32_t usedCount = 0;
  int32_t inViewCount = 0;
  float pdop = 0;
  float hdop = 0;
  float vdop = 0;
};

inline SatelliteSummary SummaryOf(const GPS_SATELLITES& table) {
  return {table.usedCount, table.inViewCount, table.pdop, table.hdop, table.vdop};
}

// The current fix and, copied whole, a track point. Copies are values: the satellite figures
// travel with the record; the per-satellite table is the receiver's (GpsReceiver::Satellites).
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
  SatelliteSummary satellites;   // the table's counts and DOPs when the fix was taken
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
