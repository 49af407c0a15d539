/*
 * Runs the tracks list view: the track store fills the platform list, rows open categories or
 * folders, and a click on a track row offers a menu of the files associated with it. A selected
 * track can be shown as the main path on the map, added as a coloured overlay or given
 * associations. ClearMap removes the overlays, the marked names and the main path. While a
 * recording draws its path, ShowInMap refuses and ClearMap keeps the main path.
 */
#include "core/text.h"
#include "platform/menu.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/track_files.h"
#include "tracks/tracks.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr unsigned kTextRecordingRefusesInMap = 605;

// One position per track point, in track order.
std::vector<GPS_POSITION> Positions(const TRACK_PARAMS& track) {
  std::vector<GPS_POSITION> positions;
  positions.reserve(track.points.size());
  for (const TrackPoint& p : track.points) positions.push_back(PositionOf(p));
  return positions;
}

}  // namespace

// The first selected row, or -1 when none is selected.
int Tracks::SelectedRow() const {
  const std::vector<int> rows = platform_.list.SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

// True while a recording records or is paused; an idle or playing track does not count.
bool Tracks::RecordingRuns() const {
  const TrackState state = recorder_.State();
  return state == TrackState::Recording || state == TrackState::Paused;
}

void Tracks::FillList() {
  // Opens the store at its top level into the platform list, with distances in the long distance
  // unit.
  store_.OpenTrackStore(&platform_.list, nullptr, settings_.longDistanceUnit);
}

void Tracks::OnViewCommand(int command, int previousView) {
  // Only the tracks view command refills the list; previousView is not used.
  if (command == kCmdViewTracks) FillList();
}

// Steps one category up in a track file. In folder mode or with a closed store this returns false
// without closing anything; at the top category it closes the store and returns false.
bool Tracks::ListGoUp() {
  if (store_.Mode() != TrackStoreMode::File || !store_.IsOpen()) return false;
  XMLElement* category = store_.CurrentCategory();
  // The tracks element is the top, and a category without a parent also counts as the top.
  if (category && category != store_.TracksElement() && category->GetParent()) {
    store_.OpenTrackStore(&platform_.list, category->GetParent(), settings_.longDistanceUnit);
    return true;
  }
  store_.CloseTrackStore();
  return false;
}

void Tracks::OpenRow(int row) {
  // Only category rows open; a track row does nothing here.
  if (!store_.IsOpen() || !store_.IsCategoryRow(row)) return;
  if (store_.Mode() == TrackStoreMode::File) {
    store_.OpenTrackStore(&platform_.list, store_.CurrentCategory()->GetChild(size_t(row)), settings_.longDistanceUnit);
  } else {
    store_.EnterTrackFolder(store_.Entries()[size_t(row)].name, &platform_.list, settings_.longDistanceUnit);
  }
}

bool Tracks::OnListClick(int row, int x, int y) {
  // Only a track row whose "ass" element has at least one child shows a menu. The result is true
  // once the menu was shown, whether or not an entry was picked.
  if (!store_.IsOpen() || store_.IsCategoryRow(row)) return false;
  TrackElementRef element = store_.GetTrackElement(row);
  if (!element) return false;
  XMLElement* ass = element->FindElement("ass");
  if (!ass || ass->GetChildCount() == 0) return false;
  std::vector<MenuItem> items;
  std::vector<std::string> files;
  for (const auto& entry : ass->GetChildren()) {
    const XMLAttribute* name = entry->FindAttribute("n");
    const XMLAttribute* file = entry->FindAttribute("f");
    files.push_back(file ? file->GetValue() : std::string());
    // Each command id is the entry's 1-based position in files, so 0 from the menu means nothing
    // was chosen; a missing n or f attribute gives an empty text.
    items.push_back(MenuItem::Command(name ? name->GetValue() : std::string(), int(files.size())));
  }
  const int chosen = platform_.ui.PopupMenu(items, x, y);
  if (chosen >= 1 && chosen <= int(files.size())) platform_.shell.Open(files[size_t(chosen - 1)]);
  return true;
}

void Tracks::ShowInMap() {
  const int row = SelectedRow();
  if (row < 0) return;
  // a recording that draws its path keeps the main path to itself
  if (settings_.drawPath && RecordingRuns()) {
    platform_.ui.MessageBox(Text(kTextRecordingRefusesInMap), kCaption, kMbOk);
    return;
  }
  TRACK_PARAMS track;
  // Loading also puts the track's marked names into layers_.markedNames.
  if (!store_.LoadTrack(row, track, false, &layers_.markedNames)) return;
  std::vector<GPS_POSITION> path = Positions(track);
  // The main path gets a copy, because path is still needed to fit the map.
  recorder_.WithMainPath([&](std::vector<GPS_POSITION>& mainPath) { mainPath = path; });
  store_.CloseTrackStore();
  window_.SendCommand(kCmdViewMap);
  if (links_.map) links_.map->FitToTracks(path, false);
}

void Tracks::AddOverlay(int kind, int zoneType) {
  const int row = SelectedRow();
  if (row < 0) return;
  TRACK_PARAMS track;
  if (!store_.LoadTrack(row, track, false, &layers_.markedNames)) return;
  POINTDRAWINGX overlay;
  overlay.points = Positions(track);
  overlay.kind = kind;
  overlay.penColour = layers_.overlayPen;
  overlay.fillColour = layers_.overlayBrush;
  overlay.zoneType = zoneType;
  // The overlay takes the pen and brush colours in force when it is added; later colour changes do
  // not touch it.
  layers_.overlays.push_back(std::move(overlay));
  store_.CloseTrackStore();
  window_.SendCommand(kCmdViewMap);
  // The map is fitted to the main path, not to the new overlay.
  if (links_.map) links_.map->FitToTracks(recorder_.MainPathCopy(), true);
}

void Tracks::ChooseOverlayColour(bool pen) {
  // the chooser starts at the scheme's information colour (pen) or zone colour (brush)
  const Colour initial = pen ? (links_.infoColour ? links_.infoColour() : kDaySchemeColours.info)
                             : (links_.zoneColour ? links_.zoneColour() : kDaySchemeColours.zone);
  const std::optional<Colour> chosen = platform_.ui.ChooseColour(initial);
  if (!chosen) return;
  (pen ? layers_.overlayPen : layers_.overlayBrush) = *chosen;
}

void Tracks::ClearMap() {
  layers_.overlays.clear();
  if (!(settings_.drawPath && RecordingRuns()))
    recorder_.WithMainPath([](std::vector<GPS_POSITION>& mainPath) { mainPath.clear(); });
  layers_.markedNames.clear();
  window_.RequestRepaint();
}

void Tracks::Associate(int id) {
  const int row = SelectedRow();
  if (row < 0 || !links_.associations) return;
  // Opens the store when it is closed, and leaves it open afterwards.
  if (!store_.IsOpen() && !store_.OpenTrackStore(nullptr)) return;
  TrackElementRef element = store_.GetTrackElement(row);
  // The element is rewritten into its row only when Apply returns true.
  if (!element) return;
  // 1361 to 1364 are the waypoints' 1351 to 1354 applied to the track
  if (links_.associations->Apply(id - 10, *element)) store_.RewriteTrackElement(row, std::move(element));
}

}  // namespace norvane
