/*
 * Turns tracks and points into GPX XML elements. GpxTrackElement copies each track point into a
 * GpxPoint and hands it to GpxPointElement, which writes the coordinates as attributes and the
 * other values as child text. A point's time is its recorded UTC time or, when that has no year,
 * its local time converted by LocalToUtc, which counts days and minutes from 1970 with the
 * civil-date helpers and converts back. Nothing is shared between calls.
 */
#include "tracks/gpx_writer.h"

#include <cstdio>

#include "tracks/track_numbers.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts the year from March so that the leap day falls last. Example 1970-01-01: y 1969, era 4,
  // yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  // Rounds negative years down, not toward zero, so every era holds exactly 400 years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Moves the day count to the March-based era start that DaysFromCivil uses.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

void AddChildText(XMLElement& parent, const char* name, std::string_view text) {
  XMLElement* child = parent.AddElement(name);
  child->AddContent(text, 0);
}

}  // namespace

std::string GpxTimeText(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", unsigned(t.wYear), unsigned(t.wMonth),
                unsigned(t.wDay), unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond));
  return text;
}

SYSTEMTIME LocalToUtc(const SYSTEMTIME& local, int utcMinusLocalMinutes) {
  if (local.wYear == 0) return local;
  const unsigned month = local.wMonth >= 1 && local.wMonth <= 12 ? local.wMonth : 1;
  const unsigned day = local.wDay >= 1 && local.wDay <= 31 ? local.wDay : 1;
  // Seconds take no part in the shift; they, and every other field not set below, come from the
  // copy of `local`.
  int64_t minutes =
      DaysFromCivil(local.wYear, month, day) * 1440 + int64_t(local.wHour) * 60 + local.wMinute + utcMinusLocalMinutes;
  // Floor division: example 1970-01-01 00:30 with -60 gives -30 minutes, so days is -1 and minutes
  // becomes 1410, that is 23:30 on 1969-12-31.
  int64_t days = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
  minutes -= days * 1440;
  int64_t year;
  unsigned m, d;
  CivilFromDays(days, year, m, d);
  SYSTEMTIME utc = local;
  utc.wYear = uint16_t(year);
  utc.wMonth = uint16_t(m);
  utc.wDay = uint16_t(d);
  utc.wHour = uint16_t(minutes / 60);
  utc.wMinute = uint16_t(minutes % 60);
  // The + 7 keeps the result non-negative for days before 1970: days -1 gives (-1 + 7 + 4) % 7 =
  // 3.
  utc.wDayOfWeek = uint16_t((days % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return utc;
}

std::unique_ptr<XMLElement> GpxPointElement(const GpxPoint& point, GpxPointKind kind) {
  static const char* const kNames[] = {"wpt", "rtept", "trkpt"};
  // The enum values 0 to 2 index this table directly.
  auto element = std::make_unique<XMLElement>(nullptr, kNames[int(kind)]);
  // Latitude is y and longitude is x, each written with six decimals.
  element->AddStoredAttribute("lat", FixedNumber(point.y, 6).View());
  element->AddStoredAttribute("lon", FixedNumber(point.x, 6).View());
  AddChildText(*element, "ele", FixedNumber(point.z, 6).View());
  AddChildText(*element, "name", point.name);
  AddChildText(*element, "time", GpxTimeText(point.time));
  AddChildText(*element, "speed", FixedNumber(point.speed, 6).View());
  AddChildText(*element, "course", FixedNumber(point.course, 6).View());
  return element;
}

std::unique_ptr<XMLElement> GpxTrackElement(const TRACK_PARAMS& track, unsigned number, bool asTrack,
                                            int utcMinusLocalMinutes) {
  auto element = std::make_unique<XMLElement>(nullptr, asTrack ? "trk" : "rte");
  AddChildText(*element, "name", track.name);
  AddChildText(*element, "number", UnsignedNumber(number).View());
  // Track points go into a single trkseg; route points sit directly under rte.
  XMLElement* parent = asTrack ? element->AddElement("trkseg") : element.get();
  // One point is reused; each loop pass overwrites all of its fields.
  GpxPoint point;
  for (size_t k = 0; k < track.points.size(); ++k) {
    const TrackPoint& p = track.points[k];
    point.name = "p #" + std::string(UnsignedNumber(k + 1).View());
    point.x = p.x;
    point.y = p.y;
    point.z = p.z;
    point.localTime = p.localTime;
    // A recorded UTC time is used only when its year is non-zero.
    point.time = p.utcTime.wYear != 0 ? p.utcTime : LocalToUtc(p.localTime, utcMinusLocalMinutes);
    point.course = float(p.course);
    point.speed = float(p.speedKmh);
    parent->AddElement(GpxPointElement(point, asTrack ? GpxPointKind::TrackPoint : GpxPointKind::RoutePoint));
  }
  return element;
}

void SetGpxFormat(XMLElement& root) {
  root.SetFormatDeep(XMLFormat{true, 1, true});
}

}  // namespace norvane
