/*
 * Runs the GPX commands. Single waypoints are written on the UI thread, one file each. Tracks are
 * copied out first and then written by a StartJob worker, whose returned closure reports a failure
 * or opens the file with the shell. Reading a GPX file is a chain: a worker parses it, the UI
 * thread offers its waypoints and routes through questions and list choices, and a second worker
 * builds the chosen routes into track elements that the UI thread then inserts.
 */
#include <filesystem>
#include <memory>

#include "core/text.h"
#include "formats/formats.h"
#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"
#include "formats/xml_read.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr const char* kGpxFilter = "GPX files|*.gpx;*.GPX";
constexpr unsigned kTextWaypoint = 113, kTextChooseWaypoints = 421, kTextImportWaypoints = 423, kTextImportTracks = 424,
                   kTextRouteOrTrack = 425;

// Every element named `name` below `e`, at any depth, in document order.
void Collect(const XMLElement& e, std::string_view name, std::vector<const XMLElement*>& out) {
  for (const auto& c : e.GetChildren()) {
    if (c->NameIs(name)) out.push_back(c.get());
    Collect(*c, name, out);
  }
}

}  // namespace

void Formats::ExportWaypointsGpx() {
  // Each selected waypoint gets its own dialog and file, holding one waypoint element.
  ExportEachSelectedWaypoint(kGpxFilter, ".gpx", [](const std::string& path, const WAYPOINT& w) {
    GpxPoint point;
    point.name = WaypointName(w);
    point.x = w.x;
    point.y = w.y;
    point.z = w.z;
    return NewGpxDocument(path, [&](GpxWriter& writer) { GpxPointElement(writer, point, GpxPointKind::Waypoint, 1); });
  });
}

void Formats::ExportAllWaypointsGpx() {
  // The branch is searched at any depth, and the document is built and saved on the UI thread
  // without a job.
  if (RefuseDirectoryStorage()) return;
  const auto path = AskSavePath(kGpxFilter, {});
  if (!path) return;
  std::vector<const XMLElement*> all;
  if (waypoints_.Branch()) Collect(*waypoints_.Branch(), "w", all);
  const files::SaveResult saved = NewGpxDocument(*path, [&](GpxWriter& writer) {
    GpxPoint point;
    std::string scratch;
    for (const XMLElement* w : all) {
      point.name = AttributeValue(*w, "n", scratch);
      point.x = ReadNumber(AttributeValue(*w, "x", scratch));
      point.y = ReadNumber(AttributeValue(*w, "y", scratch));
      point.z = ReadNumber(AttributeValue(*w, "z", scratch));
      GpxPointElement(writer, point, GpxPointKind::Waypoint, 1);
    }
  });
  if (!saved.ok) return TellFailure(saved.why);
  platform_.shell.Open(*path);
}

void Formats::ExportTrackGpx() {
  TRACK_PARAMS track;
  if (!LoadSelectedTrack(track)) return;
  const auto path = AskSavePath(kGpxFilter, track.name + ".gpx");
  if (!path) return;
  // The question is asked before the job starts, because the worker cannot ask. The answer reaches
  // GpxTrackElement negated.
  const bool route = AskYesNo(Text(kTextRouteOrTrack));
  // The UTC offset is read here on the UI thread, so the worker only gets the copied number.
  const int utcMinusLocal = platform_.clock.UtcMinusLocalMinutes();
  // The track goes into a shared_ptr because the job's std::function must be copyable, and a
  // move-only holder would not compile there.
  auto shared = std::make_shared<TRACK_PARAMS>(std::move(track));
  // The total is the point count, so the info box shows the percentage of points written.
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), shared->points.size(),
           [this, shared, route, utcMinusLocal, target = *path](const Progress& progress) -> std::function<void()> {
             const files::SaveResult saved = NewGpxDocument(
                 target,
                 [&](GpxWriter& writer) {
                   GpxTrackElement(writer, shared->name, shared->points, 1, !route, utcMinusLocal, 1);
                 },
                 progress);
             // Runs on the UI thread: a message box on failure, otherwise the shell opens the
             // file.
             return [this, saved, target] {
               if (!saved.ok) return TellFailure(saved.why);
               platform_.shell.Open(target);
             };
           });
}

void Formats::ExportAllTracksGpx() {
  if (RefuseDirectoryStorage()) return;
  const auto path = AskSavePath(kGpxFilter, {});
  if (!path) return;
  // Checked before the question, so nothing is asked when the store cannot open or has no track
  // element.
  if (!OpenStore() || !tracks_.Store().TracksElement()) return;
  const bool route = AskYesNo(Text(kTextRouteOrTrack));
  // the stored points are copied out here; the worker writes from the copy
  std::shared_ptr<StoredTracks> stored = CollectStoredTracks();
  if (!stored) return;
  // The total is the number of points across all tracks.
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), stored->xyz.size() / 3,
           [this, stored, route, target = *path](const Progress& progress) -> std::function<void()> {
             const files::SaveResult saved = NewGpxDocument(
                 target,
                 [&](GpxWriter& writer) {
                   // `first` and ends[i] bound each track's slice of the flat xyz array. For
                   // example, with ends {3, 5}, track 0 takes points 0 to 2 and track 1 takes
                   // points 3 to 4.
                   size_t first = 0;
                   for (size_t i = 0; i < stored->names.size(); ++i) {
                     const size_t end = stored->ends[i];
                     GpxTrackElement(
                         writer, stored->names[i], end - first,
                         [&](size_t k, GpxPoint& point) {
                           // The point is reset on each call, so fields set for an earlier point
                           // do not carry over. Only x, y and z are filled.
                           point = GpxPoint{};
                           const double* p = &stored->xyz[(first + k) * 3];
                           point.x = p[0];
                           point.y = p[1];
                           point.z = p[2];
                         },
                         0, !route, 1);
                     first = end;
                   }
                 },
                 progress);
             return [this, saved, target] {
               if (!saved.ok) return TellFailure(saved.why);
               platform_.shell.Open(target);
             };
           });
}

