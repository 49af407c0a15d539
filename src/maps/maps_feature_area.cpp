/*
 * Adapts MapsArea to the main window's MapsFeature interface and forwards commands, paints, fixes
 * and geometry questions to the MapsArea it owns. It builds the area's settings from the run's
 * values. It hands the area a window wrapper and a marker wrapper with an on/off switch. Before
 * each paint it copies the run's anti-aliasing and the window's overlay countdown into the area,
 * so the area paints with the window's values.
 */
#include "maps/maps_feature_area.h"

#include "gps/gps_types.h"
#include "settings/program_dir.h"
#include "settings/settings_values.h"

namespace norvane {

namespace {
constexpr int kCmdWaypointToggle = 348;
}

MapsAreaSettings MapsAreaSettingsOf(const SettingsValues& s, const std::string& programDirectory,
                                    const XMLDocument* document) {
  MapsAreaSettings m;
  m.map = MapSettingsOf(s);
  m.raster = RasterMapSettingsOf(s, programDirectory);
  // The dynamic map's own keys are read only when a document is given; otherwise the raster
  // settings keep their defaults for them.
  if (document) ReadDynamicMapSettings(*document, m.raster);
  m.paint.mug = s.mapGrid;
  m.paint.mrg = s.gridOffWithMap;
  m.paint.vci = s.viewCell;
  m.paint.mls = s.mapLineWidth;
  m.paint.pls = s.pathLineWidth;
  m.paint.uaa = s.antiAlias;
  m.paint.scw = s.contactWaypoints;
  m.paint.dzg = s.zGrid;
  m.paint.dmvl = s.longDistanceUnit;
  m.mpc = s.compassOnMap;
  m.smi = s.showIcons;
  m.tid = s.tracks3D, m.wid = s.waypoints3D;
  m.offlinemaps = s.mapsFolder;
  return m;
}

void MapsAreaFeature::Window::RequestRepaint(bool immediate) {
  // An immediate repaint first clears the window's repaint throttle, so that the throttle does not
  // hold it back.
  if (immediate) window_.ClearRepaintThrottle();
  window_.RequestRepaint(immediate);
}

MapsAreaFeature::MapsAreaFeature(const MapsFeatureParts& parts, const MapsAreaSettings& settings)
    : settings_(parts.settings), windowControl_(parts.window), window_(parts.window, parts.ui, parts.live) {
  // The area gets the wrapper rather than the waypoint area's source, so command 348 can hide
  // waypoints without changing that source.
  markers_.inner = parts.markers;
  MapsAreaParts area{window_,    parts.ui,       parts.shell,  parts.list,  parts.images,
                     parts.http, parts.uiThread, parts.scheme, parts.fonts, parts.live};
  area.layers = parts.layers;
  area.markers = &markers_;
  area.compass = parts.compass;
  area.document = parts.document;
  area_ = std::make_unique<MapsArea>(area, settings);
}

MapsAreaFeature::~MapsAreaFeature() = default;

void MapsAreaFeature::SyncFromRun() {
  area_->Painter().Settings().uaa = settings_.antiAlias;
  area_->SetOverlayCountdown(windowControl_.FixWork().overlayCountdown);
}

int MapsAreaFeature::OnCommand(int id, intptr_t param) {
  if (id == kCmdWaypointToggle) {
    markers_.waypointsOn = !markers_.waypointsOn;
    window_.RequestRepaint(true);
    return 1;
  }
  return area_->OnCommand(id, param);
}

bool MapsAreaFeature::Paint(Canvas& canvas, int viewId) {
  // Each full paint records the canvas size as the client area that the map view and raster maps
  // measure against.
  window_.SetClientSize(canvas.GetSize());
  SyncFromRun();
  // The window paints every view into a back buffer it has just filled with the background, so
  // a repaint of the marker alone would lose the map: the whole map is drawn each time.
  area_->View().State().markerOnlyUpdate = false;
  return area_->Paint(canvas, viewId);
}

bool MapsAreaFeature::PaintMapPart(Canvas& canvas, int viewId, const Rect& area) {
  SyncFromRun();
  // the Flight view draws through a copy of the map's state and leaves it as it is
  if (viewId != kMapsViewFlight) area_->View().State().markerOnlyUpdate = false;
  return area_->Paint(canvas, viewId, area);
}

void MapsAreaFeature::OnViewCommand(int command, int previousView) {
  area_->OnViewCommand(command, previousView);
}

void MapsAreaFeature::OnFixPassed(const FixEvent& fix) {
  area_->OnFix(fix.fix.course, fix.fix.x, fix.fix.y);
  // The window keeps its own countdown, so its value overwrites the one the area just counted
  // down.
  area_->SetOverlayCountdown(windowControl_.FixWork().overlayCountdown);
}

bool MapsAreaFeature::PaintCalculator(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) {
  window_.SetClientSize(canvas.GetSize());
  SyncFromRun();
  area_->View().State().markerOnlyUpdate = false;
  return area_->PaintCalculator(canvas, viewId, points, kind);
}

void MapsAreaFeature::DragEnded() {
  // A drag moved the box, so the dynamic map is asked for again for the new box.
  area_->Raster().RefreshDynamicMap();
  window_.RequestRepaint(false);
}

}  // namespace norvane
