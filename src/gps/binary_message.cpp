// SiRF binary messages 41 (geodetic navigation data), 2 (measured navigation data) and 13
// (visible list). Multi-byte values are big-endian; offsets are into the payload, byte 0 being
// the message id. A field beyond the received payload is never read.
#include <algorithm>

#include "gps/gps_receiver.h"
#include "gps/nmea_text.h"

namespace norvane {

namespace {

constexpr size_t kMessage41Length = 90;  // through the HDOP byte at 89
constexpr size_t kMessage2Length = 29;   // through the used count at 28
constexpr size_t kMessage13Length = 2;   // id and count

// The fix status of a message 41 navigation type.
int32_t NavTypeFixStatus(uint16_t navType) {
  switch (navType & 7) {
    case 0:
      return 0;
    case 7:
      return 6;
    default:
      return 1;
  }
}

int ClampedEntries(int32_t count) {
  return std::clamp(count, 0, kSatelliteSlots);
}

}  // namespace

bool GpsReceiver::DecodeBinaryMessage(const SirfFrameRecord& frame) {
  uint32_t cellId = CellId();
  std::lock_guard lock(mutex_);
  bool known = DecodeLocked(frame, cellId);
  SyncSummary();
  return known;
}

bool GpsReceiver::DecodeLocked(const SirfFrameRecord& frame, uint32_t cellId) {
  const uint8_t* p = frame.payload;
  size_t length = std::min<size_t>(frame.payloadLength, kSirfMaxPayload);
  if (length == 0) return false;
  switch (p[0]) {
    case 41: {
      if (length < kMessage41Length) return true;  // a cut message changes nothing
      // Whether there is a fix comes from the navigation type (low three bits: 0 none, 1 to 6
      // a solution from one satellite up to a 3D one, 7 dead reckoning), not from the
      // navigation-valid word: its bit 0 only says "not yet over-determined", which genuine
      // 2D fixes carry. Dead reckoning is an estimate, stored as GGA stores it (quality 6).
      fix_.fixStatus = NavTypeFixStatus(SirfU16(p + 3));
      fix_.currentCellId = cellId;
      fix_.cellId = fix_.currentCellId;
      // The time of a message without a date (year 0, as receivers without a fix or old
      // firmware send it) is no time: the last one stays.
      if (SirfU16(p + 11) != 0) {
        SYSTEMTIME& utc = fix_.utcTime;
        utc.wYear = SirfU16(p + 11);
        utc.wMonth = p[13];
        utc.wDay = p[14];
        utc.wHour = p[15];
        utc.wMinute = p[16];
        uint16_t milliseconds = SirfU16(p + 17);  // of the minute
        utc.wSecond = milliseconds / 1000;
        utc.wMilliseconds = milliseconds % 1000;
        SYSTEMTIME local = ApplyUtcBias(utc, settings_.utcBiasMinutes);
        local.wDayOfWeek = fix_.localTime.wDayOfWeek;
        fix_.localTime = local;
      }
      // Without a fix the message's position and motion are no measurement (an all-zero message
      // would put the receiver at 0,0): the last ones stay, as when a receiver goes silent.
      if (fix_.fixStatus == 0) {
        fix_.lastKind = kKindRmc;
        return true;
      }
      fix_.y = SirfS32(p + 23) / 10000000.0;
      fix_.x = SirfS32(p + 27) / 10000000.0;
      fix_.z = SirfS32(p + 35) / 100.0;  // above mean sea level
      float ms = SirfU16(p + 40) / 100.0f;
      float knots = ms / 0.5144444f;
      float kmh = knots * 1.852f;
      fix_.speedMs = ms;
      fix_.speedKnots = knots;
      fix_.speedKmh = kmh;
      fix_.speedMph = kmh / 1.609344f;
      fix_.course = SirfU16(p + 42) / 100.0;
      fix_.magneticVariation = SirfS16(p + 44);
      satellites_.hdop = p[89] / 5.0f;  // the receiver sends HDOP x 5
      fix_.lastKind = kKindRmc;
      return true;
    }
    case 2: {
      if (length < kMessage2Length) return true;
      fix_.velocityX = SirfS16(p + 13) / 8.0f;
      fix_.velocityY = SirfS16(p + 15) / 8.0f;
      fix_.velocityZ = SirfS16(p + 17) / 8.0f;
      fix_.mode1 = p[19];
      fix_.mode2 = p[21];
      int inView = ClampedEntries(satellites_.inViewCount);
      for (int i = 0; i < inView; ++i) satellites_.entries[i].used = 0;
      satellites_.usedCount = p[28];
      size_t listed = std::min<size_t>(p[28], length - 29);
      for (size_t k = 0; k < listed; ++k) {
        int prn = p[29 + k];
        for (int i = 0; i < inView; ++i)
          if (satellites_.entries[i].prn == prn) satellites_.entries[i].used = 1;
      }
      return true;
    }
    case 13: {
      if (length < kMessage13Length) return true;
      satellites_.inViewCount = p[1];
      int listed = std::min<int>({p[1], kSatelliteSlots, int((length - 2) / 5)});
      for (int i = 0; i < listed; ++i) {
        const uint8_t* s = p + 2 + 5 * i;
        GPS_SATELLITE& entry = satellites_.entries[i];
        entry.prn = s[0];
        entry.azimuth = SirfU16(s + 1);
        entry.elevation = SirfU16(s + 3);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace norvane
