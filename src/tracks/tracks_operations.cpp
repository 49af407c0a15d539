/*
 * Runs the track operations on the selected row of the tracks list. Each loads the row's track
 * from the store, changes it, writes it back (File mode edits the XML elements, directory mode
 * works on files and folders), saves the store and refills the list. New tracks made by
 * duplicating, joining, splitting or drawing are saved through EndRecording. Run copies a stored
 * track into the Recorder's main track and main path and starts playback. The join list and the
 * drawing mode keep their state between commands.
 */
#include <algorithm>

#include "core/geodesy.h"
#include "core/text.h"
#include "core/units.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/track_files.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr unsigned kTextCategory = 107, kTextTrack = 108, kTextDone = 124, kTextSplit = 125, kTextTrackName = 201;
constexpr unsigned kTextSaveTrack = 401, kTextEnterName = 402, kTextClosePath = 403, kTextNormalizeDrawn = 404;
constexpr unsigned kTextChooseCategory = 408, kTextAlreadyNormalized = 409, kTextNormalizeRun = 410;
constexpr unsigned kTextDeleteTracks = 411, kTextSplitPoints = 426, kTextDrawingHelp = 502, kTextJoinHelp = 506;
constexpr unsigned kTextJoinFirst = 610, kTextNotInDirectory = 614;

// Prefix followed by the value in decimal, for example "Split " and 2 give "Split 2".
std::string Numbered(const char* prefix, uint64_t value) {
  return prefix + std::string(UnsignedNumber(value).View());
}

}  // namespace

void Tracks::RefreshList() {
  window_.RequestRepaint();
  // Re-entering the tracks view reloads the list, so tracks saved through EndRecording show up.
  window_.SendCommand(kCmdViewTracks);
}

void Tracks::NormalizeCommand(bool removeLoops, bool use3D) {
  const int row = SelectedRow();
  if (row < 0) return;
  TRACK_PARAMS track;
  if (!store_.LoadTrack(row, track, false)) return;
  // A track already carrying norm="1" is normalised again only when the user says Yes.
  if (track.normalized && !AskYesNo(kTextAlreadyNormalized)) return;
  Normalize(track, removeLoops, use3D);
  // File mode edits the stored element in place; the other mode builds a fresh "t" element and
  // lets the store replace the row with it.
  if (store_.Mode() == TrackStoreMode::File) {
    TrackElementRef element = store_.GetTrackElement(row);
    if (!element) return;
    // the stored track keeps its attributes and loses everything it held
    element->RemoveAllElements();
    AppendNormalizedPoints(*element, track, settings_.recordCell);
    element->FindAttribute("norm", true)->SetValue("1");
  } else {
    auto t = std::make_unique<XMLElement>(nullptr, "t");
    AppendNormalizedPoints(*t, track, settings_.recordCell);
    t->AddAttribute("norm", "1");
    store_.RewriteTrackElement(row, std::move(t));
  }
  store_.SaveTrackStore();
  FillList();
}

void Tracks::LengthCommand(bool use3D) {
  const int row = SelectedRow();
  if (row < 0) return;
  TRACK_PARAMS track;
  if (!store_.LoadTrack(row, track, false)) return;
  double length = 0;
  // Sums the lengths of consecutive segments, so a track of 0 or 1 point has length 0 and 3 points
  // give 2 segments.
  for (size_t k = 1; k < track.points.size(); ++k) {
    const POINTF3 a = NarrowPoint(track.points[k - 1]), b = NarrowPoint(track.points[k]);
    length += use3D ? Distance3D(a, b, kCurrentLongUnit, settings_.longDistanceUnit)
                    : Distance2D(a.x, a.y, b.x, b.y, kCurrentLongUnit, settings_.longDistanceUnit);
  }
  UnitSettings units;
  units.dmvl = settings_.longDistanceUnit;
  // Only shown in column 3 of the row; the length is not stored.
  platform_.list.SetCell(row, 3, FormatLongDistance(length, units));
  platform_.list.AutoSizeColumns();
}

void Tracks::Duplicate() {
  const int row = SelectedRow();
  if (row < 0) return;
  TRACK_PARAMS track;
  if (!store_.LoadTrack(row, track, false)) return;
  // In directory mode the duplicate takes its name from the store's path for the row.
  if (store_.Mode() == TrackStoreMode::Directory) track.name = store_.TrackPath(row, true, true);
  EndRecording(&track, false);
  RefreshList();
}

