#include <filesystem>
#include <memory>
#include <system_error>

#include "core/text.h"
#include "formats/formats.h"
#include "formats/loc_file.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr const char* kLocFilter = "LOC files|*.loc;*.LOC";
constexpr const char* kXmlFilter = "XML files|*.xml;*.XML";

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

void Formats::ExportTracksXml() {
  if (RefuseDirectoryStorage()) return;
  if (window_.CurrentView() != kTracksView) return;
  const auto path = AskSavePath(kXmlFilter, {});
  if (!path) return;
  XMLDocument document;
  XMLElement* root = document.GetRoot();
  TrackStore& store = tracks_.Store();
  for (int row : platform_.list.SelectedRows()) {
    TrackElementRef element = store.GetTrackElement(row);
    if (!element) break;
    root->AddElement(element->Duplicate(nullptr));
  }
  std::string why;
  if (!document.Save(*path, &why)) TellFailure(why);
}

void Formats::ImportTracksXml(const std::string& path) {
  XMLDocument document(path);
  XMLElement* root = document.GetRoot();
  if (document.GetStatus() != LoadStatus::Loaded || !root) return;
  unsigned count = 0;
  if (!OpenStore()) return;
  TrackStore& store = tracks_.Store();
  while (root->GetChildCount() > 0) {
    if (!store.AddTrackElement(root->DetachElement(0))) break;
    ++count;
  }
  if (count == 0) return;
  if (store.Mode() == TrackStoreMode::File && !store.SaveTrackStore()) return;
  Say(std::to_string(count) + " track(s) imported");
  TrackListChanged();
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
  if (!OpenStore() || !tracks_.Store().TracksElement()) return;
  const files::SaveResult written = WriteTrackTree(*tracks_.Store().TracksElement(), target);
  if (!written.ok) TellFailure(written.why);
}

}  // namespace norvane