void Formats::ImportGpx(const std::string& path) {
  std::error_code error;
  // If the size cannot be read, the total is 0 and an empty Progress is passed, so the info box
  // keeps the bare label. The error_code form keeps file_size from throwing.
  const uintmax_t size = std::filesystem::file_size(path, error);
  StartJob("Reading " + std::filesystem::path(path).filename().string(), error ? 0 : size_t(size),
           [this, path, bytes = !error](const Progress& progress) -> std::function<void()> {
             auto content = std::make_shared<GpxContent>();
             // the progress counts the bytes read of the file's size
             if (!ReadGpx(path, *content, bytes ? progress : Progress())) return nullptr;
             return
                 [this, content, path] { ImportGpxContent(content, std::filesystem::path(path).filename().string()); };
           });
}

void Formats::ImportGpxContent(const std::shared_ptr<GpxContent>& shared, const std::string& fileName) {
  GpxContent& content = *shared;
  // WithNumber puts the count into the question. Declining or having no waypoints skips only this
  // part, and the routes are still offered below.
  if (!content.waypoints.empty() && AskYesNo(WithNumber(Text(kTextImportWaypoints), content.waypoints.size()))) {
    std::vector<std::string> names;
    names.reserve(content.waypoints.size());
    for (size_t i = 0; i < content.waypoints.size(); ++i) {
      const GpxReadPoint& w = content.waypoints[i];
      // Unnamed entries get a 1-based number; for example, the third waypoint becomes "Wp #3".
      names.push_back(w.name.found ? Decoded(w.name) : "Wp #" + std::to_string(i + 1));
    }
    std::vector<bool> marked;
    if (platform_.ui.ChooseFromList(Text(kTextWaypoint), Text(kTextChooseWaypoints), names, marked, true)) {
      bool added = false;
      // Both bounds are checked because `marked` may be shorter than `names`. CommitChanges runs
      // once, and only when something was added.
      for (size_t i = 0; i < names.size() && i < marked.size(); ++i) {
        if (!marked[i]) continue;
        const GpxReadPoint& w = content.waypoints[i];
        // x and y are narrowed to float, while z is passed as read.
        waypoints_.AddWaypoint(names[i], float(w.x), float(w.y), w.z);
        added = true;
      }
      if (added) waypoints_.CommitChanges();
    }
  }

  if (content.routes.empty() || !AskYesNo(WithNumber(Text(kTextImportTracks), content.routes.size()))) return;
  std::vector<std::string> names;
  names.reserve(content.routes.size());
  for (size_t i = 0; i < content.routes.size(); ++i) {
    const GpxReadRoute& r = content.routes[i];
    names.push_back(r.name.found ? Decoded(r.name) : "Trk #" + std::to_string(i + 1));
  }
  std::vector<bool> marked;
  if (!platform_.ui.ChooseFromList(Text(kTextWaypoint), Text(kTextChooseWaypoints), names, marked, true)) return;
  std::vector<size_t> chosen;
  size_t total = 0;
  for (size_t i = 0; i < names.size() && i < marked.size(); ++i) {
    if (!marked[i]) continue;
    chosen.push_back(i);
    // The total sums the chosen routes' point counts; for example, routes of 100 and 250 points
    // give 350, the progress denominator.
    total += content.routes[i].count;
  }
  if (chosen.empty()) return;
  // the stored tracks are built on the worker from the content, which the UI thread no longer
  // touches; the store takes them back here
  StartJob("Importing " + fileName, total,
           [this, shared, chosen = std::move(chosen),
            names = std::move(names)](const Progress& progress) -> std::function<void()> {
             // Each route is built in a scratch document of its own, and its first root child is
             // detached so the element outlives the document. `done` offsets the progress so one
             // percentage runs across all chosen routes.
             auto built = std::make_shared<BuiltTracks>();
             size_t done = 0;
             for (size_t i : chosen) {
               XMLDocument scratchDocument;
               AppendTrackElement(*scratchDocument.GetRoot(), *shared, i, names[i],
                                  [&](size_t points) { return progress(done + points); });
               done += shared->routes[i].count;
               built->push_back(scratchDocument.GetRoot()->DetachElement(0));
             }
             // Insertion happens on the UI thread, with one store write and one list refill for
             // all the tracks.
             return [this, built] { InsertBuiltTracks(*built); };
           });
}

}  // namespace norvane
