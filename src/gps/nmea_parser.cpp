// The NMEA sentences: GGA, RMC (with the program's own $GPRMCX), GSA and GSV. Each step reads a
// field only when the sentence has it, so a short sentence updates what it carries. Nothing here
// allocates: the fields are views into the sentence.
#include <algorithm>
#include <optional>

#include "gps/gps_receiver.h"
#include "gps/nmea_text.h"

namespace norvane {

namespace {

enum class Sentence { Unknown, Gga, Rmc, Gsa, Gsv };

// The talkers whose satellite sentences are read. GN is the combined solution of several
// systems, whose older receivers tell the systems apart by number ranges.
enum Talker : uint8_t { kTalkerGp, kTalkerGn, kTalkerGl, kTalkerGa, kTalkerGb, kTalkerGq, kTalkerGi, kTalkerOther };

struct SentenceName {
  Sentence type = Sentence::Unknown;
  Talker talker = kTalkerOther;
};

Talker TalkerOf(std::string_view t) {
  if (t == "GP") return kTalkerGp;
  if (t == "GN") return kTalkerGn;
  if (t == "GL") return kTalkerGl;
  if (t == "GA") return kTalkerGa;
  if (t == "GB" || t == "BD") return kTalkerGb;
  if (t == "GQ" || t == "QZ") return kTalkerGq;
  if (t == "GI") return kTalkerGi;
  return kTalkerOther;
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The sentence type by its name: '$', a two-letter talker, the type; longer names match by prefix
// ($GPRMCX is an RMC). Position sentences are read from every talker (today's receivers send
// $GN, $GL, $GA or $GB ones), unless `gpOnly`; satellite sentences from the satellite systems'
// talkers. Proprietary sentences ($P...) are never one of these, whatever letters follow.
SentenceName Classify(std::string_view name, bool gpOnly) {
  SentenceName result;
  if (name.size() < 6 || name[0] != '$' || !IsUpper(name[1]) || !IsUpper(name[2]) || name[1] == 'P') return result;
  Talker talker = TalkerOf(name.substr(1, 2));
  if (gpOnly && talker != kTalkerGp) return result;
  std::string_view type = name.substr(3, 3);
  result.talker = talker;
  if (type == "GGA") result.type = Sentence::Gga;
  if (type == "RMC") result.type = Sentence::Rmc;
  if (talker != kTalkerOther && type == "GSA") result.type = Sentence::Gsa;
  if (talker != kTalkerOther && type == "GSV") result.type = Sentence::Gsv;
  return result;
}

// The system of a satellite number as the GP and GN talkers number them (NMEA 4.0 ranges and
// the common extensions).
GnssSystem SystemOfNumber(int prn) {
  if (prn >= 0 && prn <= 32) return kSystemGps;
  if (prn <= 64) return kSystemSbas;
  if (prn <= 96) return kSystemGlonass;
  if (prn >= 120 && prn <= 158) return kSystemSbas;
  if (prn >= 193 && prn <= 202) return kSystemQzss;
  if (prn >= 301 && prn <= 336) return kSystemGalileo;
  if (prn >= 401 && prn <= 437) return kSystemBeidou;
  return kSystemUnknown;
}

// The system of a satellite listed by `talker`; GP and GN groups take the system from the number.
GnssSystem SystemOf(Talker talker, int prn) {
  switch (talker) {
    case kTalkerGl:
      return kSystemGlonass;
    case kTalkerGa:
      return kSystemGalileo;
    case kTalkerGb:
      return kSystemBeidou;
    case kTalkerGq:
      return kSystemQzss;
    case kTalkerGi:
      return kSystemNavic;
    case kTalkerGp:
    case kTalkerGn:
      return SystemOfNumber(prn);
    default:
      return kSystemUnknown;
  }
}

// GPS slots are taken by GP and GN numbers 0 to 34 only.
bool TakesGpsSlot(Talker talker, int prn) {
  return (talker == kTalkerGp || talker == kTalkerGn) && prn >= 0 && prn < kSatelliteSlots;
}

// The system-ID field of NMEA 4.1 (GSA field 18): 1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS,
// 6 NavIC. Anything else (absent, or a receiver's own figure such as "3.3") is no system ID.
std::optional<GnssSystem> SystemId(std::string_view field) {
  if (field.size() != 1) return std::nullopt;
  switch (field[0]) {
    case '1':
      return kSystemGps;
    case '2':
      return kSystemGlonass;
    case '3':
      return kSystemGalileo;
    case '4':
      return kSystemBeidou;
    case '5':
      return kSystemQzss;
    case '6':
      return kSystemNavic;
    default:
      return std::nullopt;
  }
}

}  // namespace

ParseResult GpsReceiver::ParseSentence(std::string_view sentence) {
  Effects effects;
  ParseResult result;
  {
    std::lock_guard lock(mutex_);
    result = ParseLocked(sentence, effects);
    SyncSummary();
  }
  Fire(effects);
  return result;
}

ParseResult GpsReceiver::ParseLocked(std::string_view sentence, Effects& effects) {
  ParseResult result;
  result.isSentence = !sentence.empty() && sentence[0] == '$';
  if (!result.isSentence) return result;
  NmeaFields& fields = fields_;
  SplitFields(sentence, fields);
  SentenceName name = Classify(fields[0], !settings_.acceptOtherTalkers);
  switch (name.type) {
    case Sentence::Gga:
      ParseGga(fields, effects);
      result.kind = kKindGga;
      break;
    case Sentence::Rmc:
      ParseRmc(fields, effects);
      result.kind = kKindRmc;
      break;
    case Sentence::Gsa:
      ParseGsa(fields, name.talker);
      result.kind = kKindSatellites;
      tableChanged_ = true;
      break;
    case Sentence::Gsv:
      ParseGsv(fields, name.talker);
      result.kind = kKindSatellites;
      tableChanged_ = true;
      break;
    case Sentence::Unknown:
      break;
  }
  return result;
}

// $GPGGA,time,lat,N/S,lon,E/W,quality,used,hdop,altitude,M,geoid separation,M,...
void GpsReceiver::ParseGga(const NmeaFields& f, Effects& effects) {
  size_t n = f.size();
  if (n > 6) {
    int quality = NmeaInt(f[6]);
    // The loss of a fix and its return are each signalled once.
    if (fix_.fixStatus == 1 && quality == 0) {
      effects.Cue("ERR2");
      effects.repaint = true;
    } else if (fix_.fixStatus == 0 && quality == 1) {
      effects.Cue("OK");
      effects.repaint = true;
    }
    fix_.fixStatus = quality;
  }
  if (n > 5) {
    fix_.y = ParseNmeaAngle(f[2]);
    if (f[3] == "S") fix_.y = -fix_.y;
    fix_.x = ParseNmeaAngle(f[4]);
    if (f[5] == "W") fix_.x = -fix_.x;
  }
  if (n > 1) ParseTimeOfDay(f[1]);
  if (n > 7) {
    int used = NmeaInt(f[7]);
    if (used != satellites_.usedCount) tableChanged_ = true;
    satellites_.usedCount = used;
  }
  if (n > 9) {
    fix_.z = NmeaInt(f[9]);  // whole metres
    RaiseMaxAltitude(effects);
  }
  // Some receivers put the altitude where the geoid separation belongs.
  if (n > 11 && (fix_.z == 0 || settings_.altitudeFromField11)) {
    fix_.z = NmeaInt(f[11]);
    RaiseMaxAltitude(effects);
  }
}

// $GPRMC,time,status,lat,N/S,lon,E/W,speed knots,course,date ddmmyy,magnetic variation,E/W
// $GPRMCX,time,status,x,y,z,course,speed km/h (decimal degrees, written by the simulation)
void GpsReceiver::ParseRmc(const NmeaFields& f, Effects& effects) {
  size_t n = f.size();
  if (n > 2) fix_.fixStatus = f[2] == "A" ? 1 : 0;  // the position is taken whatever the status
  if (f[0] == "$GPRMCX" && n >= 5) {
    double x = NmeaDouble(f[3]), y = NmeaDouble(f[4]);
    double z = n > 5 ? NmeaDouble(f[5]) : 0;
    double course = n > 6 ? NmeaDouble(f[6]) : 0;
    float kmh = n > 7 ? NmeaFloat(f[7]) : 0;
    fix_.x = x;
    fix_.y = y;
    fix_.z = z;
    fix_.course = course;
    // All four speeds, so that users in knots or mph see the simulated speed too.
    fix_.speedKmh = kmh;
    fix_.speedMs = kmh / 3.6f;
    fix_.speedKnots = kmh / 1.852f;
    fix_.speedMph = kmh / 1.609344f;
    return;
  }
  if (n > 6) {
    fix_.y = ParseNmeaAngle(f[3]);
    if (f[4] == "S") fix_.y = -fix_.y;
    fix_.x = ParseNmeaAngle(f[5]);
    if (f[6] == "W") fix_.x = -fix_.x;
  }
  if (n > 1) ParseTimeOfDay(f[1]);
  if (n > 9) {
    NmeaDate date = ParseNmeaDate(f[9]);
    if (date.day != 0) {
      fix_.utcTime.wYear = uint16_t(date.year + 2000);
      fix_.utcTime.wMonth = date.month;
      fix_.utcTime.wDay = date.day;
    }
  }
  if (n > 7) {
    SetSpeedsFromKnots(fix_, NmeaFloat(f[7]));
    RaiseMaxSpeed(effects);
  }
  if (n > 8) fix_.course = NmeaDouble(f[8]);
  if (n > 10) {
    fix_.magneticVariation = NmeaDouble(f[10]);
    if (n > 11 && !f[11].empty() && f[11][0] == 'W') fix_.magneticVariation = -fix_.magneticVariation;
  }
}

// hhmmss.sss; an exact midnight is not taken.
void GpsReceiver::ParseTimeOfDay(std::string_view field) {
  NmeaTimeOfDay t = ParseNmeaTime(field);
  if (t.hour == 0 && t.minute == 0 && t.second == 0) return;
  fix_.utcTime.wHour = t.hour;
  fix_.utcTime.wMinute = t.minute;
  fix_.utcTime.wSecond = t.second;
  fix_.utcTime.wMilliseconds = t.milliseconds;
  SYSTEMTIME local = ApplyUtcBias(fix_.utcTime, settings_.utcBiasMinutes);
  fix_.localTime.wHour = local.wHour;
  fix_.localTime.wMinute = local.wMinute;
  fix_.localTime.wSecond = local.wSecond;
  fix_.localTime.wMilliseconds = local.wMilliseconds;
}

void GpsReceiver::RaiseMaxAltitude(Effects& effects) {
  if (fix_.z > maxAltitude_) {
    maxAltitude_ = fix_.z;
    effects.statistics = true;
  }
}

void GpsReceiver::RaiseMaxSpeed(Effects& effects) {
  double speed = SpeedInUnit(fix_, settings_.speedUnit);
  if (speed > maxSpeed_) {
    maxSpeed_ = speed;
    effects.statistics = true;
  }
}

GPS_SATELLITE* GpsReceiver::FindOther(uint8_t system, int prn) {
  for (int i = 0; i < satellites_.otherCount; ++i) {
    GPS_SATELLITE& s = satellites_.others[i];
    if (s.system == system && s.prn == prn) return &s;
  }
  return nullptr;
}

// $GPGSA,mode,fix type,12 PRN slots (fields 3 to 14),PDOP,HDOP,VDOP[,system ID]
// With the NMEA 4.1 system ID only a GPS GSA marks GPS slots: Galileo satellite 5 is not GPS
// PRN 5. Without it the talker tells the system; GN numbers tell it by their range.
void GpsReceiver::ParseGsa(const NmeaFields& f, uint8_t talker) {
  size_t n = f.size();
  std::optional<GnssSystem> systemId = n > 18 ? SystemId(f[18]) : std::nullopt;
  for (size_t i = 3; i <= 14 && i < n; ++i) {
    if (f[i].empty()) continue;
    int prn = NmeaInt(f[i]);
    if (prn < 0) continue;
    Talker asTalker = Talker(talker);
    if (systemId) asTalker = *systemId == kSystemGps ? kTalkerGp : kTalkerOther;
    if (TakesGpsSlot(asTalker, prn)) {
      satellites_.entries[prn].used = 1;
      continue;
    }
    uint8_t system = systemId && *systemId != kSystemGps ? uint8_t(*systemId) : uint8_t(SystemOf(Talker(talker), prn));
    if (GPS_SATELLITE* other = FindOther(system, prn)) other->used = 1;
  }
  if (n > 15) satellites_.pdop = NmeaFloat(f[15]);
  if (n > 16) satellites_.hdop = NmeaFloat(f[16]);
  if (n > 17) satellites_.vdop = NmeaFloat(f[17]);
  satelliteDataChanged_ = true;
}

// $GPGSV,messages in group,message number,satellites in view,{PRN,elevation,azimuth,SNR}...
// [,signal ID]. GP and GN numbers 0 to 34 are the GPS slots; every other satellite goes to the
// list of others with its system. Message 1 of a group clears what earlier groups of the same
// talker listed. With the NMEA 4.1 signal ID a dual-band receiver sends one group per signal:
// only the groups of the first signal seen from a talker are read, so the second band neither
// clears nor rewrites what the first listed.
void GpsReceiver::ParseGsv(const NmeaFields& f, uint8_t talker) {
  size_t n = f.size();
  if (n >= 9 && (n - 4) % 4 == 1) {
    int signal = NmeaInt(f[n - 1]) + 1;
    if (firstSignal_[talker] == 0) firstSignal_[talker] = int8_t(std::clamp(signal, 1, 100));
    if (signal != firstSignal_[talker]) return;
  }
  bool gpsGroup = talker == kTalkerGp || talker == kTalkerGn;
  if (n > 2 && NmeaInt(f[2]) == 1) {
    if (gpsGroup)
      for (GPS_SATELLITE& s : satellites_.entries) s.inView = 0;
    int kept = 0;
    for (int i = 0; i < satellites_.otherCount; ++i) {
      if (otherTalker_[i] == talker) continue;
      satellites_.others[kept] = satellites_.others[i];
      otherTalker_[kept] = otherTalker_[i];
      ++kept;
    }
    std::fill(satellites_.others + kept, satellites_.others + satellites_.otherCount, GPS_SATELLITE{});
    satellites_.otherCount = kept;
  }
  for (size_t d = 4; d + 3 < n; d += 4) {
    if (f[d].empty()) continue;  // an empty block pads the last message of some receivers
    int prn = NmeaInt(f[d]);
    if (prn < 0) continue;
    uint8_t system = kSystemGps;
    GPS_SATELLITE* s = nullptr;
    if (TakesGpsSlot(Talker(talker), prn)) {
      s = &satellites_.entries[prn];
    } else {
      system = SystemOf(Talker(talker), prn);
      s = FindOther(system, prn);
      if (!s && satellites_.otherCount < kOtherSatelliteSlots) {
        otherTalker_[satellites_.otherCount] = talker;
        s = &satellites_.others[satellites_.otherCount++];
      }
      if (!s) continue;  // the list is full
    }
    s->inView = 1;
    s->used = 0;
    s->prn = prn;
    s->elevation = NmeaFloat(f[d + 1]);
    s->azimuth = NmeaFloat(f[d + 2]);
    s->snr = NmeaFloat(f[d + 3]);
    s->system = system;
  }
  if (gpsGroup && n > 3) satellites_.inViewCount = NmeaInt(f[3]);
}

}  // namespace norvane
