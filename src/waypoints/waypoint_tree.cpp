#include "waypoints/waypoint_tree.h"

#include "core/coordinate_text.h"
#include "core/number_text.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

const XMLAttribute* Find(const XMLElement& e, std::string_view name) {
  // attribute names of the branch are plain letters: the stored form is the decoded one
  for (const auto& a : e.GetAttributes())
    if (a->StoredName() == name) return a.get();
  return nullptr;
}

void Walk(const XMLElement& parent, std::vector<WAYPOINT>* records, std::vector<const XMLElement*>* elements,
          int spaceFilter) {
  for (const auto& child : parent.GetChildren()) {
    if (child->NameIs(kAssociationsTag)) continue;  // the list and its entries are no waypoints
    if (!IsCategory(*child)) {
      if (spaceFilter < 0 || int(IsSpaceEntry(*child)) == spaceFilter) {
        if (records) records->push_back(WaypointOf(*child));
        if (elements) elements->push_back(child.get());
      }
    }
    if (child->GetChildCount() > 0) Walk(*child, records, elements, spaceFilter);
  }
}

}  // namespace

double NumberAttribute(const XMLElement& e, std::string_view name) {
  const XMLAttribute* a = Find(e, name);
  return a ? ParseDecimal(a->StoredValue()) : 0.0;
}

std::string TextAttribute(const XMLElement& e, std::string_view name) {
  const XMLAttribute* a = Find(e, name);
  return a ? a->GetValue() : std::string();
}

bool IsSpaceEntry(const XMLElement& e) {
  const XMLAttribute* a = Find(e, "a");
  return a && a->GetInt() != 0;
}

bool IsCategory(const XMLElement& e) {
  return e.NameIs(kCategoryTag);
}

WAYPOINT WaypointOf(const XMLElement& e) {
  WAYPOINT w;
  if (const XMLAttribute* n = Find(e, "n")) {
    const std::string_view stored = n->StoredValue();
    if (stored.find('&') == std::string_view::npos)
      SetWaypointName(w, stored);
    else
      SetWaypointName(w, n->GetValue());
  }
  w.x = NumberAttribute(e, "x");
  w.y = NumberAttribute(e, "y");
  w.z = NumberAttribute(e, "z");
  return w;
}

namespace {

// The number of elements below `parent`: an upper bound of the waypoints there.
size_t CountBelow(const XMLElement& parent) {
  size_t n = 0;
  for (const auto& child : parent.GetChildren()) n += 1 + (child->GetChildCount() > 0 ? CountBelow(*child) : 0);
  return n;
}

}  // namespace

void CollectWaypoints(const XMLElement& branch, std::vector<WAYPOINT>& out, int spaceFilter) {
  // one allocation for a large branch instead of a copy of the records at every doubling (the
  // space entries, the filter's other choice, are few)
  if (spaceFilter != 1) out.reserve(out.size() + CountBelow(branch));
  Walk(branch, &out, nullptr, spaceFilter);
}

void CollectWaypointElements(const XMLElement& branch, std::vector<const XMLElement*>& out) {
  Walk(branch, nullptr, &out, -1);
}

std::string CoordinateText(double value) {
  return FixedText(value, 6);
}

void SetAttribute(XMLElement& e, std::string_view name, std::string_view value) {
  if (XMLAttribute* a = e.FindAttribute(name))
    a->SetValue(value);
  else
    e.AddAttribute(name, value);
}

}  // namespace norvane
