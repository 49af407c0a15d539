#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/text.h"
#include "formats/formats.h"
#include "formats/loc_file.h"
#include "formats/xml_read.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr const char* kLocFilter = "LOC files|*.loc;*.LOC";
constexpr const char* kXmlFilter = "XML files|*.xml;*.XML";
constexpr unsigned kTextCorruptStore = 604;

}  // namespace

void Formats::ExportWaypointsLoc() {
  ExportEachSelectedWaypoint(kLocFilter, ".loc", [](const std::string& path, const WAYPOINT& w) {
    return WriteLoc(path, 1, [&](size_t, std::string& name, double& x, double& y) {
      name = WaypointName(w);
      x = w.x;
      y = w.y;
    });
  });
}

void Formats::ExportTrackLoc() {
  TRACK_PARAMS track;
  if (!LoadSelectedTrack(track)) return;
  const auto path = AskSavePath(kLocFilter, track.name + ".loc");
  if (!path) return;
  auto shared = std::make_shared<TRACK_PARAMS>(std::move(track));
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), 0,
           [this, shared, target = *path](const Progress&) -> std::function<void()> {
             const files::SaveResult saved =
                 WriteLoc(target, shared->points.size(), [&](size_t k, std::string& name, double& x, double& y) {
                   name.assign("WP ");
                   name.append(UnsignedNumber(k + 1).View());
                   x = shared->points[k].x;
                   y = shared->points[k].y;
                 });
             return [this, saved] {
               if (!saved.ok) TellFailure(saved.why);
             };
           });
}

namespace {

// A write's progress told in lines of an estimated `total`, turned into thousandths for a job
// whose total is 1000 (never the whole before the write is over).
constexpr size_t kThousand = 1000;
std::function<bool(size_t)> Thousandths(const std::function<bool(size_t)>& progress, size_t total) {
  return [&progress, total](size_t lines) {
    return progress(std::min<size_t>(kThousand - 1, lines * kThousand / (total ? total : 1)));
  };
}

}  // namespace

namespace {

// Where a stored track sits: the child indexes from the `tracks` element down to it, and its name
// and number of children to know it again in the document read back from the file.
struct TrackPlace {
  std::vector<size_t> path;
  std::string name;
  size_t children = 0;
};

bool PlaceOf(const XMLElement& tracks, const XMLElement& element, TrackPlace& place) {
  std::string scratch;
  place.name = AttributeValue(element, "n", scratch);
  place.children = element.GetChildCount();
  for (const XMLElement* e = &element; e != &tracks; e = e->GetParent()) {
    const XMLElement* parent = e->GetParent();
    if (!parent) return false;
    place.path.insert(place.path.begin(), size_t(parent->GetChildIndex(e)));
  }
  return true;
}

// The element at the place in a document read back, when it is the same track (else null).
const XMLElement* Find(const XMLElement& tracks, const TrackPlace& place) {
  const XMLElement* e = &tracks;
  for (size_t index : place.path)
    if (!(e = e->GetChild(index))) return nullptr;
  std::string scratch;
  return e->GetChildCount() == place.children && AttributeValue(*e, "n", scratch) == place.name ? e : nullptr;
}

}  // namespace

void Formats::ExportTracksXml() {
  if (RefuseDirectoryStorage()) return;
  if (window_.CurrentView() != kTracksView) return;
  const auto path = AskSavePath(kXmlFilter, {});
  if (!path) return;
  // Only where the chosen tracks sit is taken here; the worker reads the track document back from
  // its file (the store writes it after every change) and writes the tracks from there, so a year
  // of tracks costs the window nothing. Should the file no longer hold them as the store does, the
  // tracks are copied here after all and the copy written.
  TrackStore& store = tracks_.Store();
  std::vector<int> rows;
  std::vector<TrackPlace> places;
  bool placed = store.IsOpen() && store.TracksElement();
  for (int row : platform_.list.SelectedRows()) {
    TrackElementRef element = store.GetTrackElement(row);
    if (!element) break;
    rows.push_back(row);
    TrackPlace place;
    placed = placed && PlaceOf(*store.TracksElement(), *element, place);
    places.push_back(std::move(place));
  }
  if (!placed) return WriteCopiedTracksXml(rows, *path);
  const XMLDocument* open = store.Document();
  const std::string location = open && !open->GetFileName().empty() ? open->GetFileName() : store.Location();
  StartJob("Writing " + std::filesystem::path(*path).filename().string(), kThousand,
           [this, location, places = std::move(places), rows = std::move(rows),
            target = *path](const Progress& progress) -> std::function<void()> {
             XMLDocument file(location);
             const LoadStatus status = file.GetStatus();
             XMLElement* tracks = file.GetRoot() && (status == LoadStatus::Loaded || status == LoadStatus::Repaired)
                                      ? file.GetRoot()->FindElement("tracks")
                                      : nullptr;
             XMLDocument document;
             for (const TrackPlace& place : places) {
               const XMLElement* e = tracks ? Find(*tracks, place) : nullptr;
               if (!e) return [this, rows, target] { WriteCopiedTracksXml(rows, target); };
               document.GetRoot()->AddElement(e->Duplicate(nullptr));
             }
             const size_t total = ElementLines(*document.GetRoot());
             const files::SaveResult saved = SaveDocumentCounting(document, target, 0, Thousandths(progress, total));
             return [this, saved] {
               if (!saved.ok) TellFailure(saved.why);
             };
           });
}