void Tracks::Delete() {
  // SelectedRow only checks that something is selected; the deletion itself uses every selected
  // row.
  if (SelectedRow() < 0 || !store_.IsOpen()) return;
  if (!AskYesNo(kTextDeleteTracks)) return;
  std::vector<int> rows = platform_.list.SelectedRows();
  std::sort(rows.begin(), rows.end());
  // Deleting from the highest row down keeps the lower row indices valid while earlier ones are
  // removed.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int row = *it;
    if (store_.Mode() == TrackStoreMode::Directory) {
      // Rows out of range and the ".." row are skipped.
      if (row < 0 || row >= store_.RowCount() || store_.Entries()[size_t(row)].name == "..") continue;
      const std::string path = store_.TrackPath(row, false, false);
      // a file goes; a folder goes only when it is empty
      if (!DeleteTrackFile(path)) RemoveEmptyTrackFolder(path);
    } else {
      platform_.list.DeleteRow(row);
      store_.CurrentCategory()->RemoveElement(size_t(row));
    }
  }
  store_.SaveTrackStore();
  FillList();
}

void Tracks::Rename() {
  const int row = SelectedRow();
  if (row < 0 || !store_.IsOpen()) return;
  if (store_.Mode() == TrackStoreMode::File) {
    TrackElementRef element = store_.GetTrackElement(row);
    if (!element) return;
    XMLAttribute* name = element->FindAttribute("n", true);
    std::string text = name->GetValue();
    if (!platform_.ui.AskText(Text(kTextTrack), Text(kTextEnterName), text)) return;
    name->SetValue(text);
    store_.SaveTrackStore();
  } else {
    // The ".." row cannot be renamed.
    if (row >= store_.RowCount() || store_.Entries()[size_t(row)].name == "..") return;
    std::string text = store_.TrackPath(row, false, true);
    if (!platform_.ui.AskText(Text(kTextTrack), Text(kTextEnterName), text)) return;
    // Renaming in directory mode moves the file to the new name inside the current folder.
    MoveTrackPath(store_.TrackPath(row, false, false), TrackFilePath(store_.CurrentFolder(), text));
  }
  FillList();
}

// A category needs no row: an empty list takes one too.
void Tracks::AddCategory() {
  // Opens the store first when it is closed; the category goes into the current category or
  // folder.
  if (!store_.IsOpen() && !store_.OpenTrackStore(nullptr)) return;
  std::string name;
  if (!platform_.ui.AskText(Text(kTextCategory), Text(kTextCategory), name)) return;
  if (store_.Mode() == TrackStoreMode::Directory) {
    MakeTrackFolder(TrackFilePath(store_.CurrentFolder(), name));
  } else {
    store_.CurrentCategory()->AddElement("c")->AddAttribute("n", name);
    store_.SaveTrackStore();
  }
  FillList();
}

void Tracks::MoveToCategory() {
  const int row = SelectedRow();
  if (row < 0 || !store_.IsOpen()) return;
  if (store_.Mode() == TrackStoreMode::Directory) {
    Say(kTextNotInDirectory);
    return;
  }
  // The targets are every "c" child of the current category plus its parent as ".." (not at the
  // top); a category without "n" is listed with an empty name.
  XMLElement* category = store_.CurrentCategory();
  XMLElement* selected = category->GetChild(size_t(row));
  if (!selected) return;
  std::vector<XMLElement*> targets;
  std::vector<std::string> names;
  for (const auto& child : category->GetChildren()) {
    if (child->StoredName() != "c") continue;
    targets.push_back(child.get());
    const XMLAttribute* name = child->FindAttribute("n");
    names.push_back(name ? name->GetValue() : std::string());
  }
  if (category != store_.TracksElement() && category->GetParent()) {
    targets.push_back(category->GetParent());
    names.push_back("..");
  }
  if (targets.empty()) return;
  std::vector<bool> marked;
  if (!platform_.ui.ChooseFromList(Text(kTextCategory), Text(kTextChooseCategory), names, marked, true)) return;
  // Only the first marked entry counts.
  const auto first = std::find(marked.begin(), marked.end(), true);
  if (first == marked.end()) return;
  XMLElement* target = targets[size_t(first - marked.begin())];
  // Stops a category from being moved into itself.
  if (target == selected) return;
  target->AddElement(category->DetachElement(size_t(row)));
  store_.SaveTrackStore();
  FillList();
}

void Tracks::JoinCommand(int id) {
  // Starting clears any list left over and enters join mode.
  if (id == kCmdJoinStart) {
    joinMode_ = true;
    joinList_.clear();
    Say(kTextJoinHelp);
    return;
  }
  const int row = SelectedRow();
  if (id == kCmdJoinSelected && row < 0) return;
  // Any join command other than start does nothing but warn while join mode is off.
  if (!joinMode_) {
    Say(kTextJoinFirst);
    return;
  }
  switch (id) {
    case kCmdJoinSelected: {
      TRACK_PARAMS track;
      if (!store_.LoadTrack(row, track, false)) return;
      joinList_.push_back(std::move(track));
      Say(kTextDone);
      break;
    }
    case kCmdJoinClear:
      joinList_.clear();
      Say(kTextDone);
      break;
    case kCmdJoinFinish: {
      // Join mode ends even when the list is empty, and then nothing is saved.
      joinMode_ = false;
      if (joinList_.empty()) return;
      TRACK_PARAMS joined;
      joined.name = "Track Join";
      for (const TRACK_PARAMS& track : joinList_) {
        const uint32_t offset = uint32_t(joined.points.size());
        for (TRACK_FILE_ASSOC a : track.associations) {
          // Associations are shifted by the points already joined: when the first track has 10
          // points, an association at index 3 of the second one becomes 13.
          a.pointIndex += offset;
          joined.associations.push_back(std::move(a));
        }
        joined.points.insert(joined.points.end(), track.points.begin(), track.points.end());
      }
      EndRecording(&joined, false);
      joinList_.clear();
      Say(kTextDone);
      RefreshList();
      break;
    }
    default:
      break;
  }
}

