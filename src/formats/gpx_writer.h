#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/systemtime.h"
#include "files/atomic_save.h"
#include "gps/gps_types.h"

namespace norvane {

// The GPX 1.0 writer: the exports and the recording backup write their documents through it.
// It writes the text straight to the file (no element tree), in the form the XML library saves
// with one space of indentation per level and a single text on its element's line, so a file of
// millions of points costs one small buffer and no heap work per point.
// Any thread: every function works on its arguments only.

// The values the GPX 1.0 standard publishes for the root's namespace attributes.
inline constexpr std::string_view kGpx10Namespace = "http://www.topografix.com/GPX/1/0";
inline constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kGpx10SchemaLocation =
    "http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd";

// One exported point: a waypoint fills name, x, y and z; a track point all of it.
struct GpxPoint {
  std::string name;            // UTF-8
  double x = 0, y = 0, z = 0;  // longitude, latitude, metres
  SYSTEMTIME time{};           // UTC; a time that is no valid date is not written
  SYSTEMTIME localTime{};
  float course = 0;  // degrees
  float speed = 0;   // metres per second (the unit GPX 1.0 defines for `speed`)
};

enum class GpxPointKind { Waypoint = 0, RoutePoint = 1, TrackPoint = 2 };

// "%04u-%02u-%02uT%02u:%02u:%02uZ" of a UTC time.
std::string GpxTimeText(const SYSTEMTIME& utc);
// A time that names a real moment: year 1 or later, month 1 to 12, a day of that month, hour,
// minute and second in range. Anything else (the empty time of a point without a fix time)
// would make the file unreadable for other programs.
bool IsValidGpxTime(const SYSTEMTIME& utc);

// The UTC time of a local time, UTC = local + `utcMinusLocalMinutes`, the date carried over day,
// month and year ends. An empty time (year 0) stays empty.
SYSTEMTIME LocalToUtc(const SYSTEMTIME& local, int utcMinusLocalMinutes);

// Told every so many points how many are written; false stops the writing (the save then fails
// and the old file stays).
using GpxProgress = std::function<bool(size_t pointsDone)>;

// The text of one document, handed to the sink in pieces of about 1 MB.
class GpxWriter {
 public:
  explicit GpxWriter(const files::ByteSink& sink);
  // The XML declaration of the library's documents and its line end.
  void Declaration();
  // `<gpx version="1.0" creator="Norvane GPS" xmlns:xsi=... xmlns=... xsi:schemaLocation=...>`
  void OpenGpx();
  void CloseGpx();
  // `<name attributes>` / `</name>` at a depth; `attributes` are written as given (stored form).
  void Open(std::string_view name, unsigned depth, std::string_view attributes = {});
  void Close(std::string_view name, unsigned depth);
  // `<name>text</name>` on one line; the text is escaped.
  void TextElement(std::string_view name, std::string_view text, unsigned depth);
  // `<name/>`
  void EmptyElement(std::string_view name, unsigned depth);
  // Counts a written point and asks the progress callback every 4096 points.
  void PointDone();
  void SetProgress(GpxProgress progress) { progress_ = std::move(progress); }
  // Hands the rest to the sink; false when the sink refused a piece or the progress stopped.
  bool Finish();
  bool Failed() const { return failed_; }

 private:
  void Put(std::string_view text);
  void PutEscaped(std::string_view text);
  void Indent(unsigned depth);
  void Flush();

  const files::ByteSink& sink_;
  std::string buffer_;
  GpxProgress progress_;
  size_t points_ = 0;
  bool failed_ = false;
};

// `wpt`, `rtept` or `trkpt` at a depth: attributes lat then lon ("%f"), children ele, name,
// then for route and track points time (only when valid), speed and course. A waypoint has no
// time, speed or course.
void GpxPointElement(GpxWriter& writer, const GpxPoint& point, GpxPointKind kind, unsigned depth);

// `trk` (asTrack) or `rte` at a depth: name, number ("%u"), then every point named "p #%u"
// (1-based), in one `trkseg` for a track or directly in a route. `pointAt(k, point)` fills the
// point record of point k (its name is set afterwards).
void GpxTrackElement(GpxWriter& writer, std::string_view name, size_t count,
                     const std::function<void(size_t k, GpxPoint& point)>& pointAt, unsigned number, bool asTrack,
                     unsigned depth);
// The same for recorded points: x, y, z, the UTC time (a point without a UTC date takes its
// local time turned to UTC), the local time, course and speed (its km/h turned to metres per
// second: the stored points keep km/h only).
void GpxTrackElement(GpxWriter& writer, std::string_view name, std::span<const GPS_CURRENT> points, unsigned number,
                     bool asTrack, int utcMinusLocalMinutes, unsigned depth);

// Writes a GPX file whole with the atomic save: the declaration, the `gpx` root and whatever
// `body` writes inside it at depth 1. A failure (the folder, the disk, `body` or the progress
// giving up) leaves the old file as it was and says why.
files::SaveResult NewGpxDocument(const std::filesystem::path& path, const std::function<void(GpxWriter&)>& body,
                                 GpxProgress progress = {});

// The recording backup: a document whose root is directly the `rte` of the track (number 1).
files::SaveResult WriteGpxRouteDocument(const std::filesystem::path& path, std::string_view name,
                                        std::span<const GPS_CURRENT> points, int utcMinusLocalMinutes);

}  // namespace norvane