void Formats::WriteCopiedTracksXml(const std::vector<int>& rows, const std::string& target) {
  // the tracks are copied here (the store is the UI thread's); the worker writes the copy, and
  // the copy goes back to the UI thread to be released, since it lives in the store's memory
  auto document = std::make_shared<std::unique_ptr<XMLDocument>>(std::make_unique<XMLDocument>());
  XMLElement* root = (*document)->GetRoot();
  TrackStore& store = tracks_.Store();
  for (int row : rows) {
    TrackElementRef element = store.GetTrackElement(row);
    if (!element) break;
    root->AddElement(element->Duplicate(nullptr));
  }
  StartJob("Writing " + std::filesystem::path(target).filename().string(), kThousand,
           [this, document, target](const Progress& progress) -> std::function<void()> {
             const size_t total = ElementLines(*(*document)->GetRoot());
             const files::SaveResult saved = SaveDocumentCounting(**document, target, 0, Thousandths(progress, total));
             return [this, document, saved] {
               document->reset();
               if (!saved.ok) TellFailure(saved.why);
             };
           });
}

void Formats::ImportTracksXml(const std::string& path) {
  // the file is read and taken apart on the worker; its tracks go into the store here
  StartJob("Reading " + std::filesystem::path(path).filename().string(), 0,
           [this, path](const Progress&) -> std::function<void()> {
             XMLDocument document(path);
             XMLElement* root = document.GetRoot();
             if (document.GetStatus() != LoadStatus::Loaded || !root) return nullptr;
             auto built = std::make_shared<BuiltTracks>();
             while (root->GetChildCount() > 0) built->push_back(root->DetachElement(0));
             return [this, built] {
               unsigned count = 0;
               if (!OpenStore()) return;
               TrackStore& store = tracks_.Store();
               for (std::unique_ptr<XMLElement>& t : *built) {
                 if (!store.AddTrackElement(std::move(t))) break;
                 ++count;
               }
               if (count == 0) return;
               if (store.Mode() == TrackStoreMode::File && !store.SaveTrackStore()) return;
               Say(std::to_string(count) + " track(s) imported");
               TrackListChanged();
             };
           });
}

void Formats::ExportTracksToDirectory() {
  if (TracksInDirectory()) return;
  const auto chosen = platform_.ui.ChooseFolder({});
  if (!chosen) return;
  const std::filesystem::path target = std::filesystem::path(*chosen) / "NORV Tracks";
  if (!AskYesNo("Export all tracks to " + target.string() + "?")) return;
  std::error_code error;
  std::filesystem::create_directories(target, error);
  if (error && !std::filesystem::is_directory(target)) {
    return TellFailure("The folder " + target.string() + " could not be made: " + error.message() + ".");
  }
  // The worker reloads the track document from its file (the store writes it after every change)
  // and writes the tree from its own copy: the store in memory stays the UI thread's alone, and a
  // year of tracks costs the window nothing, not even the opening of the store when it is closed.
  const XMLDocument* open = tracks_.Store().IsOpen() ? tracks_.Store().Document() : nullptr;
  const std::string location = open && !open->GetFileName().empty() ? open->GetFileName() : tracks_.Store().Location();
  StartJob("Writing " + target.filename().string(), kThousand,
           [this, location, target](const Progress& progress) -> std::function<void()> {
             XMLDocument document(location);
             const LoadStatus status = document.GetStatus();
             if (!document.IsValid() || (status != LoadStatus::Loaded && status != LoadStatus::Repaired)) {
               // what the store says of a track document it cannot open
               return [this] { platform_.ui.MessageBox(Text(kTextCorruptStore), kCaption, kMbOk | kMbIconError); };
             }
             XMLElement* tracks = document.GetRoot() ? document.GetRoot()->FindElement("tracks") : nullptr;
             if (!tracks) return nullptr;
             const files::SaveResult written =
                 WriteTrackTree(*tracks, target, Thousandths(progress, ElementLines(*tracks)));
             return [this, written] {
               if (!written.ok) TellFailure(written.why);
             };
           });
}

}  // namespace norvane
