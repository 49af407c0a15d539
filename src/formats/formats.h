#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "feature/formats_feature.h"
#include "feature/window_control.h"
#include "files/atomic_save.h"
#include "platform/platform.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

struct GpxContent;
class TextTable;
class Tracks;
class Waypoints;
struct MainDocument;
struct SettingsValues;
struct TRACK_PARAMS;

// The import and export commands 1301 to 1333 of the waypoint and track menus: GPX, KML and KMZ,
// LOC, the track XML file and the folder tree. Ids outside the table do nothing.
//
// Long work (writing a track, reading a GPX file: millions of points) runs on a worker thread of
// its own while the window goes on; its progress shows in the window's info box, and what comes
// after it (messages, questions, the lists) runs back on the UI thread. One such job at a time: a
// command of the area while one runs says so and does nothing.
//
// Threads: the commands and every step run on the UI thread; the worker touches only the copy of
// the data its job was given and the files, and hands everything else to the UI thread with
// UiThread::Post.
class Formats : public FormatsFeature {
 public:
  Formats(const Platform& platform, const TextTable& texts, MainDocument& main, const SettingsValues& settings,
          WindowControl& window, Tracks& tracks, Waypoints& waypoints);
  ~Formats() override;

  int OnCommand(int id, intptr_t param) override;
  // The window is closing / the program ends: a running job is waited for.
  void OnClosing() override;
  void Shutdown() override;

  // Waits until the worker of a running job has ended (its last steps are then posted to the UI
  // thread). UI thread.
  void WaitForWork();
  // A job runs: its worker works, or the step that follows it (which may ask the user and start
  // the next part of the same command) waits for the UI thread or runs. UI thread.
  bool Busy() const { return !workerDone_->load() || stepping_; }

  // --- The operations behind the commands (also run by the tests) ---

  // 1333 after the open dialog: the file is read as a job, then the waypoints and the tracks and
  // routes it holds are offered.
  void ImportGpx(const std::string& path);
  // 1321, 1331, 1332 after the open dialog: the file is read as a job, the placemark choice is
  // asked, the points are taken out as a job, then the questions, and a new track is built as a
  // job and added.
  void ImportPlacemarks(int command, const std::string& path);
  // 1321 or 1331 with an XML file: the file is read as a job, then every child of its root becomes
  // a track.
  void ImportTracksXml(const std::string& path);

 private:
  // GPX (formats_gpx.cpp)
  void ImportGpxContent(const std::shared_ptr<GpxContent>& content, const std::string& fileName);
  void ExportWaypointsGpx();
  void ExportAllWaypointsGpx();
  void ExportTrackGpx();
  void ExportAllTracksGpx();
  // KML and KMZ (formats_kml.cpp)
  void ExportWaypointsKml();
  void ExportAllKml(bool tracks);
  void ExportTrackKml(bool kmz);
  void ImportPlacemarksCommand(int command);
  void ImportPlacemarkPoints(int command, std::vector<WAYPOINT> points, const std::string& name,
                             const std::string& fileName);
  void AddPointsAsTrack(std::vector<WAYPOINT> points, const std::string& name, bool transport,
                        const std::string& fileName);
  // LOC, track XML, folder tree (formats_loc.cpp)
  void ExportWaypointsLoc();
  void ExportTrackLoc();
  void ExportTracksXml();
  // The track XML of the rows' tracks copied from the store (UI thread), written as a job.
  void WriteCopiedTracksXml(const std::vector<int>& rows, const std::string& target);
  void ExportTracksToDirectory();

  // Long work: `work` runs on the worker with a progress function (points done of `total`, 0 when
  // not known) and returns what then runs on the UI thread (which may start the next job of the
  // same command). `label` names the work in the info box. Nothing starts once the area closes.
  using Progress = std::function<bool(size_t done)>;
  void StartJob(const std::string& label, size_t total, std::function<std::function<void()>(const Progress&)> work);

  // Stored tracks built on a worker (each `t` in a document of its own, so its points cost no heap
  // work each) are added to the store here, on the UI thread: a cheap insert, then one write of the
  // track document and the list refilled. The number added.
  using BuiltTracks = std::vector<std::unique_ptr<class XMLElement>>;
  size_t InsertBuiltTracks(BuiltTracks& built);

  // Every track `t` of the track document in document order, its `p` points copied out (the
  // exports of all tracks write from the copy on the worker). Null when the store does not open.
  struct StoredTracks {
    std::vector<std::string> names;
    std::vector<size_t> ends;  // where each track's points end (in points)
    std::vector<double> xyz;   // x, y, z of every point
  };
  std::shared_ptr<StoredTracks> CollectStoredTracks();

  // shared (formats.cpp)
  // The selected rows of the waypoint list, up to the first category row.
  std::vector<WAYPOINT> SelectedWaypoints() const;
  // The selected row of the track list (-1 none, or the list shows something else).
  int SelectedTrackRow() const;
  bool LoadSelectedTrack(TRACK_PARAMS& track);
  // Tracks stored as files in a folder: text 614, true.
  bool RefuseDirectoryStorage();
  bool TracksInDirectory() const;
  bool OpenStore();
  // Adds a track element to the store and, when asked, writes the store; false when it could not.
  bool AddTrack(std::unique_ptr<class XMLElement> t, bool save = true);
  void TrackListChanged();
  std::optional<std::string> AskSavePath(const char* filter, const std::string& suggested);
  // Each selected waypoint to a file of its own ("<name><extension>", the user choosing where;
  // a cancel ends the run), written by `write`; a failure is told and the next one goes on. A
  // single waypoint's file is opened with the shell.
  void ExportEachSelectedWaypoint(const char* filter, const char* extension,
                                  const std::function<files::SaveResult(const std::string&, const WAYPOINT&)>& write);
  // A failed write: the reason, in a message box.
  void TellFailure(const std::string& why);
  void Say(const std::string& text);
  bool AskYesNo(const std::string& text);
  const std::string& Text(unsigned id) const;

  static constexpr int kTracksView = 6;  // the tracks list

  Platform platform_;
  const TextTable& texts_;
  MainDocument& main_;
  const SettingsValues& settings_;
  WindowControl& window_;
  Tracks& tracks_;
  Waypoints& waypoints_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> workerDone_ = std::make_shared<std::atomic<bool>>(true);
  bool stepping_ = false;  // the step after a job runs (UI thread)
  // false once the area is gone: a step posted by the worker then does nothing
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace norvane
