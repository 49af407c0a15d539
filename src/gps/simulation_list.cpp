/*
 * Builds and converts the GPS simulation list: a fixed built-in list of NMEA sentences, $GPRMCX
 * sentences made from a clicked point or from recorded track points, and the CR LF text form used
 * by the edit dialog and by simulation files. Track conversion keeps a running clock that
 * AdvanceClock moves on by 10 seconds per point, and it fills a zero course from the bearing to
 * the next point. SplitSimulationText and ReadSimulationFile take text apart line by line in the
 * same way. Reading a file also goes through the outside-file size check and refuses overlong
 * lines, and writing goes through the atomic save.
 */
#include "gps/simulation_list.h"

#include "core/bearing.h"
#include "core/number_text.h"
#include "files/atomic_save.h"
#include "files/outside_file.h"

namespace norvane {

namespace {

// Radians to degrees as the track conversion has always done it.
constexpr double kRadiansPerDegree = 0.017453292;

// "hhmmss.000": the time field of both $GPRMCX templates (milliseconds are always 0).
std::string TimeField(const SYSTEMTIME& t) {
  // Example: 9:05:07 gives "090507.000"; the milliseconds of `t` are never read.
  return PaddedText(t.wHour, 2) + PaddedText(t.wMinute, 2) + PaddedText(t.wSecond, 2) + ".000";
}

}  // namespace

const std::vector<std::string>& BuiltInSimulationList() {
  // Built once on the first call and kept for the program's life; every caller gets the same const
  // vector and must copy it to change it.
  static const std::vector<std::string> list = {
      "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75",
      "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39",
      "$GPRMC,120000,A,0000.0000,N,0000.0000,E,022.4,315.0,010107,003.1,W*6A",
      "$GPRMC,120001,A,2230.0000,N,4500.0000,W,022.4,315.0,010107,003.1,W*6A",
      "$GPRMC,120002,A,4500.0000,N,9000.0000,W,023.4,315.0,010107,003.1,W*6A",
      "$GPRMC,120003,A,6730.0000,N,13500.000,W,024.4,315.0,010107,003.1,W*6A",
      "$GPRMC,130000,A,9000.0000,N,18000.000,W,055.1,090.0,010107,003.1,W*6A",
      "$GPRMC,130001,A,9000.0000,N,9000.0000,W,055.1,090.0,010107,003.1,W*6A",
      "$GPRMC,130002,A,9000.0000,N,0000.0000,E,080.4,090.0,010107,003.1,W*6A",
      "$GPRMC,130003,A,9000.0000,N,9000.0000,E,124.4,090.0,010107,003.1,W*6A",
      "$GPRMC,140000,A,9000.0000,N,18000.000,E,155.1,180.0,010107,003.1,W*6A",
      "$GPRMC,140001,A,4500.0000,N,18000.000,E,155.1,180.0,010107,003.1,W*6A",
      "$GPRMC,140002,A,0000.0000,N,18000.000,E,180.4,180.0,010107,003.1,W*6A",
      "$GPRMC,140003,A,4500.0000,S,18000.000,E,224.4,180.0,010107,003.1,W*6A",
      "$GPRMC,150000,A,9000.0000,S,18000.000,E,255.1,270.0,010107,003.1,W*6A",
      "$GPRMC,150001,A,9000.0000,S,9000.0000,E,255.1,270.0,010107,003.1,W*6A",
      "$GPRMC,150002,A,9000.0000,S,0000.0000,E,280.4,270.0,010107,003.1,W*6A",
      "$GPRMC,150003,A,9000.0000,S,9000.0000,W,324.4,270.0,010107,003.1,W*6A",
      "$GPRMC,160000,A,9000.0000,S,18000.000,W,355.1,000.0,010107,003.1,W*6A",
      "$GPRMC,160001,A,6730.0000,S,13500.000,W,255.1,045.0,010107,003.1,W*6A",
      "$GPRMC,160002,A,4500.0000,S,9000.0000,W,155.4,045.0,010107,003.1,W*6A",
      "$GPRMC,160003,A,2230.0000,S,4500.0000,W,055.4,045.0,010107,003.1,W*6A",
      "$GPRMC,170000,A,0000.0000,N,0000.0000,E,001.1,000.0,010107,003.1,W*6A",
  };
  return list;
}

// Unlike TrackSentence, the altitude and speed fields are the literal texts "0" and "50", not
// formatted numbers, so they carry no decimals.
std::string PointClickSentence(const SYSTEMTIME& localTime, double x, double y, double course) {
  return "$GPRMCX," + TimeField(localTime) + ",A," + FixedText(x, 6) + "," + FixedText(y, 6) + ",0," +
         FixedText(course, 6) + ",50";
}

std::string TrackSentence(const SYSTEMTIME& time, double x, double y, double z, double course, double speedKmh) {
  return "$GPRMCX," + TimeField(time) + ",A," + FixedText(x, 6) + "," + FixedText(y, 6) + "," + FixedText(z, 6) + "," +
         FixedText(course, 6) + "," + FixedText(speedKmh, 6);
}

// Trace for 23:59:55 plus 10: s = 65, m = 59 + 1 = 60, so second 5, minute 0, hour 24. A count
// above 3600 carries several hours at once, because m / 60 may exceed 1.
void AdvanceClock(SYSTEMTIME& time, unsigned seconds) {
  unsigned s = time.wSecond + seconds;
  unsigned m = time.wMinute + s / 60;
  time.wSecond = uint16_t(s % 60);
  time.wMinute = uint16_t(m % 60);
  time.wHour = uint16_t(time.wHour + m / 60);
}

std::vector<std::string> TrackToSimulationList(std::span<const GPS_CURRENT> points, SYSTEMTIME start) {
  std::vector<std::string> list;
  list.reserve(points.size());
  SYSTEMTIME clock = start;
  // AdvanceClock never touches the milliseconds, so they are cleared once here.
  clock.wMilliseconds = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const GPS_CURRENT& p = points[i];
    double course = p.course;
    // A recorder that had no course stored 0: head for the next point instead.
    if (course == 0 && i + 1 < points.size()) {
      // The current point is given altitude 0 and the next point is converted whole; the recorded
      // course is ignored only when it is exactly 0.
      float bearing = RelativeBearing(CoursePoint{p.x, p.y, 0}, ToCoursePoint(points[i + 1]));
      // The last point has no next point, so a zero course there stays 0.
      course = bearing / kRadiansPerDegree;
    }
    list.push_back(TrackSentence(clock, p.x, p.y, p.z, course, p.speedKmh));
    // The spacing is a fixed 10 seconds whatever times the points were recorded at.
    AdvanceClock(clock, 10);
  }
  return list;
}

