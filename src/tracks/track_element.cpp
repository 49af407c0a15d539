/*
 * Converts tracks between "t" XML elements and TRACK_PARAMS. LoadTrackElement reads the "p"
 * children, forwards or reversed, into points and file associations, and can collect the names of
 * marked points. RecordedTrackElement writes a recorded track with optional per-point attributes
 * and consumes the associations it writes. AppendNormalizedPoints writes only position, speed
 * limit and cell. Numbers are read from and written to the stored text directly, while names,
 * files and escaped times go through GetValue.
 */
#include "tracks/track_element.h"

#include "tracks/track_numbers.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

// The text cut to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutText(std::string text, size_t limit) {
  // With a limit of 5, if byte 5 is a continuation byte, end steps back to the lead byte, so the
  // whole character is dropped. text[end] exists because the size exceeds the limit.
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// The attributes of a stored point, each the first of its name.
struct StoredPoint {
  const XMLAttribute* x = nullptr;
  const XMLAttribute* y = nullptr;
  const XMLAttribute* z = nullptr;
  const XMLAttribute* m = nullptr;
  const XMLAttribute* n = nullptr;
  const XMLAttribute* s = nullptr;
  const XMLAttribute* c = nullptr;
  const XMLAttribute* br = nullptr;
  const XMLAttribute* time = nullptr;
  const XMLAttribute* spd = nullptr;

  // Attributes with other names are ignored.
  explicit StoredPoint(const XMLElement& p) {
    for (const auto& attribute : p.GetAttributes()) {
      const std::string_view name = attribute->StoredName();
      const XMLAttribute** slot = nullptr;
      if (name.size() == 1) {
        switch (name[0]) {
          case 'x':
            slot = &x;
            break;
          case 'y':
            slot = &y;
            break;
          case 'z':
            slot = &z;
            break;
          case 'm':
            slot = &m;
            break;
          case 'n':
            slot = &n;
            break;
          case 's':
            slot = &s;
            break;
          case 'c':
            slot = &c;
            break;
          default:
            break;
        }
      } else if (name == "br") {
        slot = &br;
      } else if (name == "time") {
        slot = &time;
      } else if (name == "spd") {
        slot = &spd;
      }
      // Only the first attribute of each name is kept; later duplicates are skipped.
      if (slot && !*slot) *slot = attribute.get();
    }
  }
};

// Numbers never hold a character that the stored form escapes, so the stored text is the value.
std::string_view Value(const XMLAttribute* a) {
  // A missing attribute gives an empty view, which the parse functions receive as is.
  return a ? a->StoredValue() : std::string_view();
}

// The first attribute of that name (names without escapes).
const XMLAttribute* FirstAttribute(const XMLElement& element, std::string_view name) {
  // A linear scan that returns the first match, or null.
  for (const auto& attribute : element.GetAttributes())
    if (attribute->StoredName() == name) return attribute.get();
  return nullptr;
}

void AddNumber(XMLElement& element, std::string_view name, const NumberText& number) {
  element.AddStoredAttribute(name, number.View());
}

}  // namespace

// Points and associations are cleared, but markedNames is only appended to.
void LoadTrackElement(const XMLElement& t, TRACK_PARAMS& track, bool reversed,
                      std::vector<MarkedPointName>* markedNames) {
  track.points.clear();
  track.associations.clear();
  const auto& children = t.GetChildren();
  // Reserves for every child, although non-"p" children and null positions are skipped.
  track.points.reserve(children.size());
  const size_t count = children.size();
  for (size_t k = 0; k < count; ++k) {
    // Reversed walks from the last child, so the first point loaded is the last one stored.
    const XMLElement& p = *children[reversed ? count - 1 - k : k];
    if (p.StoredName() != "p") continue;
    const StoredPoint stored(p);
    const double x = ParseTrackDouble(Value(stored.x)), y = ParseTrackDouble(Value(stored.y));
    // A null position is skipped before anything else, so its mark name and associations are lost
    // too.
    if (IsNullPosition(x, y)) continue;
    TrackPoint point;
    point.x = x;
    point.y = y;
    point.z = ParseTrackDouble(Value(stored.z));
    point.mark = ParseTrackInt(Value(stored.m));
    point.speedLimit = ParseTrackInt(Value(stored.s));
    point.currentCellId = ParseTrackUInt(Value(stored.c));
    point.course = float(ParseTrackDouble(Value(stored.br)));
    // Only mark 1 adds a name. A missing "n" gives an empty name; a long one is cut to
    // kPointNameLength bytes.
    if (point.mark == 1 && markedNames) {
      markedNames->push_back(
          {CutText(stored.n ? stored.n->GetValue() : std::string(), kPointNameLength), x, y, point.z});
    }
    // The stored text is parsed directly unless it holds '&'; then GetValue supplies the unescaped
    // text.
    if (!Value(stored.time).empty()) {
      // a time holds no character reference unless something else wrote it
      const std::string_view time = Value(stored.time);
      if (time.find('&') == std::string_view::npos) {
        ParseStoredTime(time, point.localTime);
      } else {
        ParseStoredTime(stored.time->GetValue(), point.localTime);
      }
    }
    // Without "spd", speedKmh keeps the TrackPoint default.
    if (!Value(stored.spd).empty()) point.speedKmh = ParseTrackDouble(Value(stored.spd));
    for (const auto& child : p.GetChildren()) {
      if (child->StoredName() != "ass") continue;
      for (const auto& entry : child->GetChildren()) {
        // Every child of "ass" counts as one association, whatever its name. The index is the
        // count of points kept so far, which becomes this point's index once it is pushed below.
        const XMLAttribute* f = FirstAttribute(*entry, "f");
        // the index in walking order for now; turned into the stored order below
        track.associations.push_back({uint32_t(track.points.size()), f ? f->GetValue() : std::string()});
      }
    }
    track.points.push_back(point);
  }
  if (reversed) {
    // With 5 points, an association taken at walking index 1 becomes 3. Associations exist only
    // when a point was kept.
    const uint32_t last = uint32_t(track.points.size()) - 1;
    for (TRACK_FILE_ASSOC& a : track.associations) a.pointIndex = last - a.pointIndex;
  }
  const XMLAttribute* name = FirstAttribute(t, "n");
  track.name = name ? name->GetValue() : std::string();
  const XMLAttribute* norm = FirstAttribute(t, "norm");
  // normalized is set only when "norm" is present and parses to a non-zero value.
  track.normalized = norm && ParseTrackInt(norm->StoredValue()) != 0;
}

