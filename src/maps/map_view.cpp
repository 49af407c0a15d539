/*
 * Keeps the map's view state and changes it on commands, on new position fixes and on
 * motion-sensor readings, and answers the main window's geometry queries through the projection
 * functions. OnCommand dispatches to the zoom, move, rotate and camera helpers. Zooms, resets and
 * box moves end in Changed, which notifies the registered notices and then asks for a repaint.
 * Rotation, mode and camera changes ask the window for a repaint directly, without a notice.
 * MapButtonAt turns a tap into a command id for OnCommand, and OnMotion feeds sensor readings in
 * as the same commands with the small-step parameter.
 */
#include "maps/map_view.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "maps/map_painter.h"
#include "maps/map_transform.h"

namespace norvane {
namespace {

constexpr float kFullTurn = 6.2831855f;

int NormaliseOnce(int deg) {
  // One step only: 725 becomes 365 and -400 becomes -40, so only inputs from -360 to 719 end in
  // 0..359.
  if (deg >= 360) return deg - 360;
  if (deg < 0) return deg + 360;
  return deg;
}

bool WholeWorld(const MapViewState& s) {
  // The exact comparisons hold after ZoomOut's clamps, which assign these very values.
  return s.south == -90 && s.north == 90 && s.west == -180 && s.east == 180;
}

}  // namespace

MapView::MapView(MapWindow& window, const MapSettings& settings, const TrackMapLayers* layers)
    : window_(window), settings_(settings), layers_(layers) {
  // Reset3DView reads the settings and asks the window for the current view, so both must be
  // usable during construction.
  state_.scaleZ = settings_.mzs;
  Reset3DView();  // the camera is reset at start
}

void MapView::Changed(bool repaint, bool immediate) {
  // Without a repaint nothing happens, not even the notice.
  if (!repaint) return;
  if (notices_) notices_->OnViewChanged();
  window_.RequestRepaint(immediate);
}

void MapView::NormaliseRotation() {
  state_.rotationDeg = NormaliseOnce(state_.rotationDeg);
}

bool MapView::OwnsCommand(int id) const {
  // Cartesian2D, Polar2D and the line commands fall inside the kMapRotate..kMapLessLines range
  // (338 to 344).
  return (id >= kMapZoomIn && id <= kMapMoveLeft) || (id >= kMapRotate && id <= kMapLessLines) || id == kMapResetView ||
         id == kMapCartesian3D || id == kMapPolar3D || (id >= kMapZoomInKeepLat && id <= kMapZoomOutKeepLon) ||
         (id >= kMapCameraFirst && id <= kMapCameraLast);
}

int MapView::OnCommand(int id, intptr_t param) {
  MapViewState& s = state_;
  switch (id) {
    case kMapZoomIn:
      ZoomIn(false, false, false);
      return 1;
    case kMapZoomOut:
      ZoomOut(false, false, false);
      return 1;
    case kMapZoomInKeepLat:
      ZoomIn(false, true, false);
      return 1;
    case kMapZoomInKeepLon:
      ZoomIn(false, false, true);
      return 1;
    case kMapZoomOutKeepLat:
      ZoomOut(false, true, false);
      return 1;
    case kMapZoomOutKeepLon:
      ZoomOut(false, false, true);
      return 1;
    case kMapMoveUp:
    case kMapMoveRight:
    case kMapMoveDown:
    case kMapMoveLeft:
      return MoveView(id) ? 1 : 0;
    case kMapResetView:
      ResetView(false);
      return 1;
    case kMapRotate: {
      char current[16];
      std::snprintf(current, sizeof current, "%u", unsigned(s.rotationDeg));
      std::string text = current;
      if (!window_.AskText("Map Rotation", "Enter Rotation (deg):", text)) return 0;
      s.rotationDeg = std::atoi(text.c_str());  // a non-numeric entry reads as 0
      // The typed value is normalised once and repainted without a view-changed notice.
      NormaliseRotation();
      window_.RequestRepaint(false);
      return 1;
    }
    case kMapRotateRight:
    case kMapRotateLeft: {
      // The steps are integer fractions of the spoke step: at 30 degrees a button turns 15 and a
      // sensor reading turns 2.
      const int step = param == kMotionSensorParam ? s.spokeStepDeg / 12 : s.spokeStepDeg / 2;
      RotateView(id == kMapRotateRight ? step : -step);
      return 1;
    }
    case kMapCartesian2D:
    case kMapPolar2D:
      s.mode = id == kMapCartesian2D ? MapMode::Cartesian2D : MapMode::Polar2D;
      window_.RequestRepaint(false);
      return 1;
    case kMapMoreLines:
    case kMapLessLines: {
      if (s.mode != MapMode::Polar2D || s.spokeStepDeg <= 0) return 0;
      // The spoke count changes by six and the step is recomputed. Example: step 30 gives 12
      // spokes; More makes 18 spokes of 20 degrees, Less makes 6 of 60. Past 360 spokes the step
      // truncates to 0, and the check above then refuses both commands.
      const int n = 360 / s.spokeStepDeg;
      const int lines = id == kMapMoreLines ? n + 6 : n - 6;
      if (lines <= 0) return 0;  // fewer than six spokes: nothing changes
      s.spokeStepDeg = 360 / lines;
      window_.RequestRepaint(false);
      return 1;
    }
    case kMapCartesian3D:
    case kMapPolar3D: {
      const bool path = PathView();
      // The view is selected before the mode is written, so any mode change the selection makes is
      // overwritten below.
      if (!path) window_.SelectView(kMapSelectMapView);
      s.mode = MapMode::Cartesian3D;
      if (path) {
        // While fitting, the mode is still Cartesian3D, so the ZoomOut inside FitToTracks grows
        // the box rather than the polar range.
        Reset3DView();
        std::span<const GPS_POSITION> mainPath = window_.MainPath();
        if (id == kMapCartesian3D && !mainPath.empty()) FitToTracks(mainPath, false);
      }
      if (id == kMapPolar3D) s.mode = MapMode::Polar3D;
      window_.RequestRepaint(false);
      return 1;
    }
    default:
      break;
  }
  if (id >= kMapCameraFirst && id <= kMapCameraLast) {
    // Each pair of ids shares an axis: the even offset adds and the odd one subtracts. 11001/11002
    // move eyeZ, 11003/11004 eyeX and 11005/11006 eyeY; 11011 to 11016 turn rotX, rotY and rotZ. A
    // move is a tenth of halfSpan (4.5 for 45) and a turn is 0.1 radian.
    const float sign = (id - kMapCameraFirst) % 2 == 0 ? 1.0f : -1.0f;
    const float move = sign * 0.1f * s.halfSpan, turn = sign * 0.1f;
    switch ((id - kMapCameraFirst) / 2) {
      case 0:
        s.eyeZ += move;
        break;
      case 1:
        s.eyeX += move;
        break;
      case 2:
        s.eyeY += move;
        break;
      case 5:
        s.rotX += turn;
        break;
      case 6:
        s.rotY += turn;
        break;
      case 7:
        s.rotZ += turn;
        break;
      default:
        return 0;  // 11007 to 11010 change nothing
    }
    // Only the upper side wraps: an angle that reaches a full turn restarts at 0, while decreasing
    // angles keep going negative.
    for (float* angle : {&s.rotX, &s.rotY, &s.rotZ})
      if (*angle >= kFullTurn) *angle = 0;
    window_.RequestRepaint(true);
    return 1;
  }
  return 0;
}

void MapView::ZoomIn(bool noRepaint, bool keepLatitude, bool keepLongitude) {
  MapViewState& s = state_;
  if (s.mode == MapMode::Polar2D) {
    // Polar: the range halves (capped at 180) and the rings step down 4, 3, 2, 1, then back to 4;
    // at 180 the rings are always 4.
    s.polarRange /= 2;
    if (s.polarRange > 180) s.polarRange = 180;
    s.polarRings = s.polarRings == 1 ? 4 : s.polarRings - 1;
    if (s.polarRange >= 180) s.polarRings = 4;
  } else {
    if (!keepLatitude) {
      // A quarter of the span comes off each side, halving it: -90..90 becomes -45..45.
      const float c = float((s.north - s.south) / 2) / 2;
      s.north -= c;
      s.south += c;
    }
    if (!keepLongitude) {
      const float c = float((s.east - s.west) / 2) / 2;
      s.east -= c;
      s.west += c;
    }
    // Grid lines count down by two and restart at 12 once either count has reached 2.
    if (s.latLines == 2 || s.lonLines == 2) {
      s.latLines = s.lonLines = 12;
    } else {
      s.latLines -= 2;
      s.lonLines -= 2;
    }
  }
  if (s.zoomOutDepth > 0) --s.zoomOutDepth;
  Changed(!noRepaint);
}

void MapView::ZoomOut(bool noRepaint, bool keepLatitude, bool keepLongitude) {
  MapViewState& s = state_;
  if (s.mode == MapMode::Polar2D) {
    // Polar: the range doubles up to 180 and the rings cycle 1, 2, 3, 4, then 1; at 180 the rings
    // are 4.
    s.polarRange *= 2;
    if (s.polarRange > 180) s.polarRange = 180;
    s.polarRings = s.polarRings >= 4 ? 1 : s.polarRings + 1;
    if (s.polarRange == 180) s.polarRings = 4;
  } else {
    if (!keepLatitude) {
      // Half the span is added to each side, doubling it: -60..60 becomes -120..120, which is
      // clamped to -90..90. The clamps apply even when an axis is kept.
      const float c = float((s.north - s.south) / 2);
      s.south -= c;
      s.north += c;
    }
    if (s.south < -90) s.south = -90;
    if (s.north > 90) s.north = 90;
    if (!keepLongitude) {
      const float c = float((s.east - s.west) / 2);
      s.west -= c;
      s.east += c;
    }
    if (s.west < -180) s.west = -180;
    if (s.east > 180) s.east = 180;
    // Line counts rise by two and wrap from past 12 to 2; the whole world always gets 12.
    s.latLines += 2;
    s.lonLines += 2;
    if (s.latLines > 12 || s.lonLines > 12) s.latLines = s.lonLines = 2;
    if (WholeWorld(s)) s.latLines = s.lonLines = 12;
  }
  // The depth counts every zoom-out, polar ones included.
  ++s.zoomOutDepth;
  Changed(!noRepaint);
}

void MapView::ResetView(bool noRepaint) {
  MapViewState& s = state_;
  // The camera is reset before the box is widened, so halfSpan and the eye come from the box as it
  // was.
  if (Is3DMode(s.mode)) Reset3DView();
  s.south = -90;
  s.north = 90;
  s.west = -180;
  s.east = 180;
  s.polarRange = 180;
  s.polarPanX = s.polarPanY = 0;
  s.rotationDeg = 0;
  s.latLines = s.lonLines = 12;
  s.polarRings = 4;
  Changed(!noRepaint, true);
}

void MapView::Reset3DView() {
  MapViewState& s = state_;
  // The eye sits on the z axis, 3.2 half spans away: a whole-world box gives halfSpan 90 and eyeZ
  // -288. The Path view looks flat with rotX 0; other views tilt by -1.2.
  s.halfSpan = float(std::fabs(s.north - s.south) / 2);
  s.scaleX = 1.0f;
  s.scaleY = 2.0f;
  s.scaleZ = settings_.mzs == 0 ? 0.01f : settings_.mzs;
  s.eyeX = s.eyeY = 0;
  s.eyeZ = -3.2f * s.halfSpan;
  s.rotX = PathView() ? 0.0f : -1.2f;
  s.rotY = s.rotZ = 0;
}

bool MapView::MoveView(int command) {
  MapViewState& s = state_;
  if (s.mode == MapMode::Polar2D) {
    switch (command) {
      case kMapMoveUp:
        // The polar pan moves 5 at a time, with no bound.
        s.polarPanY -= 5;
        break;
      case kMapMoveDown:
        s.polarPanY += 5;
        break;
      case kMapMoveLeft:
        s.polarPanX -= 5;
        break;
      case kMapMoveRight:
        s.polarPanX += 5;
        break;
      default:
        return false;
    }
    if (s.polarRange > 180) s.polarRange = 180;
    window_.RequestRepaint(false);
    return true;
  }
  // The screen direction of the command (x right, y down), in steps of one grid interval.
  float dx = 0, dy = 0;
  switch (command) {
    case kMapMoveUp:
      dy = -1;
      break;
    case kMapMoveDown:
      dy = 1;
      break;
    case kMapMoveLeft:
      dx = -1;
      break;
    case kMapMoveRight:
      dx = 1;
      break;
    default:
      return false;
  }
  // Unrotated, a move is one grid interval in degrees; screen y points down while latitude grows
  // up, hence the minus.
  double dLon = dx * s.lonStep, dLat = -dy * s.latStep;
  if (s.rotationDeg != 0) {
    // The picture is turned by the rotation about the client centre. The step is taken in
    // screen pixels (one grid interval long), turned back by the rotation into the unturned
    // map's pixels, and scaled by the frame into degrees (x is longitude, y down is latitude).
    const Rect f = InsetFrame(window_.ClientArea(), PathView() ? 2 : settings_.margin);
    const double pxPerLon = f.Width() / (s.east - s.west), pxPerLat = f.Height() / (s.north - s.south);
    const double length = dx != 0 ? s.lonStep * pxPerLon : s.latStep * pxPerLat;
    const double a = DegToRad(float(s.rotationDeg));
    // The step is turned back by the rotation. Example: with rotationDeg 90 a right move gives ux
    // near 0 and uy of -length, so the box moves north by length/pxPerLat degrees.
    const double ux = (std::cos(a) * dx + std::sin(a) * dy) * length;
    const double uy = (-std::sin(a) * dx + std::cos(a) * dy) * length;
    dLon = ux / pxPerLon;
    dLat = -uy / pxPerLat;
    // A zero-size box makes the pixel ratios infinite, and the move is refused.
    if (!std::isfinite(dLon) || !std::isfinite(dLat)) return false;
  }
  // A move that would take any edge past the world is refused whole; nothing is clamped.
  if (s.north + dLat > 90 || s.south + dLat < -90 || s.east + dLon > 180 || s.west + dLon < -180) return false;
  s.south += dLat;
  s.north += dLat;
  s.west += dLon;
  s.east += dLon;
  Changed(true);
  return true;
}

void MapView::RotateView(int deltaDeg) {
  state_.rotationDeg += deltaDeg;
  NormaliseRotation();
  window_.RequestRepaint(false);
}

void MapView::CentreOn(double x, double y, int zoomSteps) {
  MapViewState& s = state_;
  if (zoomSteps != -1) {
    // A count of -1 keeps the zoom. Any other count restarts from the whole world and zooms in
    // that many times without repainting.
    ResetView(true);
    for (int i = 0; i < zoomSteps; ++i) ZoomIn(true, false, false);
  }
  const double cx = float((s.west + s.east) / 2), cy = float((s.south + s.north) / 2);
  // The box is shifted so its centre lands on (x, y); unlike MoveView, no world limit is checked.
  s.west += x - cx;
  s.east += x - cx;
  s.south += y - cy;
  s.north += y - cy;
  // On the Flight view the box moves without a notice or a repaint.
  if (window_.CurrentView() == kMapsViewFlight) return;
  if (notices_) notices_->OnViewChanged();
  // There is no repaint while the track plays back (state 3), but the notices still go out.
  if (window_.TrackState() != 3) window_.RequestRepaint(false);
  if (notices_) notices_->OnPointChosen(x, y);
}

void MapView::FitToPoints(std::span<const GPS_POSITION> points) {
  // Fewer than three points leave the box alone.
  if (points.size() < 3) return;
  MapViewState& s = state_;
  s.west = s.east = points[0].x;
  s.south = s.north = points[0].y;
  for (const GPS_POSITION& p : points) {
    s.west = std::min(s.west, p.x);
    s.east = std::max(s.east, p.x);
    s.south = std::min(s.south, p.y);
    s.north = std::max(s.north, p.y);
  }
  // ZoomOut then doubles the bounding box: points spanning longitude 10..20 give 5..25.
  ZoomOut(false, false, false);
}

void MapView::FitToTracks(std::span<const GPS_POSITION> track, bool withAdded) {
  if (track.empty() && !withAdded) return;
  // 300 and -300 lie outside any coordinate, so the first point sets every bound.
  double south = 300, west = 300, north = -300, east = -300;
  bool any = false;
  auto grow = [&](std::span<const GPS_POSITION> points) {
    for (const GPS_POSITION& p : points) {
      any = true;
      west = std::min(west, p.x);
      east = std::max(east, p.x);
      south = std::min(south, p.y);
      north = std::max(north, p.y);
    }
  };
  grow(track);
  if (withAdded && layers_)
    for (const POINTDRAWINGX& layer : layers_->overlays) grow(layer.points);
  // With no point at all the box would turn inside out; it stays as it is.
  if (!any) return;
  MapViewState& s = state_;
  s.south = south;
  s.west = west;
  s.north = north;
  s.east = east;
  s.rotationDeg = 0;
  if (notices_) notices_->OnViewChanged();
  // ZoomOut runs without a repaint, so its Changed sends no second notice; the notice above
  // already went out.
  ZoomOut(true, false, false);
  // The polar range follows the smaller span, and the polar pan is set to the box centre.
  s.polarRange = float(57.2957763671875 * std::min(s.east - s.west, s.north - s.south));
  s.polarPanX = float((s.west + s.east) / 2);
  s.polarPanY = float((s.south + s.north) / 2);
  window_.RequestRepaint(false);
}

void MapView::OnViewSelected(int command, int previousView) {
  if (command != kMapSelectMapView) return;
  if (Is3DMode(state_.mode)) state_.mode = MapMode::Cartesian2D;
  if (previousView == kMapsViewPath) Reset3DView();
  if (notices_) notices_->OnViewChanged();
}

void MapView::FollowPosition(double course, double x, double y) {
  MapViewState& s = state_;
  const int view = window_.CurrentView();
  // int truncates towards zero, so course 90.7 gives -90; the value is not normalised here.
  const int courseUp = int(-course);
  // Flight and Drive always turn course-up and centre on the position.
  if (view == kMapsViewFlight || view == kMapsViewDrive) {
    s.rotationDeg = courseUp;
    CentreOn(x, y, -1);
    return;
  }
  if (view != kMapsViewMap && view != kMapsViewPath) return;
  const bool path = view == kMapsViewPath;
  // While recording (state 1) with drp set, the rotation is left unchanged.
  if (!(settings_.drp && window_.TrackState() == 1)) {
    if (path && settings_.cpc) {
      s.rotationDeg = courseUp;
      CentreOn(x, y, -1);
      return;
    }
    // Otherwise the map turns course-up on the Path view, or with mrp set and lof not set.
    if ((settings_.mrp && !settings_.lof) || path) s.rotationDeg = courseUp;
  }
  // A position outside the box recentres the map only when mfp is set.
  if (!InsideBox(s, x, y)) {
    if (settings_.mfp) CentreOn(x, y, -1);
    return;
  }
  // Inside the box only the marker needs redrawing, unless the map turns with the course (mrp or
  // the Path view), which takes a full repaint.
  s.markerOnlyUpdate = true;
  if (settings_.mrp || path) {
    s.markerOnlyUpdate = false;
    window_.RequestRepaint(false);
    return;
  }
  if (notices_) notices_->OnPointChosen(x, y);
  window_.RequestRepaint(false);
}

void MapView::OnMotion(const float movement[3], const float rotation[3]) {
  if (window_.CurrentView() != kMapsViewMap) return;
  auto send = [&](float v, int negative, int positive) {
    // A zero reading sends nothing; the sign picks the command of the pair.
    if (v != 0) OnCommand(v < 0 ? negative : positive, kMotionSensorParam);
  };
  if (Is3DMode(state_.mode)) {
    // Movement along x, y and z drives eyeX, eyeY and eyeZ, and the rotation components drive
    // rotX, rotY and rotZ. In 2D only rotation about z turns the map.
    send(movement[0], 11003, 11004);
    send(movement[1], 11005, 11006);
    send(movement[2], 11001, 11002);
    send(rotation[0], 11011, 11012);
    send(rotation[1], 11013, 11014);
    send(rotation[2], 11015, 11016);
  } else {
    send(rotation[2], kMapRotateRight, kMapRotateLeft);
  }
}

std::optional<MapBox> MapView::Box() const {
  return MapBox{state_.south, state_.west, state_.north, state_.east, state_.rotationDeg};
}

void MapView::SetBox(const MapBox& box) {
  state_.south = box.south;
  state_.west = box.west;
  state_.north = box.north;
  state_.east = box.east;
  state_.rotationDeg = box.rotationDeg;
}

MapButtonHit MapView::ButtonAt(int x, int y) const {
  const Rect c = window_.ClientArea();
  // Taps are made relative to the client area before the zones are tested.
  return MapButtonAt(x - c.left, y - c.top, c.Width(), c.Height(), Is3D(), PathView());
}

std::optional<PointF> MapView::ScreenToWorld(int x, int y) const {
  return norvane::ScreenToWorld(state_, window_.ClientArea(), x, y);
}

std::optional<Point> MapView::WorldToScreen(double x, double y) const {
  ProjectContext c;
  // The outer rectangle and the client area are the same here. World points are projected at
  // altitude 0 as drawn-list points, and culled by the box when mcv is set.
  c.r = c.client = window_.ClientArea();
  const int margin = PathView() ? 2 : settings_.margin;
  c.f = state_.mode == MapMode::Polar2D ? PolarFrame(c.r, state_) : InsetFrame(c.r, margin);
  c.follow = PathView();
  c.mr3p = settings_.mr3p;
  return ProjectToScreen(state_, c, x, y, 0, ProjectKind::Layer, settings_.mcv);
}

std::optional<std::string> MapView::MarkerTextAt(int x, int y) const {
  if (!taps_ || !markerSource_) return std::nullopt;
  // Counting down with i-- > 0 reaches index 0 without wrapping; an empty list skips the loop.
  for (size_t i = taps_->size(); i-- > 0;)
    if ((*taps_)[i].Contains(x, y)) return markerSource_->MarkerText(i);
  return std::nullopt;
}

std::optional<TrackMapBox> MapViewTrackMap::Box() const {
  const MapViewState& s = view_.State();
  return TrackMapBox{s.south, s.west, s.north, s.east};
}

MapButtonHit MapButtonAt(int x, int y, int width, int height, bool mode3D, bool pathView) {
  // The zoom corners are tested first and win over the strips: 32 pixels wide, and 64 high on the
  // Path view or 32 otherwise. Bottom-left zooms in, bottom-right zooms out.
  const int cornerHeight = pathView ? 64 : 32;
  if (height - y < cornerHeight) {
    if (x < 32) return {MapButtonHit::Button, kMapZoomIn};
    if (width - x < 32) return {MapButtonHit::Button, kMapZoomOut};
  }
  // Rows of 17 pixels: everything above 33 is the first row.
  static constexpr int kRowEnds[] = {33, 50, 67, 84, 101, 118};
  // The left strip is 17 pixels wide, with rows ending at kRowEnds. Example: y 40 hits the second
  // row, kMapMoveRight. 3D adds two rows for 11001 and 11002.
  if (x < 17) {
    static constexpr int kLeft[] = {kMapMoveLeft, kMapMoveRight, kMapMoveUp, kMapMoveDown, 11001, 11002};
    const int rows = mode3D ? 6 : 4;
    for (int i = 0; i < rows; ++i)
      if (y < kRowEnds[i]) return {MapButtonHit::Button, kLeft[i]};
    // Below the buttons, down to 120 in 3D or 85 in 2D, the strip reports a hit without a command.
    if (y < (mode3D ? 120 : 85)) return {MapButtonHit::StripBelowButtons, 0};
    return {};
  }
  if (x > width - 17) {
    static constexpr int kRight2D[] = {kMapRotateRight, kMapRotateLeft};
    static constexpr int kRight3D[] = {11011, 11012, 11013, 11014, 11015, 11016};
    // The right strip holds two rotate rows in 2D or six camera-angle rows in 3D, with a
    // button-less strip below down to 120 or 68.
    const int rows = mode3D ? 6 : 2;
    for (int i = 0; i < rows; ++i)
      if (y < kRowEnds[i]) return {MapButtonHit::Button, mode3D ? kRight3D[i] : kRight2D[i]};
    if (y < (mode3D ? 120 : 68)) return {MapButtonHit::StripBelowButtons, 0};
  }
  return {};
}

}  // namespace norvane
