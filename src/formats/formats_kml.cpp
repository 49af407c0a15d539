/*
 * Runs the KML, KMZ and placemark import commands. Waypoint exports build a kml document on the UI
 * thread and save it at once. Track exports hand a copy of the data to a StartJob worker that
 * builds and writes the file and returns a closure reporting the result. Placemark import is a
 * chain: a worker loads the file, the UI thread may ask which placemarks to take, a second worker
 * takes their points (falling back to LOC), and ImportPlacemarkPoints adds one waypoint, a chosen
 * set of waypoints, or a track built on a third worker.
 */
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/text.h"
#include "formats/formats.h"
#include "formats/kml_file.h"
#include "formats/loc_file.h"
#include "formats/xml_read.h"
#include "settings/main_document.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr const char* kKmlFilter = "KML files|*.kml;*.KML";
constexpr const char* kKmzFilter = "KMZ files|*.kmz;*.KMZ";
constexpr const char* kPlacemarkFilter = "KML/LOC/XML files|*.kml;*.loc;*.xml;*.KML;*.LOC;*.XML";
constexpr unsigned kTextWaypoint = 113, kTextOnePoint = 419, kTextManyPoints = 420, kTextChooseWaypoints = 421,
                   kTextOneWaypointImported = 503, kTextWaypointsImported = 504;

// Formats three numbers into a 1100-byte buffer; a negative snprintf result gives an empty string.
std::string Format3(const char* format, double x, double y, double z) {
  char text[1100];
  const int n = std::snprintf(text, sizeof text, format, x, y, z);
  return std::string(text, size_t(n > 0 ? n : 0));
}

void AddText(XMLElement& parent, std::string_view name, std::string_view text) {
  parent.AddElement(name)->AddContent(text, 0);
}

void Collect(const XMLElement& e, std::string_view name, std::vector<const XMLElement*>& out) {
  for (const auto& c : e.GetChildren()) {
    if (c->NameIs(name)) out.push_back(c.get());
    Collect(*c, name, out);
  }
}

// Folds ASCII capitals only, so "XML" matches "xml", while all other bytes must be equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// A cancelled dialog ends the run, and a failed save is told before the next waypoint goes on. The
// shell opens the file only when exactly one waypoint was chosen and saved.
void Formats::ExportWaypointsKml() {
  const std::vector<WAYPOINT> chosen = SelectedWaypoints();
  int exported = 0;
  std::string last;
  for (const WAYPOINT& w : chosen) {
    const auto path = AskSavePath(kKmlFilter, std::string(WaypointName(w)) + ".kml");
    if (!path) return;
    XMLDocument document;
    XMLElement* root = document.GetRoot();
    root->SetName("kml");
    root->AddAttribute("xmlns", kKml21Namespace);
    XMLElement* placemark = root->AddElement("Placemark");
    AddText(*placemark, "name", WaypointName(w));
    AddText(*placemark, "description", "Waypoint exported by NORV");
    // %f gives six decimals in x, y, z order; for example, 10.5, 59.25, 3 becomes
    // 10.500000,59.250000,3.000000.
    AddText(*placemark->AddElement("Point"), "coordinates", Format3("%f,%f,%f", w.x, w.y, w.z));
    std::string why;
    if (!document.Save(*path, &why)) {
      TellFailure(why);
      continue;
    }
    ++exported;
    last = *path;
  }
  if (exported == 1 && chosen.size() == 1) platform_.shell.Open(last);
}

void Formats::ExportAllKml(bool tracks) {
  // This is refused before any dialog when tracks are stored as files in a folder.
  if (RefuseDirectoryStorage()) return;
  const auto path = AskSavePath(kKmlFilter, {});
  if (!path) return;
  // Waypoints are written synchronously on the UI thread; only the track export below uses a job.
  if (!tracks) {
    XMLDocument document;
    XMLElement* root = document.GetRoot();
    root->SetName("kml");
    XMLElement* folder = root->AddElement("Document");
    std::string scratch;
    auto number = [&](const XMLElement& e, const char* name) { return ReadNumber(AttributeValue(e, name, scratch)); };
    std::vector<const XMLElement*> all;
    if (waypoints_.Branch()) Collect(*waypoints_.Branch(), "w", all);
    for (const XMLElement* w : all) {
      XMLElement* placemark = folder->AddElement("Placemark");
      AddText(*placemark, "name", AttributeValue(*w, "n", scratch));
      AddText(*placemark, "description", "NORV Waypoint");
      // For example, x 10.5, y 59.25, z 3 gives 10.5000000,59.2500000,3.000.
      AddText(*placemark->AddElement("Point"), "coordinates",
              Format3("%.7f,%.7f,%.3f", number(*w, "x"), number(*w, "y"), number(*w, "z")));
    }
    std::string why;
    if (!document.Save(*path, &why)) TellFailure(why);
    return;
  }
  // the tracks: their points are copied out here, the worker builds and writes the document
  std::shared_ptr<StoredTracks> stored = CollectStoredTracks();
  if (!stored) return;
  // The total is 0 and the work ignores its Progress, so the info box shows only the label while
  // the job runs.
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), 0,
           [this, stored, target = *path](const Progress&) -> std::function<void()> {
             XMLDocument document;
             XMLElement* root = document.GetRoot();
             root->SetName("kml");
             XMLElement* folder = root->AddElement("Document");
             std::string coordinates;
             // The tuple buffer is reused for every point. Each tuple ends with a space, which
             // separates it from the next one in the coordinates text.
             char tuple[1100];
             size_t first = 0;
             for (size_t i = 0; i < stored->names.size(); ++i) {
               XMLElement* placemark = folder->AddElement("Placemark");
               AddText(*placemark, "name", stored->names[i]);
               AddText(*placemark, "description", "NORV Track");
               // Cleared for each track so each LineString holds only its own points, from `first`
               // up to ends[i].
               coordinates.clear();
               for (size_t k = first; k < stored->ends[i]; ++k) {
                 const double* p = &stored->xyz[k * 3];
                 const int n = std::snprintf(tuple, sizeof tuple, "%.7f,%.7f,%.3f ", p[0], p[1], p[2]);
                 coordinates.append(tuple, size_t(n));
               }
               first = stored->ends[i];
               placemark->AddElement("LineString")->AddElement("coordinates")->AddContent(coordinates, 0, true);
             }
             std::string why;
             const bool saved = document.Save(target, &why);
             // Only a failure is reported; unlike the other exports, the shell does not open the
             // file.
             return [this, saved, why] {
               if (!saved) TellFailure(why);
             };
           });
}

