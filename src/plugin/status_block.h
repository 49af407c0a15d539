// The status record the main program hands over (1236 bytes, little-endian) and the lines the
// status item shows from it. This is the item's own reading of the record: it shares no code
// with the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace norvtdwm {

inline constexpr size_t kRecordSize = 1236;

// The flag bits: which lines show.
enum LineBit : uint32_t {
  kPosition = 1,
  kSpeed = 2,
  kNearest = 4,
  kPlayback = 8,
  kSatellites = 16,
  kAltitudeBearing = 32,
  kCellId = 64,
};

// A copy of the last record received (all zero until one arrives).
//   0 flags  4 x  8 y  12 z  16 course  20 speed  24 cell id  28 nearest text (300 UTF-16 units)
//   628 playback text (300 units)  1228 satellites used  1232 PDOP
class StatusBlock {
 public:
  // Takes a received record; data of another size is ignored (false).
  bool Take(std::span<const uint8_t> data);
  bool Received() const { return received_; }

  uint32_t Flags() const { return U32(0); }
  float X() const { return F32(4); }
  float Y() const { return F32(8); }
  float Z() const { return F32(12); }
  float Course() const { return F32(16); }
  float Speed() const { return F32(20); }
  uint32_t CellId() const { return U32(24); }
  std::string NearestText() const { return Text(28); }
  std::string PlaybackText() const { return Text(628); }
  int32_t SatellitesUsed() const { return int32_t(U32(1228)); }
  float Pdop() const { return F32(1232); }

 private:
  uint32_t U32(size_t at) const;
  float F32(size_t at) const;
  std::string Text(size_t at) const;  // UTF-16 up to the first NUL (at most 300 units) as UTF-8

  std::array<uint8_t, kRecordSize> bytes_{};
  bool received_ = false;
};

// "%u %u' %u.%03u''%c": degrees, minutes, seconds and thousandths of the absolute value (minutes
// and seconds worked out in single precision), then the letter: E/W for axis 0, N/S for axis 1.
std::string DmsText(double value, int axis);

// The lines in the order the item draws them: position (bit 0), speed (1), nearest waypoint (2,
// only when its text is not empty), satellites (4), altitude and bearing (5), cell id (6),
// playback text (3, only when not empty).
std::vector<std::string> StatusLines(const StatusBlock& block);

// The number of set bits among 0 to 6: the item is line height x this + 2 pixels high.
int LineCount(uint32_t flags);

}  // namespace norvtdwm
