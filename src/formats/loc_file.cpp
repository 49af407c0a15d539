/*
 * Writes and reads LOC point lists through the XML document classes, and exports a tree of track
 * elements into matching folders and files. WriteLoc builds the whole document in memory from the
 * callback and saves it once. ReadLoc accepts only a loaded or repaired document whose root's
 * local name is loc. WriteTrackTree walks the tree through WriteTree, which passes one running
 * line count down the recursion; SaveDocumentCounting reports that count to the progress callback,
 * and ElementLines advances it after each file, so it keeps growing across files.
 */
#include "formats/loc_file.h"

#include <algorithm>
#include <system_error>

#include "formats/xml_read.h"
#include "tracks/track_numbers.h"
#include "xml/save_file.h"
#include "xml/writer.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

files::SaveResult WriteLoc(const std::filesystem::path& path, size_t count,
                           const std::function<void(size_t k, std::string& name, double& x, double& y)>& pointAt) {
  XMLDocument document;
  XMLElement* root = document.GetRoot();
  root->SetName("loc");
  root->AddAttribute("version", "1.0");
  root->AddAttribute("src", "NORV");
  // name, x and y are reused for every call, so pointAt must set all three for each k, or the
  // previous point's values carry over into this one.
  std::string name;
  double x = 0, y = 0;
  for (size_t k = 0; k < count; ++k) {
    pointAt(k, name, x, y);
    XMLElement* waypoint = root->AddElement("waypoint");
    waypoint->AddElement("name")->AddAttribute("id", name);
    XMLElement* coord = waypoint->AddElement("coord");
    coord->AddStoredAttribute("lat", FixedNumber(y, 6).View());
    coord->AddStoredAttribute("lon", FixedNumber(x, 6).View());
    waypoint->AddElement("type")->AddContent("Geocache", 0, true);
  }
  std::string why;
  // On failure the result carries the library's reason together with the path.
  if (!document.Save(path.string(), &why)) return {false, path, why};
  return {true, path, {}};
}

bool ReadLoc(const std::string& path, std::vector<WAYPOINT>& points) {
  points.clear();
  XMLDocument document(path);
  const LoadStatus status = document.GetStatus();
  const XMLElement* root = document.GetRoot();
  if ((status != LoadStatus::Loaded && status != LoadStatus::Repaired) || !root) return false;
  // only a LOC document: a KML file whose placemarks were not taken must not turn into points
  if (!LocalNameIs(*root, "loc")) return false;
  // One scratch serves every AttributeValue call; each returned view is used before the next call
  // can overwrite it.
  std::string scratch;
  // Every child becomes a point, even one that is not a waypoint; a child without name or coord
  // keeps the defaults of WAYPOINT.
  for (const auto& child : root->GetChildren()) {
    WAYPOINT w;
    if (const XMLElement* name = FindChildNamed(*child, "name"))
      SetWaypointName(w, AttributeValue(*name, "id", scratch));
    if (const XMLElement* coord = FindChildNamed(*child, "coord")) {
      w.x = ReadNumber(AttributeValue(*coord, "lon", scratch));
      w.y = ReadNumber(AttributeValue(*coord, "lat", scratch));
    }
    points.push_back(w);
  }
  return true;
}

// For example "a/b" gives "a_b", and ".." gives "_".
std::string SafeFileName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe)
    if (c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
  if (safe.empty() || safe == "." || safe == "..") safe = "_";
  return safe;
}

// For example, an element with two leaf children counts 1 + 1 + 1 + 1 = 4 lines: its opening tag,
// its closing tag and one line for each child.
size_t ElementLines(const XMLElement& element) {
  size_t lines = 1;
  if (element.GetChildCount() == 0) return lines;
  ++lines;
  for (const auto& child : element.GetChildren()) lines += ElementLines(*child);
  return lines;
}

files::SaveResult SaveDocumentCounting(const XMLDocument& document, const std::filesystem::path& path,
                                       size_t linesBefore, const std::function<bool(size_t lines)>& progress) {
  // Without a callback the document is saved by the plain save path and nothing is counted.
  if (!progress) {
    std::string why;
    if (!SaveDocumentFile(document, path.string(), &why)) return {false, path, why};
    return {true, path, {}};
  }
  size_t lines = linesBefore;
  // Each piece goes to the sink first, and only then are its newlines added. Returning the answer
  // of progress lets false abort the atomic save partway through.
  files::SaveResult result = files::SaveAtomically(path, [&](const files::ByteSink& sink) {
    return WriteDocument(document, [&](std::string_view piece) {
      if (!sink(piece)) return false;
      lines += size_t(std::count(piece.begin(), piece.end(), '\n'));
      return progress(lines);
    });
  });
  return result;
}

namespace {

files::SaveResult WriteTree(const XMLElement& tracks, const std::filesystem::path& folder, size_t& lines,
                            const std::function<bool(size_t lines)>& progress) {
  for (const auto& e : tracks.GetChildren()) {
    std::string scratch;
    const std::string name = SafeFileName(AttributeValue(*e, "n", scratch));
    if (e->NameIs("c")) {
      const std::filesystem::path sub = folder / name;
      std::error_code error;
      // A folder that already exists is reused; the error counts only when no folder stands at sub
      // afterwards.
      std::filesystem::create_directory(sub, error);
      if (error && !std::filesystem::is_directory(sub))
        return {false, sub, "The folder " + sub.string() + " could not be made: " + error.message() + "."};
      files::SaveResult inner = WriteTree(*e, sub, lines, progress);
      if (!inner.ok) return inner;
      continue;
    }
    // Every non-category element becomes its own file, so two elements with the same n in one
    // folder leave only the later file.
    const std::filesystem::path file = folder / (name + ".XML");
    XMLDocument document;
    document.SetRoot(e->Duplicate(nullptr));
    files::SaveResult saved = SaveDocumentCounting(document, file, lines, progress);
    if (!saved.ok) return saved;
    // The shared count advances by the element's measure, not by the newlines counted during the
    // save, and the next file's progress starts from this figure.
    lines += ElementLines(*e);
  }
  return {true, folder, {}};
}

}  // namespace

files::SaveResult WriteTrackTree(const XMLElement& tracks, const std::filesystem::path& folder,
                                 const std::function<bool(size_t lines)>& progress) {
  size_t lines = 0;
  return WriteTree(tracks, folder, lines, progress);
}

}  // namespace norvane
