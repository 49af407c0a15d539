#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "formats/formats.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "support/fake_window_control.h"
#include "support/temp_dir.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane::test {

// The main window as the three areas see it: one current view; view commands switch it and tell
// the track and waypoint areas, as the window does.
class FakeFormatsWindow : public FakeWindowControl, public TracksWindow, public WaypointsWindow {
 public:
  Tracks* tracks = nullptr;
  Waypoints* waypoints = nullptr;
  int CurrentView() const override { return view; }
  int SendCommand(int id, intptr_t param) override {
    FakeWindowControl::SendCommand(id, param);
    if (id >= 201 && id <= 299) {
      const int previous = view;
      view = id - 200;
      if (tracks) tracks->OnViewCommand(id, previous);
      if (waypoints) waypoints->OnViewCommand(id);
    }
    return 0;
  }
  void RequestRepaint(bool immediate) override { FakeWindowControl::RequestRepaint(immediate); }
};

// The track store (norvtrk.xml, or the folder "store") and the main document with `branch` as
// the children of `waypoints`, in a fresh program folder, with the formats area over both.
struct FormatsRig {
  explicit FormatsRig(const std::string& branch = {}, bool directory = false) {
    dir.Write("norv.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root><waypoints>" + branch + "</waypoints></root>\r\n");
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    main.document = std::make_unique<XMLDocument>(main.path);
    if (directory) {
      std::filesystem::create_directories(dir.File("store"));
      main.trackLocation = dir.File("store");
    } else {
      main.trackLocation = dir.File("norvtrk.xml");
    }
    tracks = std::make_unique<Tracks>(platform.Get(), texts, main, settings, window);
    WaypointsLinks links;
    links.tracks = tracks.get();
    links.currentFix = [] { return GPS_CURRENT{}; };
    links.simulating = [] { return false; };
    waypoints = std::make_unique<Waypoints>(platform.Get(), texts, main, settings, window, links);
    window.tracks = tracks.get();
    window.waypoints = waypoints.get();
    tracks->Start();
    waypoints->Start();
    formats = std::make_unique<Formats>(platform.Get(), texts, main, settings, window, *tracks, *waypoints);
  }

  // A track of the given positions saved into the store (through the track area's own save).
  void AddTrack(const std::string& name, const std::vector<std::pair<double, double>>& positions) {
    TRACK_PARAMS track;
    track.name = name;
    for (auto [x, y] : positions) {
      GPS_CURRENT p;
      p.x = x;
      p.y = y;
      p.z = 100;
      track.points.push_back(p);
    }
    tracks->EndRecording(&track, false);
  }
  // Shows the tracks list with the rows selected.
  void ShowTracks(std::vector<int> rows) {
    window.SendCommand(206, 0);
    platform.list.selected = std::move(rows);
  }
  void ShowWaypoints(std::vector<int> rows) {
    window.SendCommand(207, 0);
    platform.list.selected = std::move(rows);
  }
  // The list row whose name column reads `name` (-1 none).
  int Row(const std::string& name) const {
    for (size_t i = 0; i < platform.list.rows.size(); ++i)
      if (platform.list.rows[i].size() > 1 && platform.list.rows[i][1] == name) return int(i);
    return -1;
  }
  // Runs a command as the window does and lets its job (if any) end: the worker is waited for and
  // the steps it posted run on the test's thread, the UI thread here.
  int Run(int id) {
    const int result = formats->OnCommand(id, 0);
    Finish();
    return result;
  }
  // A command may run as several jobs (a step after one job starts the next), so this goes on
  // until no job is left.
  void Finish() {
    do formats->WaitForWork();
    while (platform.uiThread.RunPosted() > 0);
  }
  void ImportGpx(const std::string& path) {
    formats->ImportGpx(path);
    Finish();
  }
  void ImportPlacemarks(int command, const std::string& path) {
    formats->ImportPlacemarks(command, path);
    Finish();
  }
  void ImportTracksXml(const std::string& path) {
    formats->ImportTracksXml(path);
    Finish();
  }
  // The stored tracks' names (file mode), in document order.
  std::vector<std::string> TrackNames() const {
    std::vector<std::string> names;
    XMLDocument document(main.trackLocation);
    std::vector<XMLElement*> all;
    if (document.GetRoot()) document.GetRoot()->GetAllDescendants("? == \"t\"", all);
    for (XMLElement* t : all) names.push_back(t->FindAttribute("n") ? t->FindAttribute("n")->GetValue() : "");
    return names;
  }
  // The stored track elements (file mode), from disk.
  std::unique_ptr<XMLDocument> TrackDocument() const { return std::make_unique<XMLDocument>(main.trackLocation); }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : platform.ui.messages) texts.push_back(m.text);
    return texts;
  }

  TempDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  FakeFormatsWindow window;
  std::unique_ptr<Tracks> tracks;
  std::unique_ptr<Waypoints> waypoints;
  std::unique_ptr<Formats> formats;
};

// The standard output of a command line, or "" when it could not run.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace norvane::test
