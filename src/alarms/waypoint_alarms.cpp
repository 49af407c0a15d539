/*
 * Reads and writes waypoint alarms in the WyAlarms section of the main document and runs the
 * per-fix checks. LoadAlarms builds the in-memory list, and CheckWaypointAlarms then updates
 * lastDistance and inside on each fix, so reloading resets every alarm to outside. A separate scan
 * over the flat waypoint list stores the nearest entry in the fix.
 */
#include "alarms/waypoint_alarms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "alarms/sound_cues.h"
#include "core/geodesy.h"
#include "settings/settings_store.h"
#include "settings/value_text.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

std::string AttributeText(const XMLElement& e, std::string_view name) {
  // FindAttribute is non-const, hence the cast; a missing attribute reads as an empty string.
  XMLAttribute* a = const_cast<XMLElement&>(e).FindAttribute(name);
  return a ? a->GetValue() : std::string();
}

// atof of an attribute in double precision, locale-free; text that does not parse gives 0.
double AttributeNumber(const XMLElement& e, std::string_view name) {
  const std::string text = AttributeText(e, name);
  // from_chars accepts neither leading blanks nor a plus sign, so both are skipped first; on a
  // parse failure value keeps 0, and trailing text after a number is ignored, so "12abc" gives 12.
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return 0;
  if (text[start] == '+') ++start;
  double value = 0;
  std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

}  // namespace

XMLElement& WyAlarmsElement(XMLDocument& document) {
  return *FindOrCreateSection("WyAlarms", document);
}

std::vector<WAYPOINTALARM> LoadAlarms(XMLDocument& document) {
  std::vector<WAYPOINTALARM> alarms;
  XMLElement& list = WyAlarmsElement(document);
  alarms.reserve(list.GetChildCount());
  for (const auto& child : list.GetChildren()) {
    WAYPOINTALARM a;
    a.name = AttributeText(*child, "n");
    // Cuts to at most 99 bytes without splitting a UTF-8 sequence by backing up over continuation
    // bytes: with a two-byte character at bytes 98 and 99, n steps back to 98 and the name keeps
    // 98 bytes.
    if (a.name.size() > 99) {
      size_t n = 99;
      while (n > 0 && (static_cast<unsigned char>(a.name[n]) & 0xC0) == 0x80) --n;
      a.name.resize(n);
    }
    a.x = AttributeNumber(*child, "x");
    a.y = AttributeNumber(*child, "y");
    a.z = AttributeNumber(*child, "z");
    a.radius = static_cast<float>(AttributeNumber(*child, "d"));
    a.sound = AttributeText(*child, "s");
    alarms.push_back(std::move(a));
  }
  return alarms;
}

void AddAlarmElement(XMLDocument& document, const std::string& name, double x, double y, double z, double radius,
                     const std::string& sound) {
  // New elements go last, so a later LoadAlarms returns them after the existing alarms.
  XMLElement* a = WyAlarmsElement(document).AddElement("A");
  a->AddAttribute("n", name);
  a->AddAttribute("x", FormatSettingFloat(static_cast<float>(x)));
  a->AddAttribute("y", FormatSettingFloat(static_cast<float>(y)));
  a->AddAttribute("z", FormatSettingFloat(static_cast<float>(z)));
  a->AddAttribute("d", FormatSettingFloat(static_cast<float>(radius)));
  a->AddAttribute("s", sound);
}

void CheckWaypointAlarms(std::vector<WAYPOINTALARM>& alarms, const GPS_CURRENT& fix, int dmvl, SoundCues& cues) {
  const POINTF3 here = NarrowPoint(fix);
  for (WAYPOINTALARM& a : alarms) {
    const POINTF3 there = NarrowPoint(a);
    // An altitude of exactly 0 marks a 2D alarm, so the fix's altitude is ignored for it.
    const double d = a.z == 0 ? Distance2D(here.x, here.y, there.x, there.y, kCurrentLongUnit, dmvl)
                              : Distance3D(here, there, kCurrentLongUnit, dmvl);
    a.lastDistance = d;
    const double reach = std::fabs(a.radius);
    // A negative radius also warns on the way out: with radius -0.5, inside set and d = 0.7, the
    // flag clears and the alarm's sound plays.
    if (a.inside == 1 && a.radius < 0 && reach <= d) {
      a.inside = 0;
      cues.PlayCue(a.sound);
    }
    // Entering sounds only on the change from 0 to 1, so staying inside plays nothing more; any
    // distance past the radius clears the flag, which readies the next entry.
    if (reach >= d) {
      if (a.inside == 0) {
        a.inside = 1;
        cues.PlayCue(a.sound);
      }
    } else {
      a.inside = 0;
    }
  }
}

void CheckNearestWaypoint(GPS_CURRENT& fix, std::span<const WAYPOINT> waypoints, int dmvl) {
  const POINTF3 here = NarrowPoint(fix);
  // best is 1-based, so 0 means none found yet and the first waypoint always takes the place.
  int32_t best = 0;
  double bestDistance = 0;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const POINTF3 w = NarrowPoint(waypoints[i]);
    const double d = Distance2D(here.x, here.y, w.x, w.y, kCurrentLongUnit, dmvl);
    // an entry at distance 0 stays the nearest: the fix stands on it
    if (best == 0 || d < bestDistance) {
      // Stores the 1-based position: if the third entry is nearest, nearestWaypoint becomes 3; the
      // strict comparison keeps the earlier entry on a tie.
      best = static_cast<int32_t>(i + 1);
      bestDistance = d;
    }
  }
  fix.nearestWaypoint = best;
  // With an empty list both fields become 0.
  fix.nearestDistance = best == 0 ? 0 : bestDistance;
}

}  // namespace norvane
