#pragma once

#include <memory>
#include <optional>

#include "feature/waypoints_feature.h"
#include "feature/window_control.h"
#include "waypoints/waypoints.h"

namespace norvane {

// The main window as the waypoint area reaches it: the window's own control. UI thread.
class WaypointsWindowLink : public WaypointsWindow {
 public:
  explicit WaypointsWindowLink(WindowControl& window) : window_(window) {}
  int CurrentView() const override { return window_.CurrentView(); }
  int SendCommand(int id, intptr_t param = 0) override { return window_.SendCommand(id, param); }
  void RequestRepaint(bool immediate = false) override { window_.RequestRepaint(immediate); }

 private:
  WindowControl& window_;
};

// The waypoint area behind the window's seam: the Waypoints library object it owns. The track
// associations (1361 to 1364) sit in its command range and go on to the track area. UI thread.
class WaypointsArea : public WaypointsFeature {
 public:
  // `tracks` (may be null) takes the track associations 1361 to 1364; `navigation` (may be null)
  // the "Go" commands, when `links` has no navigation of its own. `links.map` and `links.online`
  // are replaced by links that SetMap and SetOnline fill (now or later: those areas may be made
  // after this one), starting with the ones given.
  WaypointsArea(const Platform& platform, const TextTable& texts, MainDocument& main, const SettingsValues& settings,
                WindowControl& window, WaypointsLinks links, Feature* tracks, Feature* navigation = nullptr);

  // UI thread, while wiring: the map view that "View in Map" centres, and the online area (the
  // live map, the pursuit targets). Null: none.
  void SetMap(WaypointMap* map) { map_.target = map; }
  void SetOnline(WaypointOnline* online) { online_.target = online; }

  Waypoints& Library() { return *waypoints_; }

  // Feature
  int OnCommand(int id, intptr_t param) override;
  void OnViewCommand(int command, int previousView) override { waypoints_->OnViewCommand(command); }
  bool ListGoUp(int viewId) override;
  void OnListActivated(int viewId, int row) override;
  // A waypoint with associations pops up their names; the chosen one opens.
  void OnListClicked(int viewId, int row, int x, int y) override;
  // The sightseeing marks.
  void OnFix(const FixEvent& fix) override { waypoints_->OnFix(fix.fix); }
  void Start() override { waypoints_->Start(); }
  void Shutdown() override { waypoints_->Shutdown(); }

  // WaypointsFeature. The waypoint's `param` points at a copy kept here until the next call: the
  // waypoint alarms take it as their starting waypoint.
  std::optional<PickedWaypoint> SelectedWaypoint() const override;

 private:
  // "Go" and "Go at distance..." as the navigation area's commands (it reads the selection itself).
  struct ForwardNavigation : WaypointNavigation {
    Feature* navigation = nullptr;
    void Go(int command, const WAYPOINT*) override {
      if (navigation) navigation->OnCommand(command, 0);
    }
  };

  struct ForwardMap : WaypointMap {
    WaypointMap* target = nullptr;
    void CentreOn(double x, double y, int zoomSteps) override {
      if (target) target->CentreOn(x, y, zoomSteps);
    }
  };
  // Without the online area there is no live map and there are no pursuit targets.
  struct ForwardOnline : WaypointOnline {
    WaypointOnline* target = nullptr;
    void ShowLiveMap(float x, float y) override {
      if (target) target->ShowLiveMap(x, y);
    }
    size_t PursuitTargetCount() const override { return target ? target->PursuitTargetCount() : 0; }
  };

  WaypointsWindowLink window_;
  ForwardNavigation navigation_;
  ForwardMap map_;
  ForwardOnline online_;
  std::unique_ptr<Waypoints> waypoints_;
  Feature* tracks_;
  mutable WAYPOINT picked_;
};

}  // namespace norvane
