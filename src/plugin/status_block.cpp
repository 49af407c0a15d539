/*
 * Turns a fixed-size little-endian record from the Today channel into the text lines the status
 * item shows. Take copies a record only when its size is exactly kRecordSize; U32, F32 and Text
 * read numbers and UTF-16 text from that copy, and StatusLines picks lines by the record's flag
 * bits, formatting coordinates with DmsText.
 */
#include "plugin/status_block.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace norvtdwm {

bool StatusBlock::Take(std::span<const uint8_t> data) {
  // A record of any other size leaves the earlier copy and `received_` unchanged.
  if (data.size() != kRecordSize) return false;
  std::memcpy(bytes_.data(), data.data(), kRecordSize);
  received_ = true;
  return true;
}

uint32_t StatusBlock::U32(size_t at) const {
  return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
         uint32_t(bytes_[at + 3]) << 24;
}

float StatusBlock::F32(size_t at) const {
  const uint32_t bits = U32(at);
  float value;
  // Copies the bits instead of casting the pointer, so the float gets exactly the stored bit
  // pattern.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

namespace {

// One code point becomes 1 to 4 bytes; 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string StatusBlock::Text(size_t at) const {
  // A text field holds at most 300 UTF-16 units (600 bytes) and ends at the first zero unit.
  constexpr size_t kUnits = 300;
  std::string text;
  for (size_t i = 0; i < kUnits; ++i) {
    uint32_t unit = uint32_t(bytes_[at + 2 * i]) | uint32_t(bytes_[at + 2 * i + 1]) << 8;
    if (unit == 0) break;
    // A high half needs a following unit inside the field; 0xD83D then 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < kUnits) {
      uint32_t low = uint32_t(bytes_[at + 2 * i + 2]) | uint32_t(bytes_[at + 2 * i + 3]) << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);  // a lone half: replaced
  }
  return text;
}

// Each part is truncated, not rounded: 12.5 on axis 0 gives "12 30' 0.000''E"; any axis other than
// 0 or 1 ends with a space.
std::string DmsText(double value, int axis) {
  const double v = std::fabs(value);
  const double degrees = std::trunc(v);
  float f = float((v - degrees) * 60);
  const float minutes = std::trunc(f);
  f = (f - minutes) * 60;
  const float seconds = std::trunc(f);
  const unsigned thousandths = unsigned((f - seconds) * 1000);
  char letter = ' ';
  if (axis == 0) letter = value < 0 ? 'W' : 'E';
  if (axis == 1) letter = value < 0 ? 'S' : 'N';
  char text[64];
  std::snprintf(text, sizeof text, "%u %u' %u.%03u''%c", unsigned(degrees), unsigned(minutes), unsigned(seconds),
                thousandths, letter);
  return text;
}

std::vector<std::string> StatusLines(const StatusBlock& block) {
  std::vector<std::string> lines;
  const uint32_t flags = block.Flags();
  char line[700];
  if (flags & kPosition) lines.push_back("X:" + DmsText(block.X(), 0) + " Y:" + DmsText(block.Y(), 1));
  if (flags & kSpeed) {
    std::snprintf(line, sizeof line, "Speed: %.2f", double(block.Speed()));
    lines.emplace_back(line);
  }
  // The nearest-place and playback lines are left out when their text is empty, even with their
  // flag set.
  if (flags & kNearest) {
    const std::string nearest = block.NearestText();
    if (!nearest.empty()) lines.push_back("Near: " + nearest);
  }
  if (flags & kSatellites) {
    std::snprintf(line, sizeof line, "Sat: %u (%.2f)", unsigned(block.SatellitesUsed()), double(block.Pdop()));
    lines.emplace_back(line);
  }
  if (flags & kAltitudeBearing) {
    std::snprintf(line, sizeof line, "Z: %.2f B: (%.2f)", double(block.Z()), double(block.Course()));
    lines.emplace_back(line);
  }
  if (flags & kCellId) {
    std::snprintf(line, sizeof line, "C: %u", block.CellId());
    lines.emplace_back(line);
  }
  if (flags & kPlayback) {
    const std::string playback = block.PlaybackText();
    if (!playback.empty()) lines.push_back(playback);
  }
  return lines;
}

// Counts the set bits among the lowest seven bits of `flags`.
int LineCount(uint32_t flags) {
  int n = 0;
  for (int bit = 0; bit < 7; ++bit)
    if (flags & (1u << bit)) ++n;
  return n;
}

}  // namespace norvtdwm
