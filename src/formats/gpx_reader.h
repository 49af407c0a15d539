#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/xml_read.h"

namespace norvane {

class XMLDocument;
class XMLElement;

// What a GPX file holds for the import: its waypoints and its routes and tracks with their
// points. Names stay views into the loaded document (kept here), so reading makes no heap work
// per point. GPX 1.0 and 1.1 read alike: namespace prefixes, extensions and elements the import
// does not use are passed over. Any thread.
struct GpxReadPoint {
  double x = 0, y = 0, z = 0;  // lon, lat, ele; missing ones 0
  bool hasEle = false;
  TextRef name;       // found = false without a `name` child
  size_t nameAt = 0;  // the streaming reader: where the name starts in `names`
};

struct GpxReadRoute {
  TextRef name;
  bool isTrack = false;
  size_t first = 0, count = 0;  // the imported points: the first `trkseg` (or the `rte` itself)
  size_t allPoints = 0;         // points of every segment, as other programs read them
  size_t nameAt = 0;
};

struct GpxContent {
  std::unique_ptr<XMLDocument> document;
  std::vector<GpxReadPoint> waypoints;
  std::vector<GpxReadRoute> routes;  // `trk` and `rte` in document order
  std::vector<GpxReadPoint> points;  // the imported points of every route, back to back
  std::string names;                 // the names, decoded, when the file was read as a stream
  GpxContent();
  ~GpxContent();
  GpxContent(GpxContent&&) noexcept;
  GpxContent& operator=(GpxContent&&) noexcept;
};

// Reads the file; false (and nothing read) when it is unreadable or broken. A UTF-8 file (the
// usual kind, and every file of ours) is read as a stream in pieces of 1 MB, so a file of millions
// of points costs its points and names only; a file in another encoding is loaded whole by the XML
// library, which converts it.
// `progress` (when given) hears the bytes read so far after every piece; false stops the reading
// (nothing is read then).
bool ReadGpx(const std::string& path, GpxContent& out, const std::function<bool(size_t bytes)>& progress = {});
// The stream reader alone; `otherEncoding` is set (and false returned) for a file that is not
// UTF-8.
bool ReadGpxStream(const std::string& path, GpxContent& out, bool& otherEncoding,
                   const std::function<bool(size_t bytes)>& progress = {});
// The XML library's reading alone.
bool ReadGpxDocument(const std::string& path, GpxContent& out);

// Appends to `parent` the stored track `t` of route `index`: `n` = name, and for every point a `p`
// with x and y ("%f" of the single-precision lon and lat), z ("%f" of ele) when the point has an
// ele and n when it has a name. No heap work per point when `parent` lives in a document.
// `progress` (when given) hears the points built so far every 16,384 points. Any thread (`parent`
// and `content` used by this thread alone meanwhile).
XMLElement* AppendTrackElement(XMLElement& parent, const GpxContent& content, size_t index, const std::string& name,
                               const std::function<bool(size_t points)>& progress = {});

}  // namespace norvane
