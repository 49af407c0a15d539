#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/platform.h"
#include "tracks/normalize.h"
#include "tracks/record_options_dialog.h"
#include "tracks/recorder.h"
#include "tracks/track_commands.h"
#include "tracks/track_layers.h"
#include "tracks/track_links.h"
#include "tracks/track_store.h"
#include "tracks/track_types.h"

namespace norvane {

class GpsReceiver;
class TextTable;
struct MainDocument;
struct SettingsValues;

// The parts of the program the track area reaches besides the platform. Every member may be
// empty: without a map there is no zoom or fit, without playback a run only loads the track,
// without associations 1361 to 1364 do nothing.
struct TracksLinks {
  TrackMap* map = nullptr;
  TrackPlayback* playback = nullptr;
  TrackAssociations* associations = nullptr;
  // The receiver whose fix a speed-limit point records and into whose live fix a recorded point's
  // fields go back.
  GpsReceiver* receiver = nullptr;
  // The radio cell (any thread); none means 0.
  std::function<uint32_t()> currentCellId;
  // The information and zone colours of the scheme in force (the colour choosers start there).
  std::function<Colour()> infoColour, zoneColour;
  // A recording started: the statistics reset their per-recording counters (the track time).
  std::function<void()> recordingStarted;
};

// The track area: the track store and the tracks view (list, categories, In map, overlays,
// associations), recording (start commands and presets, Record Options, pause and resume, marks,
// Record on Click, speed-limit points, the one-minute backup, ending with its naming and the
// return trip) and the track operations (normalisation, length, duplicate, delete, rename,
// categories, joining, splitting, the drawing mode).
//
// Threads: everything runs on the UI thread except OnReaderFix, which the GPS reader thread calls
// after each block. The main track and the main path live in the Recorder under its lock, which
// the reader step holds for a whole RecordFix and the UI thread for each step that reads or
// changes them.
class Tracks {
 public:
  Tracks(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
         TracksWindow& window, TracksLinks links = {});
  Tracks(const Tracks&) = delete;
  Tracks& operator=(const Tracks&) = delete;

  // --- The window's steps ---

  // One of the track commands (IsTrackCommand); the result is 0.
  int OnCommand(int id, intptr_t param = 0);
  // A view command ran; 206 opens the store and fills the tracks list.
  void OnViewCommand(int command, int previousView);
  // Backspace or "Back" in the tracks view: true when it went up a category. At the top of the
  // track document the store closes and false lets the window leave the view (directory storage
  // always gives false; its ".." row goes up).
  bool ListGoUp();
  // Enter or a double-click on a row: a category row opens that category or folder.
  void OpenRow(int row);
  // A click on a row at a client position: a track with files attached to it pops up their names;
  // the one chosen opens. True when the popup showed.
  bool OnListClick(int row, int x, int y);
  // UI thread, for each message from the receiver: while the main track plays, the map, path and
  // drive views repaint (the navigation step moved on in the reader step).
  void OnFix(const GPS_CURRENT& fix, int currentView);
  // GPS reader thread, after each received block, with a copy of the fix: the recording step
  // (or the navigation step while playing). A recorded point's speed limit, cell, times and mark
  // go back into the receiver's live fix.
  void OnReaderFix(const GPS_CURRENT& fix);
  // A timer of the main window; timer 1 is the recording backup.
  void OnTimer(int id);
  // Start-up, once the window exists.
  void Start();
  // The window is closing: a recording (running or paused) is ended and saved, playback ends.
  void OnClosing();
  // Shutdown: the track document is let go.
  void Shutdown();

  // --- What the window asks ---

  TrackState State() const { return recorder_.State(); }
  // "Record on Click" is on.
  bool RecordsOnClick() const { return recorder_.RecordOnClick(); }
  // A press in the drawing area with "Record on Click" while recording or paused: "SPD" and the
  // next fix is recorded. False (nothing done) otherwise.
  bool RequestClickPoint();
  // The track drawing mode (503) is on, and the drawn track gains a position.
  bool IsDrawing() const { return drawing_; }
  void AddDrawnPoint(PointF world);
  // A tap on the GPS view's speed while recording: DIALOG_SPEEDLIMIT2, and the current fix as a
  // point with the chosen limit. False when not recording (the caller shows its own dialog).
  bool SpeedLimitPoint();
  // The points of a row's track (the simulation's "Load from Track"); false when none.
  bool TrackPoints(int row, std::vector<GPS_CURRENT>& points);

  // --- Operations for other areas ---

  // Saves a track into the store (the main track when none is given) and, with the return trip,
  // plays the main track back to its start (command 1286).
  void EndRecording(TRACK_PARAMS* track, bool returnTrip);
  // NormalizeTrack with the settings in force, the loop question asked as text 407.
  void Normalize(TRACK_PARAMS& track, bool removeLoops, bool use3D);

  Recorder& MainTrack() { return recorder_; }
  TrackStore& Store() { return store_; }
  TrackMapLayers& Layers() { return layers_; }
  const std::vector<PointF>& DrawnPoints() const { return drawn_; }
  bool JoinMode() const { return joinMode_; }
  const std::vector<TRACK_PARAMS>& JoinList() const { return joinList_; }

 private:
  // recording (tracks_recording.cpp)
  void StartCommand(int id);
  bool RecordOptionsCommand(const RecordOptions* preset);
  void StartRecording();
  void ZoomForRecording();
  void PauseResume();
  void BackupTick();
  void StartReturnTrip();
  bool SaveTrack(TRACK_PARAMS& track, bool named);
  void SyncSettings();
  // the tracks view (tracks_view.cpp)
  int SelectedRow() const;
  bool RecordingRuns() const;
  void FillList();
  void ShowInMap();
  void AddOverlay(int kind, int zoneType);
  void ChooseOverlayColour(bool pen);
  void ClearMap();
  void Associate(int id);
  // track operations (tracks_operations.cpp)
  void NormalizeCommand(bool removeLoops, bool use3D);
  void LengthCommand(bool use3D);
  void Duplicate();
  void Delete();
  void Rename();
  void AddCategory();
  void MoveToCategory();
  void JoinCommand(int id);
  void Split();
  void Run(bool reversed);
  void DrawingMode();
  void RefreshList();
  bool AskYesNo(unsigned textId);
  void Say(unsigned textId, unsigned flags = 0);
  const std::string& Text(unsigned id) const;
  NormalizeSettings NormalizeValues() const;

  Platform platform_;
  const TextTable& texts_;
  MainDocument& main_;
  SettingsValues& settings_;
  TracksWindow& window_;
  TracksLinks links_;
  Recorder recorder_;
  TrackStore store_;
  TrackMapLayers layers_;
  // join list and drawing mode
  bool joinMode_ = false;
  std::vector<TRACK_PARAMS> joinList_;
  bool drawing_ = false;
  std::vector<PointF> drawn_;
};

}  // namespace norvane
