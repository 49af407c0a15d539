#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feature/formats_feature.h"
#include "feature/window_control.h"
#include "platform/platform.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class TextTable;
class Tracks;
class Waypoints;
struct MainDocument;
struct SettingsValues;
struct TRACK_PARAMS;

// The import and export commands 1301 to 1333 of the waypoint and track menus: GPX, KML and KMZ,
// LOC, the track XML file and the folder tree. Ids outside the table do nothing.
//
// Threads: everything runs on the UI thread (the window's command step).
class Formats : public FormatsFeature {
 public:
  Formats(const Platform& platform, const TextTable& texts, MainDocument& main, const SettingsValues& settings,
          WindowControl& window, Tracks& tracks, Waypoints& waypoints);

  int OnCommand(int id, intptr_t param) override;

  // --- The operations behind the commands (also run by the tests) ---

  // 1333 after the open dialog: the waypoints, then the tracks and routes of a GPX file.
  void ImportGpx(const std::string& path);
  // 1321, 1331, 1332 after the open dialog.
  void ImportPlacemarks(int command, const std::string& path);
  // 1321 or 1331 with an XML file: every child of its root becomes a track.
  void ImportTracksXml(const std::string& path);

 private:
  // GPX (formats_gpx.cpp)
  void ExportWaypointsGpx();
  void ExportAllWaypointsGpx();
  void ExportTrackGpx();
  void ExportAllTracksGpx();
  // KML and KMZ (formats_kml.cpp)
  void ExportWaypointsKml();
  void ExportAllKml(bool tracks);
  void ExportTrackKml(bool kmz);
  void ImportPlacemarksCommand(int command);
  void AddPointsAsTrack(const std::vector<WAYPOINT>& points, const std::string& name, bool transport);
  // LOC, track XML, folder tree (formats_loc.cpp)
  void ExportWaypointsLoc();
  void ExportTrackLoc();
  void ExportTracksXml();
  void ExportTracksToDirectory();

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
  // Adds a track element to the store and writes the store; false when it could not.
  bool AddTrack(std::unique_ptr<class XMLElement> t);
  void TrackListChanged();
  std::optional<std::string> AskSavePath(const char* filter, const std::string& suggested);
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
};

}  // namespace norvane
