/*
 * Builds the status record a Today display reads and packs it into its fixed layout.
 * TodayInputFromFix copies the fix values, and BuildTodayStatus picks the speed, formats the texts
 * and clears the flag bits of lines with no content. EncodeTodayStatus then writes every field
 * little-endian at its offset, and DecodeTodayStatus reads the same offsets back.
 */
#include "app/today_record.h"

#include <charconv>
#include <cstring>

#include "gps/gps_types.h"

namespace norvane {

namespace {

void Put32(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
  at[2] = uint8_t(value >> 16);
  at[3] = uint8_t(value >> 24);
}

uint32_t Get32(const uint8_t* at) {
  return uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) | (uint32_t(at[3]) << 24);
}

void PutFloat(uint8_t* at, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  Put32(at, bits);
}

float GetFloat(const uint8_t* at) {
  uint32_t bits = Get32(at);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// A text of at most 299 units and its NUL; the rest of the 600 bytes stays zero.
void PutText(uint8_t* at, const std::u16string& text) {
  // The terminating NUL is not written here; it comes from the zero-filled record that
  // EncodeTodayStatus starts from.
  size_t units = std::min(text.size(), kTodayTextUnits - 1);
  for (size_t i = 0; i < units; ++i) {
    at[2 * i] = uint8_t(text[i]);
    at[2 * i + 1] = uint8_t(text[i] >> 8);
  }
}

std::u16string GetText(const uint8_t* at) {
  std::u16string text;
  // When a field holds no NUL, the loop stops at the field's 300th unit, so reading never runs
  // into the next field.
  for (size_t i = 0; i < kTodayTextUnits; ++i) {
    char16_t unit = char16_t(at[2 * i] | (at[2 * i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

double SpeedByUnit(const TodayStatusInput& in) {
  switch (in.speedUnit) {
    case 1:
      return in.speedKnots;
    case 2:
      return in.speedMs;
    case 3:
      return in.speedMph;
    default:
      return in.speedKmh;
  }
}

// "%.2f" without the locale's say in the decimal point.
std::string Fixed2(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A value too wide for 64 characters in fixed notation, such as 1e100 with its 101 digits, gives
  // "0.00" instead.
  if (result.ec != std::errc()) return "0.00";
  return std::string(buffer, result.ptr);
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed input gives U+FFFD for one byte.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // Lead byte classes: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three and 11110xxx four. A
  // continuation byte or a byte from 0xF8 up gives length 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits: 0x7F >> 2 = 0x1F (five bits), >> 3 = 0x0F (four bits),
  // >> 4 = 0x07 (three bits).
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char c = byte(i + k);
    // Only one byte is skipped, so the byte that broke the sequence is read again as a new lead.
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  i += length;
  // The whole sequence is consumed before these checks, so an overlong form gives one U+FFFD for
  // all its bytes: C0 80 decodes to 0, which is below the minimum 0x80.
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text, size_t maxUnits) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = NextCodePoint(text, i);
    if (cp < 0x10000) {
      if (out.size() + 1 > maxUnits) break;
      out += char16_t(cp);
    } else {
      // A pair needs two units. With out at 298 and maxUnits 299, the loop stops instead of
      // writing half a pair.
      if (out.size() + 2 > maxUnits) break;
      // Example: U+1F600 leaves 0xF600, which gives a high unit of 0xD800 + 0x3D = 0xD83D and a
      // low unit of 0xDC00 + 0x200 = 0xDE00.
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

TodayStatusInput TodayInputFromFix(const GPS_CURRENT& fix, int speedUnit, uint32_t flags) {
  TodayStatusInput in;
  in.flags = flags;
  in.x = fix.x;
  in.y = fix.y;
  in.z = fix.z;
  in.course = fix.course;
  in.speedKmh = fix.speedKmh;
  in.speedKnots = fix.speedKnots;
  in.speedMs = fix.speedMs;
  in.speedMph = fix.speedMph;
  in.speedUnit = speedUnit;
  in.currentCellId = fix.currentCellId;
  in.satellitesUsed = fix.satellites.usedCount;
  in.pdop = fix.satellites.pdop;
  in.nearestDistance = fix.nearestDistance;
  return in;
}

TodayStatus BuildTodayStatus(const TodayStatusInput& in) {
  TodayStatus status;
  status.flags = in.flags;
  status.x = float(in.x);
  status.y = float(in.y);
  status.z = float(in.z);
  status.course = float(in.course);
  status.speed = float(SpeedByUnit(in));
  status.currentCellId = in.currentCellId;
  status.satellitesUsed = in.satellitesUsed;
  status.pdop = in.pdop;
  if (in.nearestName)
    status.nearestText = Utf8ToUtf16(Fixed2(in.nearestDistance) + " " + *in.nearestName, kTodayTextUnits - 1);
  // With a name, the text always holds at least the formatted distance, so the bit is cleared only
  // when no name was supplied.
  if (status.nearestText.empty()) status.flags &= ~uint32_t(kTodayNearest);
  if (in.playing) status.playbackText = Utf8ToUtf16(in.playbackText, kTodayTextUnits - 1);
  // When not playing, the playback text stays empty even if the caller supplied one.
  if (!in.playing) status.flags &= ~uint32_t(kTodayPlayback);
  return status;
}

TodayRecordBytes EncodeTodayStatus(const TodayStatus& s) {
  TodayRecordBytes bytes{};
  uint8_t* b = bytes.data();
  Put32(b + 0, s.flags);
  PutFloat(b + 4, s.x);
  PutFloat(b + 8, s.y);
  PutFloat(b + 12, s.z);
  PutFloat(b + 16, s.course);
  PutFloat(b + 20, s.speed);
  Put32(b + 24, s.currentCellId);
  PutText(b + 28, s.nearestText);
  PutText(b + 628, s.playbackText);
  // A negative count keeps its bit pattern, and DecodeTodayStatus casts it back to int32_t.
  Put32(b + 1228, uint32_t(s.satellitesUsed));
  PutFloat(b + 1232, s.pdop);
  return bytes;
}

std::optional<TodayStatus> DecodeTodayStatus(std::span<const uint8_t> bytes) {
  if (bytes.size() != kTodayRecordSize) return std::nullopt;
  const uint8_t* b = bytes.data();
  TodayStatus s;
  s.flags = Get32(b + 0);
  s.x = GetFloat(b + 4);
  s.y = GetFloat(b + 8);
  s.z = GetFloat(b + 12);
  s.course = GetFloat(b + 16);
  s.speed = GetFloat(b + 20);
  s.currentCellId = Get32(b + 24);
  s.nearestText = GetText(b + 28);
  s.playbackText = GetText(b + 628);
  s.satellitesUsed = int32_t(Get32(b + 1228));
  s.pdop = GetFloat(b + 1232);
  return s;
}

}  // namespace norvane