void Tracks::Split() {
  const int row = SelectedRow();
  if (row < 0) return;
  TRACK_PARAMS track;
  if (!store_.LoadTrack(row, track, false) || track.points.empty()) return;
  std::vector<std::string> labels;
  for (size_t k = 0; k < track.points.size(); ++k)
    labels.push_back(Numbered("P #", k + 1) + (track.points[k].mark ? " (M)" : ""));
  std::vector<bool> marked;
  if (!platform_.ui.ChooseFromList(Text(kTextSplit), Text(kTextSplitPoints), labels, marked, true)) return;
  // Entries the chooser left out count as not chosen.
  marked.resize(track.points.size());
  const size_t last = track.points.size() - 1;
  // a split point ends one piece and begins the next
  size_t start = 0;
  unsigned piece = 1;
  for (size_t p = 0; p <= last; ++p) {
    // The last point always closes the final piece, so with 5 points and P #3 chosen the pieces
    // are "Split 1" with points 0 to 2 and "Split 2" with points 2 to 4.
    if (!marked[p] && p != last) continue;
    TRACK_PARAMS cut;
    cut.name = Numbered("Split ", piece);
    cut.points.assign(track.points.begin() + std::ptrdiff_t(start), track.points.begin() + std::ptrdiff_t(p) + 1);
    EndRecording(&cut, false);
    ++piece;
    start = p;
  }
  RefreshList();
}

void Tracks::Run(bool reversed) {
  const int row = SelectedRow();
  // A run starts only while nothing records or plays.
  if (recorder_.State() != TrackState::Idle || row < 0) return;
  if (links_.playback && !links_.playback->ConfirmPlayOptions()) return;
  TRACK_PARAMS route;
  if (!store_.LoadTrack(row, route, reversed, &layers_.markedNames)) return;
  // Normalisation offered here changes only the played copy, not the stored track.
  if (!route.normalized && AskYesNo(kTextNormalizeRun)) Normalize(route, false, false);
  std::vector<GPS_POSITION> path;
  // The path is built before the points are moved into the main track below.
  path.reserve(route.points.size());
  for (const TrackPoint& p : route.points) path.push_back(PositionOf(p));
  // The main track and path are replaced through the Recorder so the reader thread never sees a
  // half-changed track; without playback the track is only loaded.
  recorder_.WithMainTrack([&](TRACK_PARAMS& main) {
    main.points = std::move(route.points);
    main.associations = std::move(route.associations);
    main.name = route.name;
    main.normalized = route.normalized;
  });
  recorder_.WithMainPath([&](std::vector<GPS_POSITION>& mainPath) { mainPath = std::move(path); });
  if (links_.playback) links_.playback->StartRun();
}

void Tracks::AddDrawnPoint(PointF world) {
  if (drawing_) drawn_.push_back(world);
}

void Tracks::DrawingMode() {
  // The first call starts drawing on the map view; the second ends it and offers to save.
  if (!drawing_) {
    drawn_.clear();
    drawing_ = true;
    window_.SendCommand(kCmdViewMap);
    Say(kTextDrawingHelp);
    return;
  }
  drawing_ = false;
  if (drawn_.empty()) return;
  // Declining to save throws the drawn positions away.
  if (!AskYesNo(kTextSaveTrack)) {
    drawn_.clear();
    return;
  }
  std::string name = "Track";
  if (!platform_.ui.AskText(Text(kTextTrackName), Text(kTextEnterName), name)) return;
  // Closing the path repeats the first position at the end.
  if (AskYesNo(kTextClosePath)) drawn_.push_back(drawn_.front());
  TRACK_PARAMS track;
  track.name = name;
  std::vector<GPS_POSITION> path;
  for (const PointF& p : drawn_) {
    // Drawn points hold only x and y; every other field keeps its default.
    TrackPoint point;
    point.x = p.x;
    point.y = p.y;
    track.points.push_back(point);
    path.push_back(PositionOf(point));
  }
  // The main path shows the drawn track on the map once it is saved.
  recorder_.WithMainPath([&](std::vector<GPS_POSITION>& mainPath) { mainPath = std::move(path); });
  if (AskYesNo(kTextNormalizeDrawn)) Normalize(track, false, false);
  EndRecording(&track, false);
  window_.SendCommand(kCmdViewMap);
}

}  // namespace norvane
