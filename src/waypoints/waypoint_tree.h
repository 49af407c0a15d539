#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "waypoints/waypoint_types.h"

namespace norvane {

class XMLElement;

// The `waypoints` branch of the main document as the area reads and writes it.

// The element names of the branch.
inline constexpr std::string_view kWaypointsBranch = "waypoints";
inline constexpr std::string_view kWaypointTag = "w";
inline constexpr std::string_view kCategoryTag = "c";
inline constexpr std::string_view kAssociationsTag = "ass";
// The tag text an association entry is built from: an element with an empty name.
inline constexpr std::string_view kAssociationEntryTag = "< a/>";

// A decimal attribute (0 when it is missing or does not read).
double NumberAttribute(const XMLElement& e, std::string_view name);
// The decoded text of an attribute (empty when missing).
std::string TextAttribute(const XMLElement& e, std::string_view name);
// An entry belongs to the space list when its `a` value is not 0.
bool IsSpaceEntry(const XMLElement& e);
bool IsCategory(const XMLElement& e);

// A record of the element: its `n` (decoded, cut to fit), `x`, `y`, `z`; missing values read as an
// empty name and 0. No heap work unless the name holds an entity.
WAYPOINT WaypointOf(const XMLElement& e);

// Appends, in document order, every element below `branch` that is neither a category, nor an
// association list, nor inside one. With `spaceFilter` 0 or 1 only entries whose own `a` says
// ordinary (0) or space (1) are taken; -1 takes all.
void CollectWaypoints(const XMLElement& branch, std::vector<WAYPOINT>& out, int spaceFilter = -1);
// The same walk handing out the elements.
void CollectWaypointElements(const XMLElement& branch, std::vector<const XMLElement*>& out);

// "%f" of the value (six decimals, a point whatever the locale).
std::string CoordinateText(double value);

// Sets an attribute's value, adding it at the end when it is missing.
void SetAttribute(XMLElement& e, std::string_view name, std::string_view value);

}  // namespace norvane
