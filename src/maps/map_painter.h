#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "maps/map_transform.h"
#include "maps/map_view_state.h"
#include "platform/canvas.h"
#include "tracks/track_layers.h"
#include "tracks/track_types.h"
#include "views/colour_scheme.h"
#include "views/display_fonts.h"
#include "views/liveness_mark.h"
#include "views/text_buffer.h"

namespace norvane {

class RasterMaps;

// The map's point kinds.
enum MapKind : int {
  kMapMarkers = 0,
  kMapTrackLine = 1,
  kMapPairs = 2,
  kMapPairs3 = 3,
  kMapPathTrack = 4,
  kMapZone = 5,
  kMapTransportRoute = 6,
};

// How one list of points is drawn (made on the stack for each list).
struct MapLayerStyle {
  std::span<const GPS_POSITION> points;
  int kind = kMapMarkers;
  std::optional<Colour> penColour;   // none: the scheme
  std::optional<Colour> fillColour;  // none: the pen colour when given, else the scheme
  bool markers = false;              // a marker at every point, recorded in the tap list
  bool labelMarkers = false;         // the sightseeing list's markers
};

// A point of the 3D grid: box-relative longitude, latitude and height; taken in pairs as segments.
struct POINTF3D {
  float x = 0, y = 0, z = 0;
};

// The tap rectangles of the drawn waypoint markers, one per point in list order (an empty
// rectangle for a point that was not drawn).
using MapTapList = std::vector<Rect>;

// The marker lists the waypoint area fills: the waypoint or sightseeing list and the contacts.
// UI thread; the spans are valid during the paint.
class MapMarkerSource {
 public:
  virtual ~MapMarkerSource() = default;
  // The sightseeing list while the sightseeing mode is on and the list is not empty (drawn with
  // label markers); else nothing.
  virtual std::span<const GPS_POSITION> Sightseeing() const { return {}; }
  // The waypoint list ("Waypoint Toggle" on: drawn with markers and tap rectangles).
  virtual bool WaypointsShown() const { return true; }
  virtual std::span<const GPS_POSITION> Waypoints() const { return {}; }
  // The contacts that have a position ("show contact waypoints" on).
  virtual std::span<const GPS_POSITION> Contacts() const { return {}; }
  // The information text of the waypoint at an index of Waypoints() (a tap on its marker).
  virtual std::optional<std::string> MarkerText(size_t index) const { return std::nullopt; }
};

// The compass painter the map draws on itself ("Compass to map"): into a square, turned by an
// angle, in a mode with two colours. The views area fills it. UI thread.
class MapCompass {
 public:
  virtual ~MapCompass() = default;
  // `radians` when `mode` is 2 (the bearing to a playback target), else degrees.
  virtual void Draw(Canvas& canvas, const Rect& square, double angle, int mode, Colour first, Colour second) = 0;
};

// The settings the map painter reads (cfg\norv).
struct MapPaintSettings {
  bool mug = true;   // "Use Grid"
  bool mrg = true;   // "Remove when map": no grid lines over an image
  bool vci = true;   // segment colouring of the track line
  int mls = 2;       // "Map Line Size"
  int pls = 5;       // "Path Line Size"
  bool uaa = true;   // anti-aliasing
  bool scw = true;   // contacts on the map
  bool dzg = false;  // the 3D wall
  int dmvl = 0;      // long-distance unit: 0 km, 1 mi, 2 Nmi
};

// What one map paint draws from. Made on the UI thread for each paint.
struct MapPaint {
  MapPaint(Canvas& canvas, const ColourScheme& scheme, const DisplayFonts& fonts, MapViewState& state)
      : canvas(canvas), scheme(scheme), fonts(fonts), state(state) {}

