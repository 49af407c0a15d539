#include "formats/formats.h"

#include <filesystem>

#include "core/text.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr unsigned kTextDirectoryStorage = 614;

}  // namespace

Formats::Formats(const Platform& platform, const TextTable& texts, MainDocument& main, const SettingsValues& settings,
                 WindowControl& window, Tracks& tracks, Waypoints& waypoints)
    : platform_(platform),
      texts_(texts),
      main_(main),
      settings_(settings),
      window_(window),
      tracks_(tracks),
      waypoints_(waypoints) {}

int Formats::OnCommand(int id, intptr_t) {
  switch (id) {
    case 1301:
      ExportWaypointsKml();
      break;
    case 1302:
      ExportTrackKml(false);
      break;
    case 1303:
      ExportTrackKml(true);
      break;
    case 1311:
      ExportWaypointsLoc();
      break;
    case 1312:
      ExportTrackLoc();
      break;
    case 1313:
      ExportWaypointsGpx();
      break;
    case 1314:
      ExportTrackGpx();
      break;
    case 1317:
      ExportAllKml(false);
      break;
    case 1318:
      ExportAllKml(true);
      break;
    case 1319:
      ExportAllWaypointsGpx();
      break;
    case 1320:
      ExportAllTracksGpx();
      break;
    case 1321:
    case 1331:
    case 1332:
      ImportPlacemarksCommand(id);
      break;
    case 1322:
      ExportTracksXml();
      break;
    case 1323:
      ExportTracksToDirectory();
      break;
    case 1333:
      if (auto path = platform_.ui.OpenFile({}, "GPX files|*.gpx;*.GPX")) ImportGpx(*path);
      break;
    default:
      break;
  }
  return 0;
}

std::vector<WAYPOINT> Formats::SelectedWaypoints() const {
  std::vector<WAYPOINT> chosen;
  for (int row : platform_.list.SelectedRows()) {
    WAYPOINT w;
    if (!waypoints_.SelectedWaypoint(row, false, &w)) break;
    chosen.push_back(w);
  }
  return chosen;
}

int Formats::SelectedTrackRow() const {
  if (window_.CurrentView() != kTracksView) return -1;
  const std::vector<int> rows = platform_.list.SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

bool Formats::LoadSelectedTrack(TRACK_PARAMS& track) {
  const int row = SelectedTrackRow();
  return row >= 0 && tracks_.Store().LoadTrack(row, track, false);
}

bool Formats::TracksInDirectory() const {
  std::error_code error;
  return std::filesystem::is_directory(tracks_.Store().Location(), error);
}

bool Formats::RefuseDirectoryStorage() {
  if (!TracksInDirectory()) return false;
  platform_.ui.MessageBox(Text(kTextDirectoryStorage), kCaption, kMbOk);
  return true;
}

bool Formats::OpenStore() {
  TrackStore& store = tracks_.Store();
  return store.IsOpen() || store.OpenTrackStore(nullptr);
}

bool Formats::AddTrack(std::unique_ptr<XMLElement> t) {
  if (!OpenStore()) return false;
  TrackStore& store = tracks_.Store();
  if (!store.AddTrackElement(std::move(t))) return false;
  return store.Mode() == TrackStoreMode::Directory || store.SaveTrackStore();
}

void Formats::TrackListChanged() {
  if (window_.CurrentView() == kTracksView) tracks_.Store().FillList(platform_.list, settings_.longDistanceUnit);
}

std::optional<std::string> Formats::AskSavePath(const char* filter, const std::string& suggested) {
  return platform_.ui.SaveFile({}, filter, suggested);
}

void Formats::TellFailure(const std::string& why) {
  platform_.ui.MessageBox(why.empty() ? std::string("The file could not be written.") : why, kCaption,
                          kMbOk | kMbIconError);
}

void Formats::Say(const std::string& text) {
  platform_.ui.MessageBox(text, kCaption, kMbOk);
}

bool Formats::AskYesNo(const std::string& text) {
  return platform_.ui.MessageBox(text, kCaption, kMbYesNo | kMbIconQuestion) == IDYES;
}

const std::string& Formats::Text(unsigned id) const {
  return texts_.Text(id);
}

}  // namespace norvane
