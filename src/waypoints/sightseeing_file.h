#pragma once

#include <string>
#include <vector>

#include "waypoints/waypoint_types.h"

namespace norvane {

// A sightseeing list file (*.NSS): an XML document whose root holds one `w` per entry with
// `n` (name), `m` (the visited mark), `x`, `y`, `z`.

// Reads the file into `sights` (replacing them). A file that does not load as a document, or is
// broken, changes nothing and gives false.
bool LoadSightseeingFile(const std::string& path, std::vector<WAYPOINT>& sights);

// Writes the entries with `n` ("%s"), `m` ("%u"), `x`, `y`, `z` ("%f") in that order, replacing
// the file whole. False (with `why`) when it could not be written.
bool SaveSightseeingFile(const std::string& path, const std::vector<WAYPOINT>& sights, std::string* why = nullptr);

}  // namespace norvane