// Example: {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty string. The last entry
// also ends in CR LF, so splitting the text again gives no extra empty entry.
std::string JoinSimulationText(const std::vector<std::string>& entries) {
  std::string text;
  for (const auto& e : entries) {
    text += e;
    text += "\r\n";
  }
  return text;
}

// Trace of "a\r\n\r\nb": "a", then "" for the empty line, then "b" with no line end, which is
// caught by the npos break. Only one CR is removed from each line.
std::vector<std::string> SplitSimulationText(std::string_view text) {
  std::vector<std::string> entries;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.emplace_back(line);
    // The last piece had no LF, so it was the final line and nothing is left to cut.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return entries;
}

std::optional<std::vector<std::string>> ReadSimulationFile(const std::string& fileName, std::string* why) {
  files::OutsideFile file = files::ReadOutsideFile(fileName, kMaxSimulationFileBytes);
  // On failure the reader's own reason is handed on unchanged.
  if (!file.Ok()) {
    if (why) *why = file.why;
    return std::nullopt;
  }
  std::vector<std::string> entries;
  std::string_view text = file.bytes;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The check comes after the CRs are removed, so a 999-byte line ending in CR LF passes. One
    // longer line refuses the whole file, and any entries gathered so far are dropped.
    if (line.size() > kMaxSimulationLine) {
      if (why) *why = fileName + " has a line longer than " + std::to_string(kMaxSimulationLine) + " bytes.";
      return std::nullopt;
    }
    entries.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return entries;
}

bool WriteSimulationFile(const std::string& fileName, const std::vector<std::string>& entries) {
  // The lambda stops at the first rejected write and returns false, which the atomic save reports
  // through .ok. An empty list writes an empty file.
  return files::SaveAtomically(fileName,
                               [&entries](const files::ByteSink& sink) {
                                 for (const auto& e : entries)
                                   if (!sink(e) || !sink("\r\n")) return false;
                                 return true;
                               })
      .ok;
}

}  // namespace norvane
