/*
 * Streams GPX 1.0 XML text into a byte sink without building an element tree. GpxWriter collects
 * text in one string buffer and hands it to the sink whenever the buffer reaches about 1 MB, and
 * once more in Finish. A refused piece or a progress callback that returns false sets a failure
 * flag that stays set; later flushes and progress calls respect it. The free functions build
 * point, route and track elements from Open, Close and TextElement calls. The document functions
 * wrap all of this in an atomic save, so the writer's final result decides whether the target file
 * is replaced.
 */
#include "formats/gpx_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/civil_days.h"

namespace norvane {

namespace {

// This is the flush threshold. The constructor reserves this size plus 4096, so a Put that crosses
// the threshold usually appends without reallocating before Flush empties the buffer.
constexpr size_t kFlushSize = 1 << 20;
// PointDone asks the progress callback only when the count is a multiple of this value. For
// example, a 10,000-point track asks at 4096 and at 8192.
constexpr size_t kProgressStep = 4096;
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";

// "%.6f" without the process locale.
std::string_view Fixed6(double value, char (&text)[400]) {
  // std::to_chars ignores the C locale, so the decimal separator is always '.'. Fixed format with
  // precision 6 turns 12.5 into "12.500000". The largest double needs about 309 integer digits
  // plus a sign, a point and six decimals, well under 400 bytes.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return {text, size_t(result.ptr - text)};
}

std::string_view Unsigned(uint64_t value, char (&text)[24]) {
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, size_t(result.ptr - text)};
}

bool IsLeapYear(unsigned y) {
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be in 1..12, because kDays is indexed with m - 1; IsValidGpxTime checks
  // the month before calling this.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::string GpxTimeText(const SYSTEMTIME& t) {
  char text[64];
  // The %02u and %04u fields pad but never truncate, so out-of-range values come out wider. Six
  // 16-bit fields of at most five digits each, plus the separators, fit in 64 bytes.
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", unsigned(t.wYear), unsigned(t.wMonth),
                unsigned(t.wDay), unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond));
  return text;
}

