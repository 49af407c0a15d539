#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "tracks/tracks.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane::test {

// A fresh, private program folder for one test, removed afterwards.
using TrackDir = TempDir;

// The main window as the track area sees it: the view commands switch the view (206 fills the
// tracks list through the area, as the window does), 1286 comes back to the area.
class FakeTracksWindow : public TracksWindow {
 public:
  Tracks* tracks = nullptr;
  int view = 1;
  std::vector<int> commands;
  int repaints = 0;

  int CurrentView() const override { return view; }
  int SendCommand(int id, intptr_t param) override {
    commands.push_back(id);
    if (id >= 201 && id <= 299) {
      const int previous = view;
      view = id - 200;
      if (tracks) tracks->OnViewCommand(id, previous);
    } else if (tracks && IsTrackCommand(id)) {
      tracks->OnCommand(id, param);
    }
    return 0;
  }
  void RequestRepaint(bool) override { ++repaints; }
};

// A map whose box halves on every zoom-in.
class FakeTrackMap : public TrackMap {
 public:
  std::optional<TrackMapBox> box = TrackMapBox{};
  int zoomIns = 0;
  struct Fit {
    std::vector<GPS_POSITION> path;
    bool withOverlays;
  };
  std::vector<Fit> fits;

  std::optional<TrackMapBox> Box() const override { return box; }
  void ZoomIn() override {
    ++zoomIns;
    if (!box) return;
    const double cy = (box->south + box->north) / 2, cx = (box->west + box->east) / 2;
    const double hy = (box->north - box->south) / 4, hx = (box->east - box->west) / 4;
    box = TrackMapBox{cy - hy, cx - hx, cy + hy, cx + hx};
  }
  void FitToTracks(std::span<const GPS_POSITION> path, bool withOverlays) override {
    fits.push_back({{path.begin(), path.end()}, withOverlays});
  }
};

// Playback that records what it was asked and plays nothing.
class FakePlayback : public TrackPlayback {
 public:
  bool confirm = true;
  int confirmations = 0;
  int runs = 0;
  std::vector<GPS_CURRENT> navigated;
  bool ConfirmPlayOptions() override {
    ++confirmations;
    return confirm;
  }
  void StartRun() override { ++runs; }
  void NavigateFix(TRACK_PARAMS&, const GPS_CURRENT& fix) override { navigated.push_back(fix); }
};

// The waypoints' association operations: each attaches one voice note.
class FakeAssociations : public TrackAssociations {
 public:
  std::vector<int> operations;
  bool Apply(int operation, XMLElement& element) override {
    operations.push_back(operation);
    XMLElement* entry = element.FindElement("ass", true)->AddElement("< a/>");
    entry->AddAttribute("n", "Voice");
    entry->AddAttribute("f", "/notes/voice.wav");
    return true;
  }
};

// The program pieces the track area takes, on the fake platform, with the track store in a
// file (norvtrk.xml) or in a folder ("store") of a fresh program folder.
struct TracksRig {
  explicit TracksRig(bool directory = false, TracksLinks extra = {}) {
    main.document = std::make_unique<XMLDocument>();
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    if (directory) {
      std::filesystem::create_directories(dir.File("store"));
      main.trackLocation = dir.File("store");
    } else {
      main.trackLocation = dir.File("norvtrk.xml");
    }
    TracksLinks links = std::move(extra);
    if (!links.map) links.map = &map;
    if (!links.playback) links.playback = &playback;
    if (!links.associations) links.associations = &associations;
    tracks = std::make_unique<Tracks>(platform.Get(), texts, main, settings, window, std::move(links));
    window.tracks = tracks.get();
    tracks->Start();
  }

  // A valid fix.
  static GPS_CURRENT Fix(double x, double y, double course = 0, double speedKmh = 20, double z = 0) {
    GPS_CURRENT f;
    f.fixStatus = 1;
    f.x = x;
    f.y = y;
    f.z = z;
    f.course = course;
    f.speedKmh = speedKmh;
    f.speedKnots = speedKmh / 1.852;
    return f;
  }

  // Starts a recording through "Start Recording..." with the dialog confirmed as it stands.
  void StartRecording() {
    platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
    tracks->OnCommand(kCmdStartRecording);
  }
  // Records one point per position: every fix turns by 90 degrees, so each one passes the filter.
  void RecordPoints(const std::vector<std::pair<double, double>>& positions) {
    double course = 0;
    for (auto [x, y] : positions) {
      tracks->OnReaderFix(Fix(x, y, course));
      course = course == 0 ? 90 : 0;
    }
  }
  // A recording of these positions, ended and saved.
  void SaveRecording(const std::vector<std::pair<double, double>>& positions) {
    StartRecording();
    RecordPoints(positions);
    tracks->OnCommand(kCmdEndRecording);
  }
  // Opens the tracks view and selects the rows.
  void ShowTracks(std::vector<int> rows = {}) {
    window.SendCommand(kCmdViewTracks, 0);
    platform.list.selected = std::move(rows);
  }
  std::vector<std::string> ListNames() const {
    std::vector<std::string> names;
    for (const auto& row : platform.list.rows) names.push_back(row.size() > 1 ? row[1] : "");
    return names;
  }
  // The stored track of a row as the store loads it.
  TRACK_PARAMS Stored(int row) {
    TRACK_PARAMS track;
    tracks->Store().LoadTrack(row, track, false);
    return track;
  }
  // The track document from disk (file mode).
  std::unique_ptr<XMLDocument> Document() const { return std::make_unique<XMLDocument>(main.trackLocation); }

  TrackDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  FakeTracksWindow window;
  FakeTrackMap map;
  FakePlayback playback;
  FakeAssociations associations;
  std::unique_ptr<Tracks> tracks;
};

// The storage modes as a test parameter.
enum class Storage { File, Directory };
inline std::string StorageName(const testing::TestParamInfo<Storage>& info) {
  return info.param == Storage::File ? "File" : "Directory";
}

}  // namespace norvane::test
