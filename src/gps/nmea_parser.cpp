// The NMEA sentences: GGA, RMC (with the program's own $GPRMCX), GSA and GSV. Each step reads a
// field only when the sentence has it, so a short sentence updates what it carries.
#include <cstdio>
#include <string>

#include "gps/gps_receiver.h"
#include "gps/nmea_text.h"

namespace norvane {

namespace {

enum class Sentence { Unknown, Gga, Rmc, Gsa, Gsv };

// The sentence type by prefix. GP is the talker of the classic receivers; the hidden option adds
// the talkers of today's multi-constellation receivers for the position sentences, and GN (the
// combined solution) for GSA and GSV. GSV and GSA of the GL, GA and BD talkers stay unknown: their
// satellite numbers would overwrite the GPS entries of the PRN-indexed table.
Sentence Classify(std::string_view name, bool otherTalkers) {
  if (name.size() < 6 || name[0] != '$') return Sentence::Unknown;
  std::string_view talker = name.substr(1, 2), type = name.substr(3, 3);
  bool gp = talker == "GP";
  bool gn = otherTalkers && talker == "GN";
  bool other = otherTalkers && (talker == "GL" || talker == "GA" || talker == "BD");
  if (!gp && !gn && !other) return Sentence::Unknown;
  if (type == "GGA") return Sentence::Gga;
  if (type == "RMC") return Sentence::Rmc;
  if (other) return Sentence::Unknown;
  if (type == "GSA") return Sentence::Gsa;
  if (type == "GSV") return Sentence::Gsv;
  return Sentence::Unknown;
}

// sscanf needs a terminated text; a time or date field is short.
std::string Terminated(std::string_view field) {
  return std::string(field.substr(0, 32));
}

}  // namespace

ParseResult GpsReceiver::ParseSentence(std::string_view sentence) {
  Effects effects;
  ParseResult result;
  {
    std::lock_guard lock(mutex_);
    result = ParseLocked(sentence, effects);
  }
  Fire(effects);
  return result;
}

ParseResult GpsReceiver::ParseLocked(std::string_view sentence, Effects& effects) {
  ParseResult result;
  result.isSentence = !sentence.empty() && sentence[0] == '$';
  if (!result.isSentence) return result;
  std::vector<std::string_view> fields = SplitFields(sentence);
  switch (Classify(fields[0], settings_.acceptOtherTalkers)) {
    case Sentence::Gga:
      ParseGga(fields, effects);
      result.kind = kKindGga;
      break;
    case Sentence::Rmc:
      ParseRmc(fields, effects);
      result.kind = kKindRmc;
      break;
    case Sentence::Gsa:
      ParseGsa(fields);
      result.kind = kKindSatellites;
      break;
    case Sentence::Gsv:
      ParseGsv(fields);
      result.kind = kKindSatellites;
      break;
    case Sentence::Unknown:
      break;
  }
  return result;
}

// $GPGGA,time,lat,N/S,lon,E/W,quality,used,hdop,altitude,M,geoid separation,M,...
void GpsReceiver::ParseGga(const std::vector<std::string_view>& f, Effects& effects) {
  size_t n = f.size();
  if (n > 6) {
    int quality = NmeaInt(f[6]);
    // The loss of a fix and its return are each signalled once.
    if (fix_.fixStatus == 1 && quality == 0) {
      effects.cues.push_back("ERR2");
      effects.repaint = true;
    } else if (fix_.fixStatus == 0 && quality == 1) {
      effects.cues.push_back("OK");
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
  if (n > 7) satellites_.usedCount = NmeaInt(f[7]);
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
void GpsReceiver::ParseRmc(const std::vector<std::string_view>& f, Effects& effects) {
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
    unsigned short day = 0, month = 0, year = 0;
    std::sscanf(Terminated(f[9]).c_str(), "%2hu%2hu%2hu", &day, &month, &year);
    if (day != 0) {
      fix_.utcTime.wYear = uint16_t(year + 2000);
      fix_.utcTime.wMonth = month;
      fix_.utcTime.wDay = day;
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
  unsigned short hour = 0, minute = 0, second = 0, millisecond = 0;
  std::sscanf(Terminated(field).c_str(), "%2hu%2hu%2hu.%3hu", &hour, &minute, &second, &millisecond);
  if (hour == 0 && minute == 0 && second == 0) return;
  fix_.utcTime.wHour = hour;
  fix_.utcTime.wMinute = minute;
  fix_.utcTime.wSecond = second;
  fix_.utcTime.wMilliseconds = millisecond;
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

// $GPGSA,mode,fix type,12 PRN slots (fields 3 to 14),PDOP,HDOP,VDOP
void GpsReceiver::ParseGsa(const std::vector<std::string_view>& f) {
  size_t n = f.size();
  for (size_t i = 3; i <= 14 && i < n; ++i) {
    if (f[i].empty()) continue;
    int prn = NmeaInt(f[i]);
    if (prn >= 0 && prn < kSatelliteSlots) satellites_.entries[prn].used = 1;
  }
  if (n > 15) satellites_.pdop = NmeaFloat(f[15]);
  if (n > 16) satellites_.hdop = NmeaFloat(f[16]);
  if (n > 17) satellites_.vdop = NmeaFloat(f[17]);
  satelliteDataChanged_ = true;
}

// $GPGSV,messages in group,message number,satellites in view,{PRN,elevation,azimuth,SNR}...
void GpsReceiver::ParseGsv(const std::vector<std::string_view>& f) {
  size_t n = f.size();
  if (n > 2 && NmeaInt(f[2]) == 1) {
    for (GPS_SATELLITE& s : satellites_.entries) s.inView = 0;
  }
  for (size_t d = 4; d + 3 < n; d += 4) {
    int prn = NmeaInt(f[d]);
    if (prn > 34 || prn < 0) break;  // the table keeps PRNs 0 to 34
    GPS_SATELLITE& s = satellites_.entries[prn];
    s.inView = 1;
    s.used = 0;
    s.prn = prn;
    s.elevation = NmeaFloat(f[d + 1]);
    s.azimuth = NmeaFloat(f[d + 2]);
    s.snr = NmeaFloat(f[d + 3]);
  }
  if (n > 3) satellites_.inViewCount = NmeaInt(f[3]);
}

}  // namespace norvane
