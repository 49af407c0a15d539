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
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane::test {

// A fresh, private program folder for one test, removed afterwards.
using WaypointDir = TempDir;

// The main window as the waypoint area sees it: view commands switch the view and tell the area,
// as the window does.
class FakeWaypointsWindow : public WaypointsWindow {
 public:
  Waypoints* waypoints = nullptr;
  int view = 1;
  std::vector<int> commands;
  int repaints = 0;
  int CurrentView() const override { return view; }
  int SendCommand(int id, intptr_t) override {
    commands.push_back(id);
    if (id >= 201 && id <= 299) {
      view = id - 200;
      if (waypoints) waypoints->OnViewCommand(id);
    }
    return 0;
  }
  void RequestRepaint(bool) override { ++repaints; }
};

class FakeNavigation : public WaypointNavigation {
 public:
  struct Call {
    int command;
    bool selected;
    WAYPOINT waypoint;
  };
  std::vector<Call> calls;
  void Go(int command, const WAYPOINT* selected) override {
    calls.push_back({command, selected != nullptr, selected ? *selected : WAYPOINT{}});
  }
};

class FakeWaypointMap : public WaypointMap {
 public:
  struct Centre {
    double x, y;
    int steps;
  };
  std::vector<Centre> centres;
  void CentreOn(double x, double y, int steps) override { centres.push_back({x, y, steps}); }
};

class FakeOnline : public WaypointOnline {
 public:
  size_t targets = 0;
  std::vector<std::pair<float, float>> liveMaps;
  void ShowLiveMap(float x, float y) override { liveMaps.emplace_back(x, y); }
  size_t PursuitTargetCount() const override { return targets; }
};

// The program pieces the waypoint area takes, on the fake platform, with norv.xml in a fresh
// program folder holding `branch` (the children of `waypoints`).
struct WaypointsRig {
  explicit WaypointsRig(const std::string& branch = {}, WaypointsLinks extra = {}) {
    dir.Write("norv.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root><waypoints>" + branch + "</waypoints></root>\r\n");
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    main.document = std::make_unique<XMLDocument>(main.path);
    WaypointsLinks links = std::move(extra);
    if (!links.navigation) links.navigation = &navigation;
    if (!links.map) links.map = &map;
    if (!links.online) links.online = &online;
    if (!links.currentFix) links.currentFix = [this] { return fix; };
    if (!links.simulating) links.simulating = [this] { return simulating; };
    waypoints = std::make_unique<Waypoints>(platform.Get(), texts, main, settings, window, std::move(links));
    window.waypoints = waypoints.get();
    waypoints->Start();
  }

  static GPS_CURRENT Fix(double x, double y, double course = 0) {
    GPS_CURRENT f;
    f.fixStatus = 1;
    f.x = x;
    f.y = y;
    f.course = course;
    return f;
  }
  // The names of the flat list, in order.
  std::vector<std::string> FlatNames() const {
    std::vector<std::string> names;
    for (const WAYPOINT& w : waypoints->List().Snapshot()) names.emplace_back(WaypointName(w));
    return names;
  }
  // Column `column` of every list row.
  std::vector<std::string> Column(size_t column) const {
    std::vector<std::string> cells;
    for (const auto& row : platform.list.rows) cells.push_back(column < row.size() ? row[column] : "");
    return cells;
  }
  // The list row whose name column reads `name`.
  int Row(const std::string& name) const {
    for (size_t i = 0; i < platform.list.rows.size(); ++i)
      if (platform.list.rows[i].size() > 1 && platform.list.rows[i][1] == name) return int(i);
    return -1;
  }
  void Show(bool space = false) { window.SendCommand(space ? 218 : 207, 0); }
  void Select(const std::string& name) { platform.list.selected = {Row(name)}; }
  // The `waypoints` branch of norv.xml as it is on disk now.
  std::unique_ptr<XMLDocument> Saved() const { return std::make_unique<XMLDocument>(main.path); }
  static XMLElement* Branch(const XMLDocument& d) { return d.GetRoot()->FindElement("waypoints"); }
  // The attribute names of an element, in order, joined by commas.
  static std::string AttributeNames(const XMLElement& e) {
    std::string names;
    for (const auto& a : e.GetAttributes()) names += (names.empty() ? "" : ",") + a->GetName();
    return names;
  }

  WaypointDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  FakeWaypointsWindow window;
  FakeNavigation navigation;
  FakeWaypointMap map;
  FakeOnline online;
  GPS_CURRENT fix;
  bool simulating = false;
  std::unique_ptr<Waypoints> waypoints;
};

}  // namespace norvane::test
