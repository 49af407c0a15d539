#pragma once

#include <memory>
#include <vector>

#include "feature/tracks_feature.h"
#include "feature/window_control.h"
#include "tracks/tracks.h"

namespace norvane {

// The main window as the track area (and the navigation) reach it: the window's own control.
// UI thread.
class TracksWindowLink : public TracksWindow {
 public:
  explicit TracksWindowLink(WindowControl& window) : window_(window) {}
  int CurrentView() const override { return window_.CurrentView(); }
  int SendCommand(int id, intptr_t param = 0) override { return window_.SendCommand(id, param); }
  void RequestRepaint(bool immediate = false) override { window_.RequestRepaint(immediate); }

 private:
  WindowControl& window_;
};

// The map view as the track area and the navigation reach it, set once the maps area exists
// (SetTarget); until then, or with none, there is no map: no box, and zooming and fitting do
// nothing. UI thread.
class TrackMapLink : public TrackMap {
 public:
  void SetTarget(TrackMap* map) { map_ = map; }
  std::optional<TrackMapBox> Box() const override { return map_ ? map_->Box() : std::nullopt; }
  void ZoomIn() override {
    if (map_) map_->ZoomIn();
  }
  void FitToTracks(std::span<const GPS_POSITION> path, bool withOverlays) override {
    if (map_) map_->FitToTracks(path, withOverlays);
  }

 private:
  TrackMap* map_ = nullptr;
};

// The track area behind the window's seam: every step goes to the Tracks library object it owns.
// Threads as the seam says: OnReaderFix on the GPS reader thread (the recording step, and through
// it the navigation step, each under the recorder's lock), everything else on the UI thread.
class TracksArea : public TracksFeature {
 public:
  // `links` are the track area's links to the other areas; its `map` and `associations` members
  // are replaced by links that SetMap and SetAssociations fill (now or later: the maps and the
  // waypoint areas are made after this one), starting with the ones given.
  TracksArea(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
             WindowControl& window, TracksLinks links);

  // UI thread, while wiring: the association operations of 1361 to 1364 (the waypoint area).
  void SetAssociations(TrackAssociations* associations) { associations_.target = associations; }
  // UI thread, while wiring: the map view (null: none).
  void SetMap(TrackMap* map) { map_.SetTarget(map); }

  Tracks& Library() { return *tracks_; }

  // Feature
  int OnCommand(int id, intptr_t param) override { return tracks_->OnCommand(id, param); }
  void OnViewCommand(int command, int previousView) override { tracks_->OnViewCommand(command, previousView); }
  bool ListGoUp(int viewId) override { return viewId == kViewTracks && tracks_->ListGoUp(); }
  void OnListActivated(int viewId, int row) override {
    if (viewId == kViewTracks) tracks_->OpenRow(row);
  }
  // A track with associations pops up their names; the chosen one opens.
  void OnListClicked(int viewId, int row, int x, int y) override {
    if (viewId == kViewTracks) tracks_->OnListClick(row, x, y);
  }
  void OnFix(const FixEvent& fix) override { tracks_->OnFix(fix.fix, fix.currentView); }
  // Reader thread.
  void OnReaderFix(const GPS_CURRENT& fix) override { tracks_->OnReaderFix(fix); }
  void OnTimer(int id) override { tracks_->OnTimer(id); }
  void Start() override { tracks_->Start(); }
  void OnClosing() override { tracks_->OnClosing(); }
  void Shutdown() override { tracks_->Shutdown(); }

  // TracksFeature
  TrackState State() const override { return tracks_->State(); }
  bool RecordsOnClick() const override { return tracks_->RecordsOnClick(); }
  void RequestClickPoint() override { tracks_->RequestClickPoint(); }
  bool IsDrawing() const override { return tracks_->IsDrawing(); }
  void AddDrawnPoint(PointF world) override { tracks_->AddDrawnPoint(world); }
  bool SpeedLimitPoint() override { return tracks_->SpeedLimitPoint(); }
  bool TrackPoints(int row, std::vector<GPS_CURRENT>& points) const override {
    return tracks_->TrackPoints(row, points);
  }

 private:
  // Hands the association operations to the waypoint area once it exists; nothing before.
  struct ForwardAssociations : TrackAssociations {
    TrackAssociations* target = nullptr;
    bool Apply(int operation, XMLElement& element) override { return target && target->Apply(operation, element); }
  };

  TracksWindowLink window_;
  TrackMapLink map_;
  ForwardAssociations associations_;
  std::unique_ptr<Tracks> tracks_;
};

}  // namespace norvane
