/*
 * Reads a GPX file into a GpxContent: first through the stream reader, and only when that reader
 * reports a file that is not UTF-8 through the XML library's whole-document load. The document
 * path keeps the loaded XMLDocument inside the content, so the names taken as views stay valid,
 * and it gathers waypoints, routes and their points in one pass over the root's children.
 * AppendTrackElement then turns one route's slice of `points` into a stored `t` element.
 */
#include "formats/gpx_reader.h"

#include "tracks/track_numbers.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

// Defaulted here, where XMLDocument is a complete type, because destroying or move-assigning the
// unique_ptr member needs the full type.
GpxContent::GpxContent() = default;
GpxContent::~GpxContent() = default;
GpxContent::GpxContent(GpxContent&&) noexcept = default;
GpxContent& GpxContent::operator=(GpxContent&&) noexcept = default;

namespace {

GpxReadPoint ReadPoint(const XMLElement& e, std::string& scratch) {
  GpxReadPoint p;
  p.x = ReadNumber(AttributeValue(e, "lon", scratch));
  p.y = ReadNumber(AttributeValue(e, "lat", scratch));
  if (const XMLElement* ele = FindChildNamed(e, "ele")) {
    p.hasEle = true;
    p.z = ReadNumber(ElementText(*ele).text);
  }
  if (const XMLElement* name = FindChildNamed(e, "name")) {
    p.name = ElementText(*name);
    p.name.found = true;
  }
  return p;
}

// Counts direct rtept and trkpt children only, so it is called once for the route itself and once
// for each of its trkseg children.
size_t CountPoints(const XMLElement& e) {
  size_t n = 0;
  for (const auto& c : e.GetChildren())
    if (LocalNameIs(*c, "rtept") || LocalNameIs(*c, "trkpt")) ++n;
  return n;
}

}  // namespace

bool ReadGpx(const std::string& path, GpxContent& out, const std::function<bool(size_t bytes)>& progress) {
  bool otherEncoding = false;
  // A stream failure that is not about encoding (a broken file, or a stop asked for by `progress`)
  // is final; the XML library is only a second try for other encodings.
  if (ReadGpxStream(path, out, otherEncoding, progress)) return true;
  return otherEncoding && ReadGpxDocument(path, out);
}

bool ReadGpxDocument(const std::string& path, GpxContent& out) {
  // Cleared first, so a failed read leaves nothing behind.
  out = GpxContent();
  out.document = std::make_unique<XMLDocument>(path);
  const LoadStatus status = out.document->GetStatus();
  const XMLElement* root = out.document->GetRoot();
  if ((status != LoadStatus::Loaded && status != LoadStatus::Repaired) || !root) {
    out.document.reset();
    return false;
  }
  std::string scratch;
  for (const auto& child : root->GetChildren()) {
    if (LocalNameIs(*child, "wpt")) {
      out.waypoints.push_back(ReadPoint(*child, scratch));
      continue;
    }
    const bool isTrack = LocalNameIs(*child, "trk");
    if (!isTrack && !LocalNameIs(*child, "rte")) continue;
    GpxReadRoute route;
    route.isTrack = isTrack;
    if (const XMLElement* name = FindChildNamed(*child, "name")) {
      route.name = ElementText(*name);
      route.name.found = true;
    }
    // Only the first trkseg is imported, and a route without one uses its own direct points. For
    // example, a trk with segments of 3 and 2 points gets count 3 and allPoints 0 + 3 + 2 = 5.
    const XMLElement* source = FindChildNamed(*child, "trkseg");
    if (!source) source = child.get();
    route.first = out.points.size();
    for (const auto& p : source->GetChildren())
      if (LocalNameIs(*p, "rtept") || LocalNameIs(*p, "trkpt")) out.points.push_back(ReadPoint(*p, scratch));
    route.count = out.points.size() - route.first;
    route.allPoints = CountPoints(*child);
    for (const auto& seg : child->GetChildren())
      if (LocalNameIs(*seg, "trkseg")) route.allPoints += CountPoints(*seg);
    out.routes.push_back(route);
  }
  return true;
}

XMLElement* AppendTrackElement(XMLElement& parent, const GpxContent& content, size_t index, const std::string& name,
                               const std::function<bool(size_t points)>& progress) {
  const GpxReadRoute& route = content.routes[index];
  XMLElement* t = parent.AddElement("t");
  t->AddAttribute("n", name);
  std::string scratch;
  for (size_t k = route.first; k < route.first + route.count; ++k) {
    const GpxReadPoint& point = content.points[k];
    XMLElement* p = t->AddElement("p");
    // Lon and lat are cast to float before formatting, so the stored text matches single
    // precision; ele keeps its double value.
    p->AddStoredAttribute("x", FixedNumber(float(point.x), 6).View());
    p->AddStoredAttribute("y", FixedNumber(float(point.y), 6).View());
    if (point.hasEle) p->AddStoredAttribute("z", FixedNumber(point.z, 6).View());
    if (point.name.found) p->AddStoredAttribute("n", StoredAttributeForm(point.name, scratch));
    const size_t built = k - route.first + 1;
    // The mask fires when `built` is a multiple of 16,384 (16384, 32768, …), so a route with fewer
    // points reports nothing.
    if (progress && (built & 0x3fff) == 0) progress(built);
  }
  return t;
}

}  // namespace norvane
