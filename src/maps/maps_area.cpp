#include "maps/maps_area.h"

#include "maps/calibrator.h"
#include "settings/program_dir.h"

namespace norvane {

MapsArea::MapsArea(const MapsAreaParts& parts, const MapsAreaSettings& settings)
    : parts_(parts),
      settings_(settings),
      view_(parts.window, settings.map, parts.layers),
      trackMap_(view_),
      raster_(view_, parts.window, parts.images, parts.http, parts.uiThread, settings.raster),
      painter_(settings.paint),
      customMaps_(raster_, view_, parts.window, parts.list, parts.ui, parts.shell),
      offlinemapsText_(settings.offlinemaps) {
  view_.SetMarkerTaps(&taps_, parts.markers);
}

bool MapsArea::OwnsCommand(int id) const {
  return view_.OwnsCommand(id) || id == kMapsCalibrator || (id >= kCustomMapsView && id <= kCustomMapsLoad) ||
         id == kMapsOptions || id == kMaps3DOptions;
}

int MapsArea::OnCommand(int id, intptr_t param) {
  if (view_.OwnsCommand(id)) return view_.OnCommand(id, param);
  if (id >= kCustomMapsView && id <= kCustomMapsLoad) return customMaps_.OnCommand(id) ? 1 : 0;
  if (id == kMapsCalibrator) return RunCalibrator(parts_.ui, parts_.images, raster_.Settings().mapsDirectory) ? 1 : 0;
  if (id == kMapsOptions) return MapOptionsCommand();
  if (id == kMaps3DOptions) return Map3DOptionsCommand();
  return 0;
}

int MapsArea::MapOptionsCommand() {
  RasterMapSettings& r = raster_.Settings();
  MapSettings& m = view_.Settings();
  MapPaintSettings& paint = painter_.Settings();
  MapOptions options;
  options.offlinemaps = offlinemapsText_;
  options.lof = r.lof, options.lod = r.lod, options.sdm = r.sdm, options.fmv = r.fmv, options.mri = r.mri;
  options.mrg = r.mrg;
  options.dynamicKind = r.dynamicKind, options.tileUrl = r.tileUrl, options.serviceAddress = r.serviceAddress;
  options.mfp = m.mfp, options.mrp = m.mrp, options.mug = paint.mug, options.mcv = m.mcv, options.mpc = settings_.mpc;
  options.smi = settings_.smi, options.margin = m.margin;
  if (!EditMapOptions(parts_.ui, options)) return 0;
  if (parts_.document) StoreMapOptions(options, *parts_.document);
  offlinemapsText_ = options.offlinemaps;
  r.mapsDirectory = ResolveProgramPath(r.programDirectory, options.offlinemaps);
  r.lof = options.lof, r.lod = options.lod, r.sdm = options.sdm, r.fmv = options.fmv, r.mri = options.mri;
  r.mrg = options.mrg;
  r.dynamicKind = options.dynamicKind, r.tileUrl = options.tileUrl, r.serviceAddress = options.serviceAddress;
  m.lof = options.lof, m.mfp = options.mfp, m.mrp = options.mrp, m.mcv = options.mcv, m.margin = options.margin;
  paint.mrg = options.mrg, paint.mug = options.mug;
  settings_.mpc = options.mpc, settings_.smi = options.smi;
  raster_.ScanMapsDirectory();
  raster_.RefreshDynamicMap();
  parts_.window.RequestRepaint(true);
  return 1;
}

int MapsArea::Map3DOptionsCommand() {
  MapSettings& m = view_.Settings();
  Map3DOptions options;
  options.pwa = m.pwa, options.dzg = painter_.Settings().dzg, options.mzs = m.mzs;
  options.tid = settings_.tid, options.wid = settings_.wid, options.mr3p = m.mr3p;
  if (!EditMap3DOptions(parts_.ui, options)) return 0;
  if (parts_.document) StoreMap3DOptions(options, *parts_.document);
  m.pwa = options.pwa, m.mzs = options.mzs, m.mr3p = options.mr3p;
  painter_.Settings().dzg = options.dzg;
  settings_.tid = options.tid, settings_.wid = options.wid;
  view_.State().scaleZ = options.mzs;
  parts_.window.RequestRepaint(true);
  return 1;
}

bool MapsArea::Paint(Canvas& canvas, int viewId, std::optional<Rect> target) {
  if (viewId == kMapsViewFlight) return PaintFlight(canvas, target);
  if (viewId != kMapsViewMap && viewId != kMapsViewPath && !target) return false;
  taps_.clear();
  MapPaint p(canvas, parts_.scheme, parts_.fonts, view_.State());
  FillPaint(p, viewId);
  p.target = target;
  p.taps = &taps_;
  painter_.PaintMap(p);
  return true;
}

void MapsArea::FillPaint(MapPaint& p, int viewId) {
  const MapSettings& view = view_.Settings();
  p.viewId = viewId;
  p.margin = view.margin;
  p.mcv = view.mcv;
  p.mr3p = view.mr3p;
  p.pwa = view.pwa;
  p.mrp = view.mrp;
  p.overlayCountdown = overlayCountdown_;
  p.trackState = parts_.live.TrackState();
  p.playbackIndex = parts_.live.PlaybackIndex();
  p.playbackTarget = parts_.live.PlaybackTarget();
  p.position = parts_.live.Position();
  p.course = parts_.live.Course();
  p.mainPath = parts_.live.MainPath();
  p.layers = parts_.layers;
  p.markerSource = parts_.markers;
  p.raster = &raster_;
  p.compass = parts_.compass;
  p.mpc = settings_.mpc;
}

bool MapsArea::PaintFlight(Canvas& canvas, std::optional<Rect> target) {
  // The camera follows the box (as every 3D paint's does) in a copy: the map's own camera, and
  // its marker-only flag, stay as they are for the Map and Path views. Its first stage looks
  // straight down, as the Path view's does after its 3D reset: the Map view's tilt there would
  // make the ground north of the position look further away than the ground south of it, so
  // that the picture changed with the heading.
  MapViewState camera = view_.State();
  RescaleCameraToBox(camera);
  camera.rotX = 0;
  camera.markerOnlyUpdate = false;
  MapPaint p(canvas, parts_.scheme, parts_.fonts, camera);
  FillPaint(p, kMapsViewFlight);
  p.target = target;
  painter_.PaintFlight(p);
  return true;
}

void MapsArea::OnViewCommand(int command, int previousView) {
  view_.OnViewSelected(command, previousView);
  // "Cartesian 3D" and "Polar 3D" reach the window as view commands (it shows the Map view, or
  // keeps the Path view): the map takes its 3D mode here
  if (command == kMapCartesian3D || command == kMapPolar3D) view_.OnCommand(command, 0);
  if (command == kMapsViewCustomMaps + 200) customMaps_.Fill();
}

void MapsArea::OnFix(double course, double x, double y) {
  if (overlayCountdown_ > 0) --overlayCountdown_;
  view_.FollowPosition(course, x, y);
}

void MapsArea::Start() {
  raster_.ScanMapsDirectory();
}

void MapsArea::Shutdown() {
  raster_.EndDownloads();
}

bool MapsArea::PaintCalculator(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) {
  if (!IsMapsCalculatorView(viewId)) return false;
  taps_.clear();  // the waypoint markers' taps are not on this map
  MapPaint p(canvas, parts_.scheme, parts_.fonts, view_.State());
  FillPaint(p, viewId);
  p.viewPoints = points;
  p.viewPointsKind = kind;
  painter_.PaintMap(p);
  return true;
}

}  // namespace norvane
