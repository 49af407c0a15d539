/*
 * Reads and writes the sightseeing list as an XML document of `w` elements, keeping each entry's
 * visited mark in the record's kind field through its `m` attribute.
 */
#include "waypoints/sightseeing_file.h"

#include "core/number_text.h"
#include "waypoints/waypoint_tree.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

bool LoadSightseeingFile(const std::string& path, std::vector<WAYPOINT>& sights) {
  XMLDocument document(path);
  if (document.GetStatus() >= LoadStatus::Broken || !document.GetRoot()) return false;
  // Entries are gathered here and moved into `sights` only after the walk, so the old list is
  // replaced whole; root children with other names, such as categories, are skipped.
  std::vector<WAYPOINT> loaded;
  for (const auto& child : document.GetRoot()->GetChildren()) {
    if (!child->NameIs(kWaypointTag)) continue;
    WAYPOINT w = WaypointOf(*child);
    const XMLAttribute* m = child->FindAttribute("m");
    // A missing `m` reads as 0, the not-visited mark.
    w.kind = m ? m->GetInt() : 0;
    loaded.push_back(w);
  }
  sights = std::move(loaded);
  return true;
}

bool SaveSightseeingFile(const std::string& path, const std::vector<WAYPOINT>& sights, std::string* why) {
  XMLDocument document;
  XMLElement* root = document.GetRoot();
  for (const WAYPOINT& s : sights) {
    XMLElement* w = root->AddElement(kWaypointTag);
    w->AddAttribute("n", WaypointName(s));
    // The kind is written as an unsigned number, the "%u" form the header promises.
    w->AddAttribute("m", std::to_string(unsigned(s.kind)));
    w->AddAttribute("x", CoordinateText(s.x));
    w->AddAttribute("y", CoordinateText(s.y));
    w->AddAttribute("z", CoordinateText(s.z));
  }
  return document.Save(path, why);
}

}  // namespace norvane
