#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "maps/custom_maps_view.h"
#include "maps/map_options_dialog.h"
#include "maps/map_painter.h"
#include "maps/map_view.h"
#include "maps/raster_maps.h"

namespace norvane {

class HttpFetch;
class ImageStore;
class ListControl;
class Shell;
class Ui;
class UiThread;
class XMLDocument;

inline constexpr int kMapsCalibrator = 347, kMapsOptions = 1901, kMaps3DOptions = 1921;
inline constexpr int kMapsViewCustomMaps = 10;

// What a map paint reads of the rest of the program, asked on the UI thread at each paint.
class MapLiveState {
 public:
  virtual ~MapLiveState() = default;
  virtual GPS_POSITION Position() const = 0;  // the current position
  virtual double Course() const { return 0; }
  virtual std::span<const GPS_POSITION> MainPath() const { return {}; }
  virtual int TrackState() const { return 0; }
  virtual int PlaybackIndex() const { return -1; }
  virtual std::optional<PointF> PlaybackTarget() const { return std::nullopt; }
};

// The ports and program parts the maps area works with; all outlive it.
struct MapsAreaParts {
  MapWindow& window;
  Ui& ui;
  Shell& shell;
  ListControl& list;
  ImageStore& images;
  HttpFetch& http;
  UiThread& uiThread;
  const ColourScheme& scheme;
  const DisplayFonts& fonts;
  const MapLiveState& live;
  const TrackMapLayers* layers = nullptr;
  const MapMarkerSource* markers = nullptr;  // the waypoint area fills it
  MapCompass* compass = nullptr;             // the views area fills it
  XMLDocument* document = nullptr;           // where the map options are stored
};

struct MapsAreaSettings {
  MapSettings map;
  RasterMapSettings raster;
  MapPaintSettings paint;
  bool mpc = false;                     // "Compass to map"
  bool smi = true;                      // "Show Icons" (edited and stored here)
  bool tid = true, wid = true;          // the 3D tracks' and waypoints' options (edited and stored here)
  std::string offlinemaps = ".\\maps";  // the maps folder setting as written (raster holds it resolved)
};

// The maps area as the main window meets it: the map commands, the Map, Path and Custom maps
// views, the steps per fix, the window's map geometry and the track area's map. UI thread only;
// the dynamic map's worker thread is the raster library's own.
class MapsArea {
 public:
  MapsArea(const MapsAreaParts& parts, const MapsAreaSettings& settings);

  // The map commands, the calibrator, the custom maps' commands and the map options; 0 for an id
  // that is not the area's, else the command's result.
  int OnCommand(int id, intptr_t param);
  bool OwnsCommand(int id) const;
  // Paints the Map or the Path view (or a map into a user-screen cell when a target is given),
  // or the Flight view's layers (viewId 19, over the whole canvas or the target).
  bool Paint(Canvas& canvas, int viewId, std::optional<Rect> target = std::nullopt);
  // A view command ran (204 the Map view, 210 the Custom maps list, 350 and 360 the 3D modes).
  void OnViewCommand(int command, int previousView);
  // A new fix passed the gates: the overlays count down and the view follows the position.
  void OnFix(double course, double x, double y);
  // A tap on the main window that opened no menu: the overlays show again for ten fixes.
  void OnWindowTap() { overlayCountdown_ = 10; }
  int OverlayCountdown() const { return overlayCountdown_; }
  // The window keeps the countdown (its taps and fixes): the area paints with the window's value.
  void SetOverlayCountdown(int countdown) { overlayCountdown_ = countdown; }
  // Start-up: the maps folder is scanned. Shutdown: the tiles still waiting are dropped and the
  // download in hand is waited for.
  void Start();
  void Shutdown();
  // Paints a calculator view (21 to 23): the map with `points` as its only list, drawn in the
  // map kind `kind`. The points are not tap targets: a tap on one shows its position like a tap
  // on the map.
  bool PaintCalculator(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind);

  MapView& View() { return view_; }
  MapGeometry& Geometry() { return view_; }
  TrackMap& ForTracks() { return trackMap_; }
  RasterMaps& Raster() { return raster_; }
  MapPainter& Painter() { return painter_; }

 private:
  // What every map paint reads of the view, its settings and the live sources.
  void FillPaint(MapPaint& p, int viewId);

  MapsAreaParts parts_;
  MapsAreaSettings settings_;
  MapView view_;
  MapViewTrackMap trackMap_;
  RasterMaps raster_;
  MapPainter painter_;
  CustomMapsView customMaps_;
  MapTapList taps_;
  int overlayCountdown_ = 5;
  std::string offlinemapsText_;  // the maps folder as the user wrote it, once the options were edited

  int MapOptionsCommand();
  int Map3DOptionsCommand();
  bool PaintFlight(Canvas& canvas, std::optional<Rect> target);
};

}  // namespace norvane
