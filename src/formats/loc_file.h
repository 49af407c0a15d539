#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_save.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class XMLDocument;
class XMLElement;

// LOC files (the small geocaching exchange format), the track XML export and the export of every
// track into a folder tree. Any thread: they work on their arguments and the files only.

// A LOC document: root `loc` (version "1.0", src "NORV") and one `waypoint` per point with
// `name` (attribute id), `coord` (lat then lon, "%f") and `type` "Geocache". `pointAt(k, name,
// x, y)` gives point k.
files::SaveResult WriteLoc(const std::filesystem::path& path, size_t count,
                           const std::function<void(size_t k, std::string& name, double& x, double& y)>& pointAt);
// Every child of a LOC root as a point: name = `id` of its `name` child, x = `lon` and y = `lat`
// of its `coord` child (missing ones empty or 0), z = 0. False when the file does not load or its
// root is not `loc`.
bool ReadLoc(const std::string& path, std::vector<WAYPOINT>& points);

// Writes the children of `tracks` below `folder`: a category `c` becomes the sub-folder named
// after its `n` (written into the same way), any other element the file "<n>.XML" whose root is a
// copy of it. A name is made safe as a single file name first (SafeFileName). Existing folders
// are used, files of the same name replaced (each whole, with the atomic save). Stops at the first
// failure and says why. `progress` (when given) hears the lines written so far (see
// ElementLines); false from it stops the writing.
files::SaveResult WriteTrackTree(const XMLElement& tracks, const std::filesystem::path& folder,
                                 const std::function<bool(size_t lines)>& progress = {});
// The lines the XML library writes for the element and everything in it (an element with
// children takes two, its opening and its closing tag): the measure of the writing's progress.
size_t ElementLines(const XMLElement& element);
// Writes the document as its Save does (the atomic save), telling `progress` the lines written so
// far, counted from `linesBefore`; false from it stops the writing and the old file stays.
files::SaveResult SaveDocumentCounting(const XMLDocument& document, const std::filesystem::path& path,
                                       size_t linesBefore, const std::function<bool(size_t lines)>& progress);
// A name as one component of a path: '/' and characters below 32 become '_', and an empty name,
// "." or ".." becomes "_" (so that no name leaves the folder it is written in).
std::string SafeFileName(std::string_view name);

}  // namespace norvane