// The track is taken non-const because written associations are erased from it. Those attached to
// null points, or to indices past the end, remain afterwards. "n" is written only when a name is
// given.
std::unique_ptr<XMLElement> RecordedTrackElement(TRACK_PARAMS& track, const std::string* name,
                                                 const PointAttributes& attributes) {
  auto t = std::make_unique<XMLElement>(nullptr, "t");
  if (name) t->AddAttribute("n", *name);
  for (size_t k = 0; k < track.points.size(); ++k) {
    const TrackPoint& point = track.points[k];
    // k still counts the original positions, so a skipped point's associations are not written.
    if (IsNullPosition(point.x, point.y)) continue;
    XMLElement& p = *t->AddElement("p");
    AddNumber(p, "x", FixedNumber(point.x, 6));
    AddNumber(p, "y", FixedNumber(point.y, 6));
    AddNumber(p, "z", FixedNumber(point.z, 6));
    // The speed limit and mark appear only when non-zero. The cell, speed, time and bearing follow
    // the attribute flags.
    if (point.speedLimit != 0) AddNumber(p, "s", UnsignedNumber(uint32_t(point.speedLimit)));
    if (attributes.cellId) AddNumber(p, "c", UnsignedNumber(point.currentCellId));
    // the speed is stored in km/h whatever unit the user reads, so that it loads as it was
    if (attributes.speed) AddNumber(p, "spd", FixedNumber(point.speedKmh, 2));
    if (attributes.time) AddNumber(p, "time", StoredTimeText(point.localTime));
    if (attributes.bearing) AddNumber(p, "br", FixedNumber(point.course, 1));
    if (point.mark != 0) AddNumber(p, "m", UnsignedNumber(uint32_t(point.mark)));
    // The loop runs backwards, so erasing entry a shifts only entries already visited. The label
    // is one more than the entry's position in the list as it stands at that moment.
    for (size_t a = track.associations.size(); a-- > 0;) {
      if (track.associations[a].pointIndex != k) continue;
      XMLElement& entry = *p.FindElement("ass", true)->AddElement("n");
      entry.AddAttribute("n", "Item " + std::string(UnsignedNumber(a + 1).View()));
      entry.AddAttribute("f", track.associations[a].file);
      track.associations.erase(track.associations.begin() + std::ptrdiff_t(a));
    }
  }
  return t;
}

// Appends to whatever t already holds. There is no null-position check, and no mark, time or
// associations are written.
void AppendNormalizedPoints(XMLElement& t, const TRACK_PARAMS& track, bool cellIds) {
  for (const TrackPoint& point : track.points) {
    XMLElement& p = *t.AddElement("p");
    AddNumber(p, "x", FixedNumber(point.x, 6));
    AddNumber(p, "y", FixedNumber(point.y, 6));
    AddNumber(p, "z", FixedNumber(point.z, 6));
    if (point.speedLimit != 0) AddNumber(p, "s", UnsignedNumber(uint32_t(point.speedLimit)));
    if (cellIds) AddNumber(p, "c", UnsignedNumber(point.currentCellId));
  }
}

}  // namespace norvane
