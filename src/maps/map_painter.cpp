/*
 * Paints the map views onto a Canvas. PaintMap draws the frame and grid chosen by the view mode,
 * then the icon and rotation overlay, the compass, every point layer through DrawLayers, the scale
 * texts and the raster credit; PaintFlight draws only zones and layers over the whole rectangle.
 * Both set client_ from the canvas size before anything reads it through Context. The members are
 * shared between calls: text_ is one reused text buffer, grid_ holds 3D segment pairs, and shown_,
 * cells_ and indices_ are scratch lists for one layer. The saved area under the position marker
 * lets a marker-only update restore the picture and redraw just the marker.
 */
#include "maps/map_painter.h"

#include <cmath>

#include "core/bearing.h"
#include "core/geodesy.h"
#include "maps/raster_maps.h"
#include "views/icons.h"
#include "views/status_icons.h"

namespace norvane {
namespace {

// A negative `by` shrinks the rectangle, as the polar rings use it.
Rect Widen(const Rect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// dmvl 1 gives miles, 2 nautical miles, and any other value kilometres.
const char* UnitName(int dmvl) {
  switch (dmvl) {
    case 1:
      return " mi";
    case 2:
      return " Nmi";
    default:
      return " Km";
  }
}

}  // namespace

MapPainter::MapPainter(const MapPaintSettings& settings) : settings_(settings), liveness_('\\') {}

ProjectContext MapPainter::Context(const MapPaint& p, const Rect& f, const Rect& r) const {
  ProjectContext c;
  c.r = r;
  c.f = f;
  c.client = client_;
  // Only the path view projects in follow mode.
  c.follow = p.viewId == kMapsViewPath;
  c.mr3p = p.mr3p;
  c.pwa = p.pwa;
  return c;
}

bool MapPainter::ImageShown(const MapPaint& p) const {
  // True only when a raster source exists and has an image chosen for this view.
  return p.raster && p.raster->ImageForView();
}

void MapPainter::FilledCircle(Canvas& c, const Rect& rect, Colour fill) {
  c.SetBrush(fill);
  c.Ellipse(rect);
}

void MapPainter::PaintMap(MapPaint& p) {
  Canvas& c = p.canvas;
  MapViewState& s = p.state;
  const Size size = c.GetSize();
  // Recomputed on every paint, so Context and the 3D frame use the current canvas size.
  client_ = {0, 0, size.width, size.height};
  const Rect r = p.target ? *p.target : client_;
  const bool path = p.viewId == kMapsViewPath;
  c.SetAntiAlias(settings_.uaa);
  // A new image is chosen only on full 2D repaints; marker-only updates and the 3D modes keep the
  // previous choice.
  if (p.raster && !s.markerOnlyUpdate && !Is3DMode(s.mode)) p.raster->ChooseViewImage();

  Rect f;
  switch (s.mode) {
    case MapMode::Cartesian2D:
      f = CartesianFrameAndGrid(p, r);
      break;
    case MapMode::Polar2D:
      f = PolarFrameAndGrid(p, r);
      break;
    case MapMode::Cartesian3D:
    case MapMode::Polar3D:
      // The 3D camera is moved to follow the box before the grid is projected with it.
      FollowBoxWithCamera(s);
      f = Frame3DAndGrid(p, r);
      break;
  }
  frame_ = f;

  c.SetFont(p.fonts.caption);
  // The height of a sample caption line is the line step for the texts along the frame's bottom.
  const int h = c.TextExtent("54°,").height;
  // Icons and the rotation text appear only while the overlay countdown is positive.
  if (p.overlayCountdown > 0) {
    const MapIconLayout icons = MapIcons(r, Is3DMode(s.mode), path);
    for (int i = 0; i < icons.count; ++i) {
      DrawIcon(c, icons.items[i].icon, icons.items[i].rect.left, icons.items[i].rect.top);
      if (icons.items[i].outlined) {
        c.SetHollowBrush();
        c.SetPen(p.scheme.Gray(), 1);
        c.Rectangle(icons.items[i].rect);
      }
    }
    text_.Clear();
    if (Is3DMode(s.mode)) {
      // In the path view the third angle is the view rotation in degrees; otherwise rotZ is turned
      // from radians to degrees, so π/2 shows as 90.
      const double third = path ? double(s.rotationDeg) : s.rotZ * 180 / kMapPi;
      text_.Add('(').Truncated(s.rotX * 180 / kMapPi).Add(',').Truncated(s.rotY * 180 / kMapPi).Add(',');
      text_.Truncated(third).Add(")°");
    } else {
      text_.Truncated(s.rotationDeg).Add("°");
    }
    c.SetTextColour(p.scheme.Info());
    c.DrawText(text_.Str(), {f.left, f.bottom - h, f.right, f.bottom}, kTextCenter | kTextSingleLine | kTextNoClip);
  }

  // The compass shows only when the map does not rotate with the position, outside the path view,
  // and not on marker-only updates.
  if (p.compass && p.mpc && !p.mrp && !s.markerOnlyUpdate && !path) {
    // A 100-pixel square centred on r's width and height, measured from the canvas origin.
    const int cx = r.Width() / 2, cy = r.Height() / 2;
    const Rect square{cx - 50, cy - 50, cx + 50, cy + 50};
    // In track state 3 with a playback target, the needle takes the bearing to that target plus
    // the view rotation in radians.
    if (p.trackState == 3 && p.playbackTarget) {
      const float bearing = RelativeBearing(CoursePoint{p.position.x, p.position.y, 0},
                                            CoursePoint{p.playbackTarget->x, p.playbackTarget->y, 0});
      p.compass->Draw(c, square, bearing + DegToRad(float(s.rotationDeg)), 2, p.scheme.Info(), p.scheme.OK());
    } else {
      p.compass->Draw(c, square, s.rotationDeg + p.course, 0, p.scheme.Gray(), p.scheme.Gray());
    }
  }

  DrawLayers(p, f, r);

  // The polar mode shows its range text instead of the scale texts.
  if (s.mode != MapMode::Polar2D && !s.markerOnlyUpdate && p.overlayCountdown > 0) ScaleTexts(p, f);
  // The credit is drawn only when painting the whole client outside the path view.
  if (p.raster && !path && !p.target) p.raster->DrawCredit(c, p.fonts.gridLabel, p.scheme.Info(), p.scheme.Bk());
  // The flag is cleared after each paint, so the next one is full unless the caller sets it again.
  s.markerOnlyUpdate = false;
}

// The layers, bottom to top: the views' own list (21 to 23) or the sightseeing or waypoint
// markers, the contacts, the added layers (zones as lines), the main path and the position.
void MapPainter::DrawLayers(MapPaint& p, const Rect& f, const Rect& r) {
  // Tap rectangles are recorded for the calculator views' list and the waypoints, never for
  // sightseeing points or contacts.
  const bool path = p.viewId == kMapsViewPath;
  if (IsMapsCalculatorView(p.viewId)) {
    MapLayerStyle style;
    style.points = p.viewPoints;
    style.kind = p.viewPointsKind;
    style.markers = p.viewPointsKind == kMapMarkers;
    DrawLayer(p, f, r, style, p.taps, false, false, nullptr);
  } else if (p.markerSource) {
    std::span<const GPS_POSITION> sights = p.markerSource->Sightseeing();
    MapLayerStyle style;
    style.markers = true;
    // Sightseeing points, when present, are drawn instead of the waypoints.
    if (!sights.empty()) {
      style.points = sights;
      style.labelMarkers = true;
      DrawLayer(p, f, r, style, nullptr, false, false, nullptr);
    } else if (p.markerSource->WaypointsShown()) {
      style.points = p.markerSource->Waypoints();
      DrawLayer(p, f, r, style, p.taps, false, false, nullptr);
    }
  }
  if (settings_.scw && p.markerSource) {
    MapLayerStyle style;
    style.points = p.markerSource->Contacts();
    style.markers = true;
    style.penColour = p.scheme.Err();
    style.fillColour = p.scheme.Info();
    DrawLayer(p, f, r, style, nullptr, false, false, nullptr);
  }
  if (p.layers) {
    for (const POINTDRAWINGX& layer : p.layers->overlays) {
      MapLayerStyle style;
      style.points = layer.points;
      // Zones among the overlays are drawn here as plain track lines; their filled shapes come
      // from DrawZones.
      style.kind = layer.kind == kMapZone ? kMapTrackLine : layer.kind;
      style.penColour = layer.penColour;
      DrawLayer(p, f, r, style, nullptr, false, false, nullptr);
    }
  }
  if (!p.mainPath.empty()) {
    MapLayerStyle style;
    style.points = p.mainPath;
    // The path view draws its main path as segments with a dot on each point; other views draw a
    // single line.
    style.kind = path ? kMapPathTrack : kMapTrackLine;
    DrawLayer(p, f, r, style, nullptr, false, false, nullptr);
  }
  {
    MapLayerStyle style;
    // The position goes last, so it lies on top and its saved area holds everything beneath it.
    style.points = std::span<const GPS_POSITION>(&p.position, 1);
    style.markers = true;
    style.penColour = p.scheme.Err();
    DrawLayer(p, f, r, style, nullptr, true, false, nullptr);
  }
}

void MapPainter::PaintFlight(MapPaint& p) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  client_ = {0, 0, size.width, size.height};
  const Rect r = p.target ? *p.target : client_;
  // Without a grid the frame is the whole rectangle; zones go first so the layers lie over them.
  frame_ = r;
  c.SetAntiAlias(settings_.uaa);
  DrawZones(p, r, r);
  DrawLayers(p, r, r);
}

void MapPainter::ScaleTexts(MapPaint& p, const Rect& f) {
  Canvas& c = p.canvas;
  const MapViewState& s = p.state;
  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.scheme.Info());
  const int h = c.TextExtent("54°,").height;
  const float midLat = float((s.south + s.north) / 2), midLon = float((s.west + s.east) / 2);
  // Across a box wider than half the world the two edges are closer the other way round (the
  // whole world's edges are one meridian): such a width is measured as two halves.
  const double across = s.east - s.west > 180
                            ? Distance2D(float(s.west), midLat, midLon, midLat, settings_.dmvl, settings_.dmvl) +
                                  Distance2D(midLon, midLat, float(s.east), midLat, settings_.dmvl, settings_.dmvl)
                            : Distance2D(float(s.east), midLat, float(s.west), midLat, settings_.dmvl, settings_.dmvl);
  const double down = Distance2D(midLon, float(s.south), midLon, float(s.north), settings_.dmvl, settings_.dmvl);
  // The width line goes one caption line above the bottom, where the rotation text sits, e.g. "<-
  // 12.345 Km ->".
  text_.Clear().Add("<- ").Fixed(across, 3).Add(UnitName(settings_.dmvl)).Add(" ->");
  c.DrawText(text_.Str(), {f.left, f.bottom - 2 * h, f.right, f.bottom - h},
             kTextCenter | kTextSingleLine | kTextNoClip);
  // The height is drawn as three left-aligned lines, ending above the rotation text.
  text_.Clear().Add("   -|-\r\n").Fixed(down, 3).Add(UnitName(settings_.dmvl)).Add("\r\n   -|-");
  c.DrawText(text_.Str(), {f.left, f.bottom - 4 * h, f.right, f.bottom - h}, kTextLeft | kTextNoClip);
}