void Formats::ExportTrackKml(bool kmz) {
  TRACK_PARAMS track;
  if (!LoadSelectedTrack(track)) return;
  const auto path = AskSavePath(kmz ? kKmzFilter : kKmlFilter, track.name + (kmz ? ".kmz" : ".kml"));
  if (!path) return;
  auto shared = std::make_shared<TRACK_PARAMS>(std::move(track));
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), 0,
           [this, shared, kmz, target = *path, work = main_.programDir](const Progress&) -> std::function<void()> {
             const files::SaveResult saved =
                 kmz ? WriteTrackKmz(*shared, target, work) : WriteTrackKml(*shared, target, false);
             return [this, saved, target] {
               if (!saved.ok) return TellFailure(saved.why);
               platform_.shell.Open(target);
             };
           });
}

void Formats::ImportPlacemarksCommand(int command) {
  // 1332 offers only KML files; the other commands also accept LOC and XML.
  const auto path = platform_.ui.OpenFile({}, command == 1332 ? kKmlFilter : kPlacemarkFilter);
  if (path) ImportPlacemarks(command, *path);
}

void Formats::ImportPlacemarks(int command, const std::string& path) {
  const std::string fileName = std::filesystem::path(path).filename().string();
  const size_t dot = fileName.rfind('.');
  // Names shorter than four characters, or without a dot, are dropped; for example, "a.x" does
  // nothing.
  if (fileName.size() < 4 || dot == std::string::npos) return;
  // An xml extension goes to the track XML import whatever the command.
  if (EqualsNoCase(std::string_view(fileName).substr(dot + 1), "xml")) return ImportTracksXml(path);

  // 1332 reads transport stations, and only 1321 lets several placemarks be chosen (singleChoice
  // is false there).
  const bool transport = command == 1332;
  const bool singleChoice = command != 1321;
  // The points are read on the worker in two parts around the placemark choice, which is asked
  // here; the file read as LOC when its placemarks gave nothing belongs to the second part.
  auto file = std::make_shared<KmlPlacemarks>();
  // Called from the first job's step on the UI thread. StartJob joins the finished first worker
  // before starting the second.
  auto takePoints = [this, file, transport, command, path, fileName](std::vector<bool> chosen) {
    StartJob("Reading " + fileName, 0,
             [this, file, transport, command, path, fileName,
              chosen = std::move(chosen)](const Progress& progress) -> std::function<void()> {
               auto points = std::make_shared<std::vector<WAYPOINT>>();
               // The document is null after a failed load or a cancelled choice, so the placemarks
               // are skipped.
               if (file->document) KmlPlacemarkPoints(*file, transport, chosen, *points, progress);
               // The parsed document and placemark list are freed here on the worker, once their
               // points are out.
               file->document.reset();
               file->placemarks.clear();
               // The file is read as LOC only when the placemarks gave no point.
               if (points->empty()) ReadLoc(path, *points);
               // No points means no step, so nothing is imported.
               if (points->empty()) return nullptr;
               return [this, points, command, name = file->name, fileName] {
                 ImportPlacemarkPoints(command, std::move(*points), name, fileName);
               };
             });
  };
  StartJob("Reading " + fileName, 0,
           [this, file, transport, singleChoice, path, takePoints](const Progress&) -> std::function<void()> {
             const bool loaded = LoadKmlPlacemarks(path, *file);
             // Resetting the document on a failed load makes the second job skip the placemarks
             // and try LOC.
             if (!loaded) file->document.reset();
             const bool ask = loaded && KmlNeedsChoice(*file, transport);
             return [this, file, ask, singleChoice, takePoints] {
               // Every placemark counts as chosen when no question is asked.
               std::vector<bool> chosen(file->placemarks.size(), true);
               if (ask && !ChooseKmlPlacemarks(platform_.ui, texts_, *file, singleChoice, chosen))
                 file->document.reset();  // a cancel takes no placemark (the file is still tried as LOC)
               takePoints(std::move(chosen));
             };
           });
}

