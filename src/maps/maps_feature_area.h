#pragma once

#include <memory>
#include <optional>
#include <string>

#include "feature/maps_feature.h"
#include "feature/window_control.h"
#include "maps/maps_area.h"
#include "views/colour_scheme.h"
#include "views/display_fonts.h"

namespace norvane {

struct SettingsValues;

// The ports and program parts the maps area is installed with; all outlive it.
struct MapsFeatureParts {
  WindowControl& window;
  Ui& ui;
  Shell& shell;
  ListControl& list;
  ImageStore& images;
  HttpFetch& http;
  UiThread& uiThread;
  const MapLiveState& live;
  const SettingsValues& settings;  // the settings of the run (anti-aliasing changes)
  const ColourScheme& scheme;      // the program's colour scheme in force
  const DisplayFonts& fonts;       // the program's display fonts
  XMLDocument* document = nullptr;
  const MapMarkerSource* markers = nullptr;  // the waypoint markers; none until the waypoint area is linked
  const TrackMapLayers* layers = nullptr;    // the track area's added layers; none until linked
  MapCompass* compass = nullptr;             // the compass painter; none until the views area is linked
};

// The maps area's settings as the run read them, with the maps folder resolved against the
// program directory, and the dynamic map's own settings from the main document (when given).
MapsAreaSettings MapsAreaSettingsOf(const SettingsValues& settings, const std::string& programDirectory,
                                    const XMLDocument* document = nullptr);

// The maps area as the main window meets it (MapsFeature): the map commands, the Map, Path and
// Custom maps views, following the position, the map geometry the window asks, and the end of a
// drag. It forwards to MapsArea, which does the work.
//
// UI thread only, like every member of the area; the dynamic map's downloads run on the raster
// library's own worker threads and come back through UiThread::Post.
class MapsAreaFeature : public MapsFeature {
 public:
  MapsAreaFeature(const MapsFeatureParts& parts, const MapsAreaSettings& settings);
  ~MapsAreaFeature() override;

  MapsArea& Area() { return *area_; }

  // Feature
  int OnCommand(int id, intptr_t param) override;
  bool Paint(Canvas& canvas, int viewId) override;
  bool PaintMapPart(Canvas& canvas, int viewId, const Rect& area) override;
  void OnViewCommand(int command, int previousView) override;
  void OnFixPassed(const FixEvent& fix) override;
  // A calculator view's map (21 to 23) with its points (MapsArea::PaintCalculator), over the
  // whole canvas. UI thread, during the tools area's paint.
  bool PaintCalculator(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) override;
  void Start() override { area_->Start(); }
  void Shutdown() override { area_->Shutdown(); }

  // MapGeometry
  std::optional<MapBox> Box() const override { return area_->Geometry().Box(); }
  void SetBox(const MapBox& box) override { area_->Geometry().SetBox(box); }
  void DragEnded() override;
  bool Is3D() const override { return area_->Geometry().Is3D(); }
  bool IsCartesian2D() const override { return area_->Geometry().IsCartesian2D(); }
  MapButtonHit ButtonAt(int x, int y) const override { return area_->Geometry().ButtonAt(x, y); }
  std::optional<std::string> MarkerTextAt(int x, int y) const override { return area_->Geometry().MarkerTextAt(x, y); }
  std::optional<PointF> ScreenToWorld(int x, int y) const override { return area_->Geometry().ScreenToWorld(x, y); }
  std::optional<Point> WorldToScreen(double x, double y) const override {
    return area_->Geometry().WorldToScreen(x, y);
  }

 private:
  // The main window as the map view sees it. The client area is the size of the last paint's
  // back buffer (the window's client area; 480 x 640 until the first paint).
  class Window : public MapWindow {
   public:
    Window(WindowControl& window, Ui& ui, const MapLiveState& live) : window_(window), ui_(ui), live_(live) {}
    int CurrentView() const override { return window_.CurrentView(); }
    Rect ClientArea() const override { return client_; }
    void RequestRepaint(bool immediate) override;
    int TrackState() const override { return live_.TrackState(); }
    void SelectView(int command) override { window_.SendCommand(command); }
    bool AskText(const std::string& title, const std::string& prompt, std::string& text) override {
      return ui_.AskText(title, prompt, text);
    }
    std::span<const GPS_POSITION> MainPath() const override { return live_.MainPath(); }
    void SetClientSize(Size size) { client_ = {0, 0, size.width, size.height}; }

   private:
    WindowControl& window_;
    Ui& ui_;
    const MapLiveState& live_;
    Rect client_{0, 0, 480, 640};
  };

  // The waypoint markers behind "Waypoint Toggle" (348, on at start).
  class ToggledMarkers : public MapMarkerSource {
   public:
    const MapMarkerSource* inner = nullptr;
    bool waypointsOn = true;
    std::span<const GPS_POSITION> Sightseeing() const override {
      return inner ? inner->Sightseeing() : std::span<const GPS_POSITION>{};
    }
    bool WaypointsShown() const override { return waypointsOn && inner && inner->WaypointsShown(); }
    std::span<const GPS_POSITION> Waypoints() const override {
      return inner ? inner->Waypoints() : std::span<const GPS_POSITION>{};
    }
    std::span<const GPS_POSITION> Contacts() const override {
      return inner ? inner->Contacts() : std::span<const GPS_POSITION>{};
    }
    std::optional<std::string> MarkerText(size_t index) const override {
      return inner ? inner->MarkerText(index) : std::nullopt;
    }
  };

  void SyncFromRun();

  const SettingsValues& settings_;
  WindowControl& windowControl_;
  Window window_;
  ToggledMarkers markers_;
  std::unique_ptr<MapsArea> area_;
};

}  // namespace norvane
