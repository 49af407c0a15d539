#include "formats/formats.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/text.h"
#include "formats/xml_read.h"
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

Formats::~Formats() {
  WaitForWork();
  *alive_ = false;
}

// Closing waits for the worker; what it posted, and any further part of its command, is dropped
// (it would ask questions or change the stores while the program ends). An export's file is then
// whole or not there at all.
void Formats::OnClosing() {
  WaitForWork();
  *alive_ = false;
  *workerDone_ = true;  // its step will not run
}

void Formats::Shutdown() {
  OnClosing();
}

void Formats::WaitForWork() {
  if (worker_.joinable()) worker_.join();
}

void Formats::StartJob(const std::string& label, size_t total,
                       std::function<std::function<void()>(const Progress&)> work) {
  if (!*alive_) return;
  WaitForWork();  // a job that ended is joined before the next (its worker has nothing left to do)
  window_.ShowInfoBox(label);
  *workerDone_ = false;
  UiThread& ui = platform_.uiThread;
  std::weak_ptr<bool> alive = alive_;
  WindowControl& window = window_;
  bool* stepping = &stepping_;  // read on the UI thread only, by the posted step
  worker_ =
      std::thread([&ui, &window, alive, label, total, done = workerDone_, work = std::move(work), stepping]() mutable {
        unsigned shown = 0;
        // the window hears of every 5 percent (or every 100,000 points when the total is not known)
        Progress progress = [&](size_t count) {
          const unsigned step = total ? unsigned(count * 20 / total) : unsigned(count / 100000);
          if (step == shown) return true;
          shown = step;
          const std::string text =
              total ? label + " " + std::to_string(step * 5) + "%" : label + " " + std::to_string(count) + " points";
          ui.Post([alive, &window, text] {
            if (alive.lock() && *alive.lock()) window.ShowInfoBox(text);
          });
          return true;
        };
        std::function<void()> finish = work(progress);
        // what the work held goes now, on this thread; what it hands on goes with the step
        work = nullptr;
        // the job counts as running until its step has run on the UI thread (or is dropped when the
        // area closes): a command in between must not start a job the step would have to wait for
        ui.Post([alive, &window, finish = std::move(finish), stepping, done] {
          *done = true;
          const std::shared_ptr<bool> live = alive.lock();
          if (!live || !*live) return;
          window.RequestRepaint(true);  // the info box goes
          if (!finish) return;
          // the area counts as busy while the step runs: a command reaching the window while the step
          // asks must not start a job the step would then have to wait for
          *stepping = true;
          finish();
          *stepping = false;
        });
      });
}

int Formats::OnCommand(int id, intptr_t) {
  static constexpr int kIds[] = {1301, 1302, 1303, 1311, 1312, 1313, 1314, 1317, 1318,
                                 1319, 1320, 1321, 1322, 1323, 1331, 1332, 1333};
  if (std::find(std::begin(kIds), std::end(kIds), id) == std::end(kIds)) return 0;
  if (Busy()) {
    platform_.ui.MessageBox("An import or export is still running; please wait until it ends.", kCaption,
                            kMbOk | kMbIconInformation);
    return 0;
  }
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

bool Formats::AddTrack(std::unique_ptr<XMLElement> t, bool save) {
  if (!OpenStore()) return false;
  TrackStore& store = tracks_.Store();
  if (!store.AddTrackElement(std::move(t))) return false;
  return !save || store.Mode() == TrackStoreMode::Directory || store.SaveTrackStore();
}

namespace {

void CollectTracks(const XMLElement& e, std::vector<const XMLElement*>& out) {
  for (const auto& c : e.GetChildren()) {
    if (c->NameIs("t")) out.push_back(c.get());
    CollectTracks(*c, out);
  }
}

}  // namespace

std::shared_ptr<Formats::StoredTracks> Formats::CollectStoredTracks() {
  if (!OpenStore() || !tracks_.Store().TracksElement()) return nullptr;
  std::vector<const XMLElement*> all;
  CollectTracks(*tracks_.Store().TracksElement(), all);
  auto stored = std::make_shared<StoredTracks>();
  std::string scratch;
  for (const XMLElement* t : all) {
    stored->names.emplace_back(AttributeValue(*t, "n", scratch));
    for (const auto& p : t->GetChildren()) {
      if (!p->NameIs("p")) continue;
      for (const char* axis : {"x", "y", "z"}) stored->xyz.push_back(ReadNumber(AttributeValue(*p, axis, scratch)));
    }
    stored->ends.push_back(stored->xyz.size() / 3);
  }
  return stored;
}

size_t Formats::InsertBuiltTracks(BuiltTracks& built) {
  size_t added = 0;
  for (std::unique_ptr<XMLElement>& t : built)
    if (t && AddTrack(std::move(t), false)) ++added;
  if (added == 0) return 0;
  // the track document is written once for all the tracks
  if (tracks_.Store().Mode() == TrackStoreMode::File) tracks_.Store().SaveTrackStore();
  TrackListChanged();
  return added;
}

void Formats::TrackListChanged() {
  if (window_.CurrentView() == kTracksView) tracks_.Store().FillList(platform_.list, settings_.longDistanceUnit);
}

void Formats::ExportEachSelectedWaypoint(
    const char* filter, const char* extension,
    const std::function<files::SaveResult(const std::string&, const WAYPOINT&)>& write) {
  const std::vector<WAYPOINT> chosen = SelectedWaypoints();
  int exported = 0;
  std::string last;
  for (const WAYPOINT& w : chosen) {
    const auto path = AskSavePath(filter, std::string(WaypointName(w)) + extension);
    if (!path) return;
    const files::SaveResult saved = write(*path, w);
    if (!saved.ok) {
      TellFailure(saved.why);
      continue;
    }
    ++exported;
    last = *path;
  }
  if (exported == 1 && chosen.size() == 1) platform_.shell.Open(last);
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
