#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace norvane {

struct GPS_CURRENT;

// The status record a Today display asks for: 1236 bytes, little-endian.
//   0 flags (uint32)  4 x  8 y  12 z  16 course  20 speed (floats)  24 currentCellId (uint32)
//   28 nearest-waypoint text, 628 playback text (300 UTF-16 units each, NUL-terminated)
//   1228 satellites used (int32)  1232 PDOP (float)
inline constexpr size_t kTodayRecordSize = 1236;
inline constexpr size_t kTodayTextUnits = 300;
using TodayRecordBytes = std::array<uint8_t, kTodayRecordSize>;

// Which lines the display shows.
enum TodayLine : uint32_t {
  kTodayPosition = 1,
  kTodaySpeed = 2,
  kTodayNearest = 4,
  kTodayPlayback = 8,
  kTodaySatellites = 16,
  kTodayAltitudeBearing = 32,
  kTodayCellId = 64,
  kTodayAllLines = 127,
};

// What the record is built from: a snapshot of the fix and the program's values, taken on the UI
// thread when a display asks.
struct TodayStatusInput {
  uint32_t flags = 0;  // the Today flags (LoadTodayFlags)
  double x = 0, y = 0, z = 0, course = 0;
  double speedKmh = 0, speedKnots = 0, speedMs = 0, speedMph = 0;
  int speedUnit = 0;  // "smv": 0 km/h, 1 knots, 2 m/s, 3 mph
  uint32_t currentCellId = 0;
  int32_t satellitesUsed = 0;
  float pdop = 0;
  // The nearest waypoint's name when the fix's nearestWaypoint - 1 is a valid index of the
  // waypoint list (the caller looks it up); empty otherwise.
  std::optional<std::string> nearestName;
  double nearestDistance = 0;  // in the long-distance unit
  // The status text the path view's information panel drew last, and whether the main track is
  // playing (state 3).
  std::string playbackText;
  bool playing = false;
};

// The fix part of the input: position, course, speeds, cell id and the satellite table's used
// count and PDOP (zero without a table). Names, texts and flags stay for the caller.
TodayStatusInput TodayInputFromFix(const GPS_CURRENT& fix, int speedUnit, uint32_t flags);

// The record's fields, texts as UTF-16.
struct TodayStatus {
  uint32_t flags = 0;
  float x = 0, y = 0, z = 0, course = 0, speed = 0;
  uint32_t currentCellId = 0;
  std::u16string nearestText, playbackText;
  int32_t satellitesUsed = 0;
  float pdop = 0;
};

// Fills the record: flags, single-precision fix values, the speed in the chosen unit (km/h for an
// unknown unit), the nearest text "%.2f %s" (distance, name) or bit 2 cleared when there is
// none, the playback text or bit 3 cleared when not playing. Texts longer than 299 UTF-16 units
// are cut (never inside a surrogate pair); invalid UTF-8 becomes U+FFFD.
TodayStatus BuildTodayStatus(const TodayStatusInput& input);

TodayRecordBytes EncodeTodayStatus(const TodayStatus& status);
// Reads a record; nothing for data of another size. Texts end at their first NUL (or after 300
// units when a sender left none).
std::optional<TodayStatus> DecodeTodayStatus(std::span<const uint8_t> bytes);

// UTF-8 to UTF-16, at most `maxUnits` units.
std::u16string Utf8ToUtf16(const std::string& text, size_t maxUnits);

}  // namespace norvane