void MapPainter::DrawZones(MapPaint& p, const Rect& f, const Rect& r) {
  if (!p.layers) return;
  for (const POINTDRAWINGX& layer : p.layers->overlays) {
    // Only zones are drawn here, and only these get a fill colour.
    if (layer.kind != kMapZone) continue;
    MapLayerStyle style;
    style.points = layer.points;
    style.kind = layer.kind;
    style.penColour = layer.penColour;
    style.fillColour = layer.fillColour;
    DrawLayer(p, f, r, style, nullptr, false, false, nullptr);
  }
}

// Draws whatever text_ holds, so the caller must fill text_ first. When the grid is rotated, the
// label is a 40×40 box centred on the rotated line start.
void MapPainter::GridLabel(MapPaint& p, double value, Rect rect, bool rotated, PointF rotatedStart) {
  Canvas& c = p.canvas;
  if (rotated) {
    const int x = int(rotatedStart.x), y = int(rotatedStart.y);
    rect = {x - 20, y - 20, x + 20, y + 20};
  }
  // The colour follows the sign: negative values use Err, positive values OK, and zero Info.
  c.SetTextColour(value < 0 ? p.scheme.Err() : value > 0 ? p.scheme.OK() : p.scheme.Info());
  c.DrawText(text_.Str(), rect, kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
}

Rect MapPainter::CartesianFrameAndGrid(MapPaint& p, const Rect& r) {
  Canvas& c = p.canvas;
  MapViewState& s = p.state;
  const bool path = p.viewId == kMapsViewPath;
  const bool image = ImageShown(p);
  // The path view keeps a 2-pixel margin; a target or a shown image uses none; otherwise the
  // configured margin applies.
  const int margin = path ? 2 : (p.target || image) ? 0 : p.margin;
  const Rect f = InsetFrame(r, margin);

  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.scheme.Info());
  text_.Clear().Add('[').Add(liveness_.Next()).Add(']');
  c.DrawText(text_.Str(), {r.left, r.top, r.right, r.top + 20}, kTextLeft | kTextSingleLine);
  c.SetPen(p.scheme.Gray(), 1);
  // A marker-only update redraws just the bracketed indicator and leaves the grid and image in
  // place.
  if (s.markerOnlyUpdate) return f;

  DrawZones(p, f, r);
  // Order: zones, then the map image, then the grid lines and labels.
  if (!path && p.raster && image) p.raster->DrawMapImage(c);
  c.SetPen(p.scheme.Gray(), 1);

  // Lines need mug, and are left out when mrg is set and an image is shown outside the path view.
  const bool lines = settings_.mug && (!settings_.mrg || !image || path);
  const bool labels = p.overlayCountdown > 0;
  const float angle = DegToRad(float(s.rotationDeg));
  const bool rotated = s.rotationDeg != 0;
  c.SetFont(p.fonts.gridLabel);
  const int th = c.TextExtent("54°,").height;

  // Stored in the state: north 60, south 50 and 5 lines give a step of 2 degrees.
  s.latStep = float((s.north - s.south) / s.latLines);
  for (int j = 0; j <= s.latLines; ++j) {
    const int y = f.top + f.Height() * j / s.latLines;
    const PointF a = RotateAboutCentre({float(f.left), float(y)}, r, angle);
    const PointF b = RotateAboutCentre({float(f.right), float(y)}, r, angle);
    if (lines) {
      c.SetPen(p.scheme.Gray(), 1);
      c.LineF(a.x, a.y, b.x, b.y);
    }
    // Only the first, last and middle lines are labelled: with 5 lines, j = 0, 5 and 2.
    if (!labels || !(j == 0 || j == s.latLines || j == s.latLines / 2)) continue;
    const double value = s.north - j * double(s.latStep);
    text_.Clear().Fixed(value, 4);
    const int w = c.TextExtent(text_.Str()).width;
    Rect rect{r.left, y - 10, w + 1, y + 10};
    // A label near the top moves below the first caption line; one near the bottom moves above the
    // last.
    if (rect.top < th) rect.top = th + 1, rect.bottom = 3 * th + 3;
    if (r.bottom < rect.bottom + th) rect.top = r.bottom - 2 * th - 2, rect.bottom = r.bottom - th - 1;
    GridLabel(p, value, rect, rotated, a);
  }
  s.lonStep = float((s.east - s.west) / s.lonLines);
  for (int k = 0; k <= s.lonLines; ++k) {
    const int x = f.left + f.Width() * k / s.lonLines;
    const PointF a = RotateAboutCentre({float(x), float(f.top)}, r, angle);
    const PointF b = RotateAboutCentre({float(x), float(f.bottom)}, r, angle);
    if (lines) {
      c.SetPen(p.scheme.Gray(), 1);
      c.LineF(a.x, a.y, b.x, b.y);
    }
    if (!labels || !(k == 0 || k == s.lonLines || k == s.lonLines / 2)) continue;
    const double value = s.west + k * double(s.lonStep);
    text_.Clear().Fixed(value, 4);
    const int w = c.TextExtent(text_.Str()).width;
    // Kept from starting left of the canvas.
    const int left = x - 10 < 0 ? 0 : x - 10;
    // The longitude labels sit above the frame, in a band 15 high when there is no top margin.
    Rect rect{left, r.top, left + w + 1, f.top == r.top ? r.top + 15 : f.top};
    GridLabel(p, value, rect, rotated, a);
  }
  c.SetPen(p.scheme.Gray(), 1);
  return f;
}