  Canvas& canvas;
  const ColourScheme& scheme;
  const DisplayFonts& fonts;
  MapViewState& state;
  int viewId = kMapsViewMap;
  std::optional<Rect> target;  // a user-screen cell; none: the client area
  int margin = 20;             // the Map view's margin setting
  bool mcv = false, mr3p = true, pwa = false;
  int overlayCountdown = 5;
  int trackState = 0;  // the main track: 0 idle, 1 recording, 2 paused, 3 playing back
  int playbackIndex = -1;
  GPS_POSITION position;                     // the current position
  std::span<const GPS_POSITION> mainPath;    // the main path
  std::span<const GPS_POSITION> viewPoints;  // views 21 to 23: the only list drawn
  int viewPointsKind = kMapMarkers;
  const TrackMapLayers* layers = nullptr;  // the added layers
  const MapMarkerSource* markerSource = nullptr;
  RasterMaps* raster = nullptr;  // the image behind the map
  MapTapList* taps = nullptr;    // the waypoint markers' tap rectangles
  // The compass on the map: drawn only with "Compass to map" on and "Map Rotates Position" off.
  MapCompass* compass = nullptr;
  bool mpc = false, mrp = true;
  double course = 0;                     // the fix's course, degrees
  std::optional<PointF> playbackTarget;  // the current target point while a track plays back
};

// Paints the map of the current mode: frame and grid, image, zones, markers, layers, main path,
// position and overlay texts. It keeps the position marker's save-under and its liveness mark
// between paints; its scratch lists grow to the largest list once, so a repaint allocates
// nothing per point. UI thread only.
class MapPainter {
 public:
  explicit MapPainter(const MapPaintSettings& settings = {});
  MapPaintSettings& Settings() { return settings_; }

  void PaintMap(MapPaint& paint);
  // The Flight view's part (`paint.viewId` 19): the filled zones and the layers of the map
  // (markers, contacts, added layers, the main path, the position) through the following camera,
  // each point inside the client area or left out, lines in the zone colour; no frame, grid,
  // image or overlay texts. `paint.state` is the camera it draws through and is not changed
  // (the maps area hands it a copy of the shared state that follows the box); `paint.taps`
  // should be null, the Flight view has no marker taps.
  void PaintFlight(MapPaint& paint);
  // One list in one style into frame F and outer rectangle R. In test mode (isPosition and
  // testOnly) `out` receives the marker rectangle and the result is -1 when it equals the saved
  // one; else 0.
  int DrawLayer(MapPaint& paint, const Rect& f, const Rect& r, const MapLayerStyle& style, MapTapList* taps,
                bool isPosition, bool testOnly, Rect* out);

  // The frames the painter last used (for the tests and the image test).
  const Rect& Frame() const { return frame_; }

 private:
  Rect CartesianFrameAndGrid(MapPaint& p, const Rect& r);
  Rect PolarFrameAndGrid(MapPaint& p, const Rect& r);
  Rect Frame3DAndGrid(MapPaint& p, const Rect& r);
  void DrawLayers(MapPaint& p, const Rect& f, const Rect& r);
  void DrawZones(MapPaint& p, const Rect& f, const Rect& r);
  void DrawGridSegments(MapPaint& p, const Rect& r);
  void GridLabel(MapPaint& p, double value, Rect rect, bool rotated, PointF rotatedStart);
  void ScaleTexts(MapPaint& p, const Rect& f);
  ProjectContext Context(const MapPaint& p, const Rect& f, const Rect& r) const;
  bool ImageShown(const MapPaint& p) const;
  void FilledCircle(Canvas& c, const Rect& rect, Colour fill);

  MapPaintSettings settings_;
  LivenessMark liveness_;
  TextBuffer text_;
  std::vector<Point> shown_;     // the shown points of one list
  std::vector<uint32_t> cells_;  // their segment ids
  std::vector<int> indices_;     // their indices in the list
  std::vector<POINTF3D> grid_;   // the 3D grid's segment ends
  Rect savedMarker_;
  int savedHandle_ = 0;
  const Canvas* savedCanvas_ = nullptr;  // handles belong to the canvas that saved them
  Rect frame_;
  Rect client_;
};

}  // namespace norvane