void Formats::ImportPlacemarkPoints(int command, std::vector<WAYPOINT> points, const std::string& name,
                                    const std::string& fileName) {
  const bool transport = command == 1332;
  const size_t n = points.size();
  // Nothing happens on an empty list.
  if (n == 0) return;

  auto addOne = [&] {
    const WAYPOINT& w = points.front();
    waypoints_.AddWaypoint(std::string(WaypointName(w)), w.x, w.y, w.z);
    waypoints_.CommitChanges();
    Say(Text(kTextOneWaypointImported));
  };
  if (n == 1) {
    // 1321 adds a single point without asking. The other commands ask first, and a no adds
    // nothing.
    if (command == 1321 || AskYesNo(Text(kTextOnePoint))) addOne();
    return;
  }
  if (command == 1321) {
    // Cancel, or any other answer, stops here. No leads to the list choice below, and yes falls
    // through to the track import.
    const int answer = platform_.ui.MessageBox(Text(kTextManyPoints), kCaption, kMbYesNoCancel | kMbIconQuestion);
    if (answer != IDYES && answer != IDNO) return;
    if (answer == IDNO) {
      std::vector<std::string> items;
      items.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        const WAYPOINT& w = points[i];
        char tail[1100];
        std::snprintf(tail, sizeof tail, " - %f,%f,%f", w.x, w.y, w.z);
        items.push_back("#" + std::to_string(i + 1) + " : " + std::string(WaypointName(w)) + tail);
      }
      std::vector<bool> marked;
      if (!platform_.ui.ChooseFromList(Text(kTextWaypoint), Text(kTextChooseWaypoints), items, marked, true)) return;
      unsigned count = 0;
      for (size_t i = 0; i < n && i < marked.size(); ++i) {
        if (!marked[i]) continue;
        const WAYPOINT& w = points[i];
        const std::string_view own = WaypointName(w);
        // An unnamed point is numbered by its place among all points; for example, an unnamed
        // fourth point becomes "W #4".
        waypoints_.AddWaypoint(own.empty() ? "W #" + std::to_string(i + 1) : std::string(own), w.x, w.y, w.z);
        ++count;
      }
      // This runs after any confirmed list, even one with no row marked, and the message then
      // tells a count of 0.
      waypoints_.CommitChanges();
      Say(WithNumber(Text(kTextWaypointsImported), count));
      return;
    }
  }
  // Reached by 1331 and 1332 with several points, and by 1321 when the answer was yes.
  AddPointsAsTrack(std::move(points), name, transport, fileName);
}

void Formats::AddPointsAsTrack(std::vector<WAYPOINT> points, const std::string& name, bool transport,
                               const std::string& fileName) {
  // the track is built on the worker in a document of its own; the store takes it here
  auto shared = std::make_shared<std::vector<WAYPOINT>>(std::move(points));
  StartJob("Importing " + fileName, shared->size(),
           [this, shared, name, transport](const Progress& progress) -> std::function<void()> {
             XMLDocument scratchDocument;
             XMLElement* t = scratchDocument.GetRoot()->AddElement("t");
             t->AddAttribute("n", name);
             size_t done = 0;
             for (const WAYPOINT& w : *shared) {
               XMLElement* p = t->AddElement("p");
               // Each coordinate is stored with six decimals through FixedNumber.
               p->AddStoredAttribute("x", FixedNumber(w.x, 6).View());
               p->AddStoredAttribute("y", FixedNumber(w.y, 6).View());
               p->AddStoredAttribute("z", FixedNumber(w.z, 6).View());
               // Transport points also keep their station name and get m="1".
               if (transport) {
                 p->AddAttribute("n", WaypointName(w));
                 p->AddStoredAttribute("m", "1");
               }
               // Progress is reported every 16384 points, since (done & 0x3fff) is 0 at 16384,
               // 32768 and so on.
               if ((++done & 0x3fff) == 0) progress(done);
             }
             // The element is detached so it outlives the scratch document, and held in a
             // shared_ptr because the returned std::function must be copyable.
             auto built = std::make_shared<std::unique_ptr<XMLElement>>(scratchDocument.GetRoot()->DetachElement(0));
             return [this, built, count = shared->size(), transport] {
               // AddTrack also writes the store. On failure, the list and the message are both
               // skipped.
               if (!AddTrack(std::move(*built))) return;
               TrackListChanged();
               const std::string number = std::to_string(count);
               Say(transport ? "1 transport route imported (" + number + " stations)"
                             : "1 track imported (" + number + " points)");
             };
           });
}

}  // namespace norvane