Rect MapPainter::PolarFrameAndGrid(MapPaint& p, const Rect& r) {
  Canvas& c = p.canvas;
  MapViewState& s = p.state;
  const bool path = p.viewId == kMapsViewPath;
  const Rect f = PolarFrame(r, s);
  if (s.markerOnlyUpdate) return f;
  const bool image = ImageShown(p);
  if (p.raster && image) p.raster->DrawMapImage(c);
  // The path view leaves the disc hollow; other views fill it with the background colour.
  if (path)
    c.SetHollowBrush();
  else
    c.SetBrush(p.scheme.Bk());
  c.SetPen(p.scheme.Info(), 1);
  c.Ellipse(f);
  // There is always at least one ring. A height of 200 with 4 rings gives a step of 25, so the
  // circles shrink by 0, 25, 50 and 75.
  const int rings = s.polarRings > 0 ? s.polarRings : 1;
  const int step = f.Height() / 2 / rings;
  for (int i = 0; i < rings; ++i) c.Ellipse(Widen(f, -i * step));

  const bool lines = settings_.mug && (!settings_.mrg || !image || path);
  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.scheme.Info());
  // Each spoke is a diameter, so 180/spoke lines cover all directions; the default of 30 gives 6
  // lines.
  const int spoke = s.spokeStepDeg > 0 ? s.spokeStepDeg : 30;
  const float cx = float(f.left + f.Width() / 2);
  for (int j = 0; j < 180 / spoke; ++j) {
    int a = j * spoke + s.rotationDeg;
    // Normalised into 0..359 so that negative rotations work: -30 becomes 330.
    a = ((a % 360) + 360) % 360;
    const PointF top = RotateAboutCentre({cx, float(f.top)}, f, DegToRad(float(a)));
    const PointF bottom = RotateAboutCentre({cx, float(f.bottom)}, f, DegToRad(float(a)));
    if (lines) c.LineF(top.x, top.y, bottom.x, bottom.y);
    if (p.overlayCountdown <= 0) continue;
    // The labels show the unrotated angle at each end: with a spoke step of 30 and j=1, "30" and
    // "210" follow the line wherever the rotation turns it.
    const int labelsAt[2] = {((a - s.rotationDeg) % 360 + 360) % 360, ((a - s.rotationDeg + 180) % 360 + 360) % 360};
    const PointF ends[2] = {top, bottom};
    for (int e = 0; e < 2; ++e) {
      text_.Clear().Unsigned(unsigned(labelsAt[e]));
      const int x = int(ends[e].x), y = int(ends[e].y);
      c.DrawText(text_.Str(), {x - 20, y - 10, x + 20, y + 10},
                 kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
    }
  }
  if (p.overlayCountdown > 0) {
    // The range and the pan are printed above the disc.
    text_.Clear().Add("r = {").Fixed(s.polarRange, 4).Add("},c = {").Fixed(s.polarPanX, 2).Add(',');
    text_.Fixed(s.polarPanY, 2).Add('}');
    c.DrawText(text_.Str(), {r.left, r.top, r.right, f.top + 10},
               kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
  }
  return f;
}

Rect MapPainter::Frame3DAndGrid(MapPaint& p, const Rect& r) {
  Canvas& c = p.canvas;
  MapViewState& s = p.state;
  // In 3D the frame is the whole client; grid_ is rebuilt as pairs of points relative to the box
  // centre.
  const Rect f = client_;
  grid_.clear();
  const float latSpan = float(s.north - s.south), lonSpan = float(s.east - s.west);
  if (s.mode == MapMode::Polar3D) {
    // With 12 lines by default, a latitude span of 24 gives a step of 2, used as the angle between
    // the polar grid's spokes.
    const float d = latSpan / float(s.lonLines > 0 ? s.lonLines : 12);
    // The grid's radius is the distance from the box centre to its corner.
    const POINTF3D corner{lonSpan / 2, -latSpan / 2, 0};
    auto turned = [&](float deg) {
      const float a = DegToRad(deg), cs = std::cos(a), sn = std::sin(a);
      return POINTF3D{corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs, 0};
    };
    // An angle step below one degree still advances by a whole degree.
    for (int a = 0; a < 360;) {
      // Each step adds a short chord from a to a+d and a diameter from a to a+180.
      grid_.push_back(turned(float(a)));
      grid_.push_back(turned(float(a) + d));
      grid_.push_back(turned(float(a)));
      grid_.push_back(turned(float(a) + 180));
      const int next = int(float(a) + d);
      a = next > a ? next : a + 1;
    }
    c.SetPen(p.scheme.Gray(), 1);
    DrawGridSegments(p, r);
  } else if (settings_.mug) {
    const int lonLines = s.lonLines > 0 ? s.lonLines : 12, latLines = s.latLines > 0 ? s.latLines : 12;
    const float top = latSpan / 2, left = -lonSpan / 2;
    for (int i = 0; i <= lonLines; ++i) {
      // lonLines+1 lines of constant y and latLines+1 lines of constant x, each spanning the box.
      const float y = top - latSpan * float(i) / float(lonLines);
      grid_.push_back({left, y, 0});
      grid_.push_back({-left, y, 0});
    }
    for (int k = 0; k <= latLines; ++k) {
      const float x = left + lonSpan * float(k) / float(latLines);
      grid_.push_back({x, top, 0});
      grid_.push_back({x, -top, 0});
    }
    // A wall on the west edge, 4*halfSpan/scaleZ high: upright posts, then horizontal lines at
    // fractions of that height.
    if (settings_.dzg && s.scaleZ != 0) {
      const float z = 4 * s.halfSpan / s.scaleZ;
      for (int i = 0; i <= lonLines; ++i) {
        const float y = top - latSpan * float(i) / float(lonLines);
        grid_.push_back({left, y, 0});
        grid_.push_back({left, y, z});
      }
      for (int k = 0; k <= latLines; ++k) {
        grid_.push_back({left, -top, z * float(k) / float(latLines)});
        grid_.push_back({left, top, z * float(k) / float(latLines)});
      }
    }
    // The steps are stored in the state for other readers.
    s.latStep = latSpan / float(latLines);
    s.lonStep = lonSpan / float(lonLines);
    c.SetPen(p.scheme.Gray(), 1);
    DrawGridSegments(p, r);
  }
  c.SetFont(p.fonts.gridLabel);
  c.SetTextColour(p.scheme.Info());
  const int th = c.TextExtent("54°,").height;
  // West and east are printed at the top, south and north at the left middle, with two decimals.
  text_.Clear().Fixed(s.west, 2).Add(',').Fixed(s.east, 2);
  c.DrawText(text_.Str(), {1, 1, f.right, 1 + th}, kTextCenter | kTextSingleLine | kTextNoClip);
  text_.Clear().Fixed(s.south, 2).Add(',').Fixed(s.north, 2);
  c.DrawText(text_.Str(), {0, f.bottom / 2 - th - 1, f.right, f.bottom / 2 + th + 1},
             kTextLeft | kTextVCenter | kTextSingleLine | kTextNoClip);
  // In 3D the zones are drawn over the grid, whereas the 2D frame draws them first.
  DrawZones(p, f, f);
  return f;
}

void MapPainter::DrawGridSegments(MapPaint& p, const Rect& r) {
  const MapViewState& s = p.state;
  ProjectContext context = Context(p, client_, r);
  context.pwa = true;  // the wall's heights are part of the grid
  const double cx = (s.west + s.east) / 2, cy = (s.south + s.north) / 2;
  // Points are taken two at a time; an odd last point is ignored.
  for (size_t i = 0; i + 1 < grid_.size(); i += 2) {
    const POINTF3D& a = grid_[i];
    const POINTF3D& b = grid_[i + 1];
    std::optional<Point> pa = ProjectToScreen(s, context, a.x + cx, a.y + cy, a.z, ProjectKind::Grid, false);
    std::optional<Point> pb = ProjectToScreen(s, context, b.x + cx, b.y + cy, b.z, ProjectKind::Grid, false);
    // A segment is skipped when either end does not project.
    if (pa && pb) p.canvas.Line(pa->x, pa->y, pb->x, pb->y);
  }
}

// Returns -1 only in position test mode when the marker would land where it was last drawn;
// otherwise 0. l is the main colour and second the alternate: penColour sets both, and fillColour
// then replaces l.
int MapPainter::DrawLayer(MapPaint& p, const Rect& f, const Rect& r, const MapLayerStyle& style, MapTapList* taps,
                          bool isPosition, bool testOnly, Rect* out) {
  Canvas& c = p.canvas;
  const ColourScheme& sc = p.scheme;
  Colour l = sc.OK(), second = sc.Info();
  if (style.kind == kMapZone || p.viewId == kMapsViewFlight) l = sc.Zone();
  if (style.penColour) {
    l = second = *style.penColour;
    if (style.fillColour) l = *style.fillColour;
  }
  const ProjectContext context = Context(p, f, r);
  const ProjectKind kind = p.viewId == kMapsViewFlight ? ProjectKind::Flight : ProjectKind::Layer;
  // With a tap list, each point adds exactly one entry (an empty rectangle when it does not
  // project), so entry i belongs to point i. Points outside the view are dropped then, as they are
  // under mcv.
  const bool recordTaps = taps && style.markers;
  const bool dropOutside = recordTaps || p.mcv;
  // Only line-like kinds drop repeated pixels; pairs keep every point, so they stay paired.
  const bool mergeSamePixel = style.kind == kMapTrackLine || style.kind == kMapTransportRoute || style.kind == kMapZone;
  shown_.clear();
  cells_.clear();
  indices_.clear();
  // A marker-only update first puts back the area saved under the previous position marker, but
  // only on the same canvas.
  if (p.state.markerOnlyUpdate && !testOnly && savedHandle_ > 0 && savedCanvas_ == &c) c.RestoreArea(savedHandle_);

  bool drewPosition = false;
  Rect positionRect;
  for (size_t i = 0; i < style.points.size(); ++i) {
    const GPS_POSITION& point = style.points[i];
    std::optional<Point> q = ProjectToScreen(p.state, context, point.x, point.y, point.z, kind, dropOutside);
    if (!q) {
      if (recordTaps) taps->push_back({});
      continue;
    }
    // An 8×8 marker centred on the point.
    const Rect m{q->x - 4, q->y - 4, q->x + 4, q->y + 4};
    // Test mode looks at the first projected point only and reports its rectangle without drawing.
    if (isPosition && testOnly) {
      if (out) *out = m;
      return m == savedMarker_ ? -1 : 0;
    }
    if (style.markers || (point.mark != 0 && style.kind == kMapTransportRoute)) {
      c.SetBrush(l);  // only markers fill (a line's points select no brush: a long track has many)
      if (isPosition) {
        const Rect around = Widen(m, 7);
        // The old saved area is released before the area under the new marker, widened by 7, is
        // saved and then drawn over.
        if (savedHandle_ > 0 && savedCanvas_ == &c) c.ReleaseArea(savedHandle_);
        savedHandle_ = c.SaveArea(around);
        savedCanvas_ = &c;
        savedMarker_ = m;
        c.Rectangle(m);
        drewPosition = true;
        positionRect = m;
        // A ring marks the position while tracking, except in the main map view.
        if (p.trackState != 0 && p.viewId != kMapsViewMap) {
          c.SetHollowBrush();
          c.SetPen(sc.Err(), 1);
          c.Ellipse(around);
        }
      } else if (style.labelMarkers) {
        FilledCircle(c, m, point.mark == 1 ? sc.Err() : l);
      } else {
        // mark 1 is filled with second; 2 is an Err ring around l; 3 an l ring around Err; other
        // values use the brush already set to l.
        switch (point.mark) {
          case 1:
            FilledCircle(c, m, second);
            break;
          case 2:
            FilledCircle(c, Widen(m, 3), sc.Err());
            FilledCircle(c, m, l);
            break;
          case 3:
            FilledCircle(c, Widen(m, 3), l);
            FilledCircle(c, m, sc.Err());
            break;
          default:
            c.Ellipse(m);
            break;
        }
      }
      if (taps) taps->push_back(m);
    }
    // A line or outline point on the pixel of the one before (in the same segment) adds nothing
    // to the picture; a long track has hundreds to a pixel.
    if (mergeSamePixel && !shown_.empty() && shown_.back() == *q && cells_.back() == point.cellId) continue;
    shown_.push_back(*q);
    cells_.push_back(point.cellId);
    indices_.push_back(int(i));
  }
  // Trailing points at or above-left of the canvas origin are removed.
  while (!shown_.empty() && shown_.back().x <= 0 && shown_.back().y <= 0) {
    shown_.pop_back();
    cells_.pop_back();
    indices_.pop_back();
  }
  if (shown_.empty()) return 0;

  // The line in pieces where the segment id changes, alternating L and S; each piece starts at
  // the last point of the one before, so that the line stays whole.
  auto pieces = [&](int width) {
    size_t start = 0;
    bool first = true;
    for (size_t i = 1; i <= shown_.size(); ++i) {
      if (i < shown_.size() && cells_[i] == cells_[i - 1]) continue;
      // Example: cells A,A,B,B,C draw points 0..1 with l, 1..3 with second, and 3..4 with l.
      const size_t from = start == 0 ? 0 : start - 1;
      c.SetPen(first ? l : second, width);
      if (i - from >= 2) c.Polyline(std::span<const Point>(shown_.data() + from, i - from));
      first = !first;
      start = i;
    }
  };
  switch (style.kind) {
    case kMapTrackLine:
    case kMapTransportRoute:
      // Without vci, and always for transport routes, the whole line is one polyline, dotted for
      // routes.
      if (!settings_.vci || style.kind == kMapTransportRoute) {
        c.SetPen(l, 1, style.kind == kMapTransportRoute ? PenStyle::Dot : PenStyle::Solid);
        if (shown_.size() >= 2) c.Polyline(shown_);
      } else {
        // With vci, the track alternates colours by segment at width mls.
        pieces(settings_.mls);
      }
      break;
    case kMapPairs:
    case kMapPairs3:
      c.SetPen(l, 1);
      // Points are joined two by two into separate lines; an odd last point is ignored.
      for (size_t i = 0; i + 1 < shown_.size(); i += 2)
        c.Line(shown_[i].x, shown_[i].y, shown_[i + 1].x, shown_[i + 1].y);
      break;
    case kMapZone:
      c.SetPen(second, 1);
      c.SetBrush(l);
      if (shown_.size() >= 3) c.Polygon(shown_);
      break;
    case kMapPathTrack: {
      // In 3D or flight, trailing points within 2 pixels of the one before are removed, and then
      // one more. For 50,50; 100,100; 101,100; 101,101, both trailing points go, then 100,100 too.
      if (Is3DMode(p.state.mode) || p.viewId == kMapsViewFlight) {
        auto close = [&](size_t i) {
          return std::abs(shown_[i].x - shown_[i - 1].x) <= 2 && std::abs(shown_[i].y - shown_[i - 1].y) <= 2;
        };
        bool dropped = false;
        while (shown_.size() >= 2 && close(shown_.size() - 1)) {
          shown_.pop_back();
          cells_.pop_back();
          indices_.pop_back();
          dropped = true;
        }
        if (dropped && !shown_.empty()) {
          shown_.pop_back();
          cells_.pop_back();
          indices_.pop_back();
        }
      }
      pieces(settings_.pls);
      // The position drawn earlier in this layer is drawn again over the path, in Err.
      if (drewPosition) {
        c.SetBrush(sc.Err());
        c.SetPen(sc.Err(), 1);
        c.Rectangle(positionRect);
        c.SetHollowBrush();
        c.Ellipse(Widen(positionRect, 7));
      }
      c.SetPen(sc.Err(), 1);
      // Each shown point gets a small dot; the playback point is filled with l instead of Err.
      for (size_t i = 0; i < shown_.size(); ++i) {
        FilledCircle(c, {shown_[i].x - 2, shown_[i].y - 2, shown_[i].x + 2, shown_[i].y + 2},
                     indices_[i] == p.playbackIndex ? l : sc.Err());
      }
      break;
    }
    default:
      break;
  }
  return 0;
}

}  // namespace norvane
