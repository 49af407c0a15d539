#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "feature/map_geometry.h"
#include "maps/map_view_state.h"
#include "tracks/track_layers.h"
#include "tracks/track_links.h"
#include "tracks/track_types.h"

namespace norvane {

class MapMarkerSource;

// Map commands of the view state.
inline constexpr int kMapZoomIn = 331, kMapZoomOut = 332;
inline constexpr int kMapMoveUp = 333, kMapMoveRight = 334, kMapMoveDown = 335, kMapMoveLeft = 336;
inline constexpr int kMapRotate = 338, kMapRotateRight = 339, kMapRotateLeft = 340;
inline constexpr int kMapCartesian2D = 341, kMapPolar2D = 342, kMapMoreLines = 343, kMapLessLines = 344;
inline constexpr int kMapResetView = 349, kMapCartesian3D = 350, kMapPolar3D = 360;
inline constexpr int kMapZoomInKeepLat = 351, kMapZoomInKeepLon = 352;
inline constexpr int kMapZoomOutKeepLat = 353, kMapZoomOutKeepLon = 354;
inline constexpr int kMapCameraFirst = 11001, kMapCameraLast = 11016;
inline constexpr int kMapSelectMapView = 204;
// The parameter of the commands the motion sensor sends: the small rotation step.
inline constexpr intptr_t kMotionSensorParam = intptr_t(0xDADADADA);

// What the map view asks of the main window. UI thread.
class MapWindow {
 public:
  virtual ~MapWindow() = default;
  virtual int CurrentView() const = 0;
  // The client area (the map's drawing area).
  virtual Rect ClientArea() const = 0;
  // A repaint; `immediate` clears the repaint throttle first.
  virtual void RequestRepaint(bool immediate) = 0;
  // The main track: 0 idle, 1 recording, 2 paused, 3 playing back.
  virtual int TrackState() const = 0;
  // Runs a view command of the window (the Map view, 204).
  virtual void SelectView(int command) = 0;
  // The number prompt; false on Cancel.
  virtual bool AskText(const std::string& title, const std::string& prompt, std::string& text) = 0;
  // The main path's points (for 350 on the Path view); valid during the call.
  virtual std::span<const GPS_POSITION> MainPath() const { return {}; }
};

// The raster map library's notices about the view. UI thread.
class MapViewNotices {
 public:
  virtual ~MapViewNotices() = default;
  // The view changed (zoom, move, reset, centre, fit): the dynamic map is refreshed for the box.
  virtual void OnViewChanged() {}
  // The position-based choice of the raster map for a point.
  virtual void OnPointChosen(double x, double y) {}
};

// The map view state and its commands, the following of the position and the map's buttons.
// It is the map geometry the main window queries; `MapViewTrackMap` is the map the track area
// fits. UI thread only.
class MapView : public MapGeometry {
 public:
  // `layers` are the track area's added layers (FitToTracks with overlays reads them), may be null.
  MapView(MapWindow& window, const MapSettings& settings, const TrackMapLayers* layers = nullptr);

  MapViewState& State() { return state_; }
  const MapViewState& State() const { return state_; }
  MapSettings& Settings() { return settings_; }
  // The raster map library registers here; without it the notices go nowhere.
  void SetNotices(MapViewNotices* notices) { notices_ = notices; }

  // Runs one of the map commands above; the result is non-zero when the view changed.
  int OnCommand(int id, intptr_t param);
  bool OwnsCommand(int id) const;

  void ZoomIn(bool noRepaint, bool keepLatitude, bool keepLongitude);
  void ZoomOut(bool noRepaint, bool keepLatitude, bool keepLongitude);
  void ResetView(bool noRepaint);
  void Reset3DView();
  // Direction: one of the move commands. False when the move was refused.
  bool MoveView(int command);
  void RotateView(int deltaDeg);
  void CentreOn(double x, double y, int zoomSteps);
  void FitToPoints(std::span<const GPS_POSITION> points);
  void FitToTracks(std::span<const GPS_POSITION> track, bool withAdded);
  // A view command arrived: 204 selects the Map view (a 3D mode returns to Cartesian2D; coming
  // from the Path view the camera is reset).
  void OnViewSelected(int command, int previousView);
  // A new fix: course in degrees and the position.
  void FollowPosition(double course, double x, double y);
  // The motion controller's reading: movement and rotation vectors.
  void OnMotion(const float movement[3], const float rotation[3]);

  // MapGeometry.
  std::optional<MapBox> Box() const override;
  void SetBox(const MapBox& box) override;
  bool Is3D() const override { return Is3DMode(state_.mode); }
  bool IsCartesian2D() const override { return state_.mode == MapMode::Cartesian2D; }
  MapButtonHit ButtonAt(int x, int y) const override;
  std::optional<PointF> ScreenToWorld(int x, int y) const override;
  std::optional<Point> WorldToScreen(double x, double y) const override;
  // The text of the waypoint marker under a client position, last drawn first.
  std::optional<std::string> MarkerTextAt(int x, int y) const override;
  // Where the marker rectangles of the last paint are and whose texts they show (may be null).
  void SetMarkerTaps(const std::vector<Rect>* taps, const MapMarkerSource* source) {
    taps_ = taps;
    markerSource_ = source;
  }

 private:
  void Changed(bool repaint, bool immediate = false);
  void NormaliseRotation();
  bool PathView() const { return window_.CurrentView() == kMapsViewPath; }

  MapWindow& window_;
  MapSettings settings_;
  const TrackMapLayers* layers_;
  MapViewNotices* notices_ = nullptr;
  MapViewState state_;
  const std::vector<Rect>* taps_ = nullptr;
  const MapMarkerSource* markerSource_ = nullptr;
};

// The map view as the track area sees it.
class MapViewTrackMap : public TrackMap {
 public:
  explicit MapViewTrackMap(MapView& view) : view_(view) {}
  std::optional<TrackMapBox> Box() const override;
  void ZoomIn() override { view_.ZoomIn(true, false, false); }
  void FitToTracks(std::span<const GPS_POSITION> path, bool withOverlays) override {
    view_.FitToTracks(path, withOverlays);
  }

 private:
  MapView& view_;
};

// The map's tap zones for a client size: the zoom corners, the left strip (moves, camera
// height) and the right strip (rotation, camera angles).
MapButtonHit MapButtonAt(int x, int y, int width, int height, bool mode3D, bool pathView);

}  // namespace norvane