bool IsValidGpxTime(const SYSTEMTIME& t) {
  // The month is rejected here before DaysInMonth can index its table with month 0 or 13.
  if (t.wYear < 1 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12) return false;
  // For example, 2023-02-29 fails because February has 28 days that year, while 2024-02-29 passes.
  if (t.wDay < 1 || t.wDay > DaysInMonth(t.wYear, t.wMonth)) return false;
  // Second 60 is rejected, so a leap-second time is not written.
  return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

SYSTEMTIME LocalToUtc(const SYSTEMTIME& local, int utcMinusLocalMinutes) {
  // Year 0 marks an empty time. It is returned unchanged so that IsValidGpxTime later leaves it
  // out of the file.
  if (local.wYear == 0) return local;
  // An out-of-range month or day is replaced by 1 before it reaches DaysFromCivil.
  const unsigned month = local.wMonth >= 1 && local.wMonth <= 12 ? local.wMonth : 1;
  const unsigned day = local.wDay >= 1 && local.wDay <= 31 ? local.wDay : 1;
  // This gives whole minutes since the day-count epoch, shifted by the offset. Seconds and
  // milliseconds pass through from the copy of local. Example: local 2024-03-31 23:30 with offset
  // +60 gives 1410 + 60 = 1470 minutes into the day, which becomes 2024-04-01 00:30.
  int64_t minutes =
      DaysFromCivil(local.wYear, month, day) * 1440 + int64_t(local.wHour) * 60 + local.wMinute + utcMinusLocalMinutes;
  // Floor division keeps the remainder in 0..1439 for times before the epoch. For minutes = -1 it
  // gives days = (-1 - 1439) / 1440 = -1 and a remainder of 1439, which is 23:59 on the previous
  // day. Truncating division would give day 0 and a remainder of -1.
  const int64_t days = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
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
  // days % 7 is negative before the epoch, so 7 is added before the shift. Day 0 gives 4 and day
  // -1 gives (-1 + 7 + 4) % 7 = 3.
  utc.wDayOfWeek = uint16_t((days % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return utc;
}

// Only a reference to the sink is kept, so the sink must outlive the writer. In this file every
// writer lives inside the SaveAtomically callback that receives that sink.
GpxWriter::GpxWriter(const files::ByteSink& sink) : sink_(sink) {
  buffer_.reserve(kFlushSize + 4096);
}

void GpxWriter::Put(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kFlushSize) Flush();
}

// Names come from the user and from other programs' files: the five markup characters become
// references, and control characters that XML 1.0 cannot carry are left out.
void GpxWriter::PutEscaped(std::string_view text) {
  // plain is the start of the run of input not yet copied. Ordinary characters are appended in one
  // piece per run, and each escaped or dropped character ends the current run.
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const char* reference = nullptr;
    switch (c) {
      case '&':
        reference = "&amp;";
        break;
      case '<':
        reference = "&lt;";
        break;
      case '>':
        reference = "&gt;";
        break;
      case '"':
        reference = "&quot;";
        break;
      case '\'':
        reference = "&apos;";
        break;
      default:
        // Bytes from 0x20 upward, including every UTF-8 byte, stay in the run, as do tab, LF and
        // CR. Any other control byte leaves reference null, so it ends the run and is skipped.
        // Example: "a<b" appends "a", then "&lt;", then the tail "b".
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') continue;
    }
    buffer_.append(text.substr(plain, i - plain));
    if (reference) buffer_.append(reference);
    plain = i + 1;
  }
  // This appends the tail after the last special character, or the whole text when there was none.
  buffer_.append(text.substr(plain));
  if (buffer_.size() >= kFlushSize) Flush();
}

void GpxWriter::Indent(unsigned depth) {
  // Each depth level adds one space.
  buffer_.append(depth, ' ');
}

void GpxWriter::Flush() {
  // After the first failure the sink is never called again. The buffer is still cleared, so memory
  // stays bounded while callers keep writing.
  if (!failed_ && !buffer_.empty() && !sink_(buffer_)) failed_ = true;
  buffer_.clear();
}

void GpxWriter::Declaration() {
  Put(kDeclaration);
  Put("\r\n");
}

void GpxWriter::OpenGpx() {
  Put("<gpx version=\"1.0\" creator=\"Norvane GPS\" xmlns:xsi=\"");
  // The namespace values are the constants from the header, written unescaped.
  Put(kXsiNamespace);
  Put("\" xmlns=\"");
  Put(kGpx10Namespace);
  Put("\" xsi:schemaLocation=\"");
  Put(kGpx10SchemaLocation);
  Put("\">\r\n");
}

void GpxWriter::CloseGpx() {
  Close("gpx", 0);
}

void GpxWriter::Open(std::string_view name, unsigned depth, std::string_view attributes) {
  Indent(depth);
  Put("<");
  Put(name);
  Put(attributes);
  Put(">\r\n");
}

void GpxWriter::Close(std::string_view name, unsigned depth) {
  Indent(depth);
  Put("</");
  Put(name);
  Put(">\r\n");
}

void GpxWriter::TextElement(std::string_view name, std::string_view text, unsigned depth) {
  Indent(depth);
  Put("<");
  Put(name);
  Put(">");
  PutEscaped(text);
  Put("</");
  Put(name);
  Put(">\r\n");
}

void GpxWriter::EmptyElement(std::string_view name, unsigned depth) {
  Indent(depth);
  Put("<");
  Put(name);
  Put("/>\r\n");
}

void GpxWriter::PointDone() {
  // Points are counted even without a callback. Once failed_ is set the callback is no longer
  // asked. A false answer turns every later flush into a no-op and makes Finish return false.
  if (++points_ % kProgressStep == 0 && progress_ && !failed_ && !progress_(points_)) failed_ = true;
}

bool GpxWriter::Finish() {
  // This hands over the last piece, which is smaller than kFlushSize. Without it, a document under
  // 1 MB would never reach the sink.
  Flush();
  return !failed_;
}

namespace {

// "%04u-%02u-%02uT%02u:%02u:%02uZ" into a fixed buffer.
std::string_view TimeText(const SYSTEMTIME& t, char (&text)[24]) {
  // Writes only the two lowest decimal digits of v, so a larger value loses its upper digits
  // rather than overrunning the fixed positions.
  auto two = [](char* at, unsigned v) {
    at[0] = char('0' + v / 10 % 10);
    at[1] = char('0' + v % 10);
  };
  const unsigned year = t.wYear;
  // Example: year 2024 gives 2, then 0, then two(24), which is "2024".
  text[0] = char('0' + year / 1000 % 10);
  text[1] = char('0' + year / 100 % 10);
  two(text + 2, year % 100);
  text[4] = '-';
  two(text + 5, t.wMonth);
  text[7] = '-';
  two(text + 8, t.wDay);
  text[10] = 'T';
  two(text + 11, t.wHour);
  text[13] = ':';
  two(text + 14, t.wMinute);
  text[16] = ':';
  two(text + 17, t.wSecond);
  text[19] = 'Z';
  // These are exactly 20 characters with no terminator. Callers must use the returned view, not
  // the array as a C string.
  return {text, 20};
}

}  // namespace

void GpxPointElement(GpxWriter& writer, const GpxPoint& point, GpxPointKind kind, unsigned depth) {
  // kind indexes this table by its enum value, 0 to 2.
  static const std::string_view kNames[] = {"wpt", "rtept", "trkpt"};
  const std::string_view element = kNames[int(kind)];
  // One buffer is shared by every Fixed6 call below. Each returned view is copied into attributes
  // or into the writer's buffer before the next call overwrites it.
  char number[400];
  // lat then lon, "%f" of y and x
  char attributes[820];
  // Each piece has the form ' name="value"' and takes at most about 325 bytes, so 820 bytes hold
  // both lat and lon.
  char* at = attributes;
  auto attribute = [&](std::string_view name, double value) {
    *at++ = ' ';
    at = std::copy(name.begin(), name.end(), at);
    *at++ = '=';
    *at++ = '"';
    const std::string_view text = Fixed6(value, number);
    at = std::copy(text.begin(), text.end(), at);
    *at++ = '"';
  };
  // lat comes from y and lon from x, matching GpxPoint's x = longitude and y = latitude.
  attribute("lat", point.y);
  attribute("lon", point.x);
  writer.Open(element, depth, std::string_view(attributes, size_t(at - attributes)));
  writer.TextElement("ele", Fixed6(point.z, number), depth + 1);
  writer.TextElement("name", point.name, depth + 1);
  if (kind != GpxPointKind::Waypoint) {
    // An invalid time drops only the time element; speed and course are still written.
    if (IsValidGpxTime(point.time)) {
      char time[24];
      writer.TextElement("time", TimeText(point.time, time), depth + 1);
    }
    // GPX 1.0 defines `speed` in metres per second; other programs read it so
    writer.TextElement("speed", Fixed6(point.speed, number), depth + 1);
    writer.TextElement("course", Fixed6(point.course, number), depth + 1);
  }
  writer.Close(element, depth);
  // The point is counted after its closing tag, so progress reports only complete points.
  writer.PointDone();
}

void GpxTrackElement(GpxWriter& writer, std::string_view name, size_t count,
                     const std::function<void(size_t k, GpxPoint& point)>& pointAt, unsigned number, bool asTrack,
                     unsigned depth) {
  const std::string_view element = asTrack ? "trk" : "rte";
  writer.Open(element, depth);
  writer.TextElement("name", name, depth + 1);
  char digits[24];
  writer.TextElement("number", Unsigned(number, digits), depth + 1);
  // Track points sit one level deeper, inside trkseg; route points sit directly in rte.
  const unsigned pointDepth = asTrack ? depth + 2 : depth + 1;
  if (asTrack) {
    // An empty track still gets a segment, written as <trkseg/>, and the matching closing tag
    // below is skipped for it.
    if (count == 0) {
      writer.EmptyElement("trkseg", depth + 1);
    } else {
      writer.Open("trkseg", depth + 1);
    }
  }
  // One record is reused for every point, so the 32 reserved bytes serve every "p #n" name. Fields
  // that pointAt does not set keep the previous point's values.
  GpxPoint point;
  point.name.reserve(32);
  // Points stop being requested once the writer has failed. The closing tags are still written,
  // but they never reach the sink.
  for (size_t k = 0; k < count && !writer.Failed(); ++k) {
    pointAt(k, point);
    point.name.assign("p #");
    // Names are 1-based: k = 0 becomes "p #1". digits can be reused here because the number
    // element's text was already copied into the buffer.
    point.name.append(Unsigned(k + 1, digits));
    GpxPointElement(writer, point, asTrack ? GpxPointKind::TrackPoint : GpxPointKind::RoutePoint, pointDepth);
  }
  if (asTrack && count != 0) writer.Close("trkseg", depth + 1);
  writer.Close(element, depth);
}

void GpxTrackElement(GpxWriter& writer, std::string_view name, std::span<const GPS_CURRENT> points, unsigned number,
                     bool asTrack, int utcMinusLocalMinutes, unsigned depth) {
  GpxTrackElement(
      writer, name, points.size(),
      [&](size_t k, GpxPoint& point) {
        const GPS_CURRENT& p = points[k];
        point.x = p.x;
        point.y = p.y;
        point.z = p.z;
        point.localTime = p.localTime;
        // A stored UTC time is used whenever its year is non-zero. Otherwise the local time is
        // converted, and an empty local time stays empty.
        point.time = p.utcTime.wYear != 0 ? p.utcTime : LocalToUtc(p.localTime, utcMinusLocalMinutes);
        point.course = float(p.course);
        // Dividing km/h by 3.6 gives metres per second, so 36 km/h becomes 10 m/s.
        point.speed = float(p.speedKmh / 3.6);
      },
      number, asTrack, depth);
}

files::SaveResult NewGpxDocument(const std::filesystem::path& path, const std::function<void(GpxWriter&)>& body,
                                 GpxProgress progress) {
  // The lambda's bool decides the save. Finish returns false after a refused piece or a stopped
  // progress. The writer exists only inside the callback, so its sink reference is valid
  // throughout.
  return files::SaveAtomically(path, [&](const files::ByteSink& sink) {
    GpxWriter writer(sink);
    writer.SetProgress(std::move(progress));
    writer.Declaration();
    writer.OpenGpx();
    body(writer);
    writer.CloseGpx();
    return writer.Finish();
  });
}

files::SaveResult WriteGpxRouteDocument(const std::filesystem::path& path, std::string_view name,
                                        std::span<const GPS_CURRENT> points, int utcMinusLocalMinutes) {
  return files::SaveAtomically(path, [&](const files::ByteSink& sink) {
    GpxWriter writer(sink);
    // No gpx root and no progress callback here: rte is the top element, at depth 0.
    writer.Declaration();
    GpxTrackElement(writer, name, points, 1, false, utcMinusLocalMinutes, 0);
    return writer.Finish();
  });
}

}  // namespace norvane
