/*
 * Turns longitude/latitude points into client pixels for the four map modes, and client pixels
 * back into the 2D box. The 2D modes use direct formulas: a linear box-to-frame map, or an angle
 * and radius about the centre. The 3D modes go through a Projector3D built for each point from the
 * view state, and the Path and Flight views chain two Projector3D stages. ProjectToScreen adds box
 * culling and the acceptance window on top of ProjectPoint. A projection that is non-finite or
 * beyond int comes back empty rather than clamped, and the camera helpers at the end keep the eye
 * in units of the box's half latitude span.
 */
#include "maps/map_transform.h"

#include <cmath>
#include <limits>

namespace norvane {
namespace {

// Truncation towards zero, or nothing for a value that is not a number or beyond int.
std::optional<int> Truncate(double v) {
  // Values equal to either bound are refused as well, so the int cast below never meets an
  // out-of-range value.
  if (!std::isfinite(v) || v >= double(std::numeric_limits<int>::max()) || v <= double(std::numeric_limits<int>::min()))
    return std::nullopt;
  return int(v);
}

// Gives nothing unless both coordinates truncate.
std::optional<Point> Truncate(double x, double y) {
  std::optional<int> px = Truncate(x), py = Truncate(y);
  if (!px || !py) return std::nullopt;
  return Point{*px, *py};
}

// Altitude counts only when pwa is set; anything under 0.001, negatives included, flattens onto
// the ground plane.
float AltitudeOf(double z, bool pwa) {
  if (!pwa || z < 0.001) return 0;
  return float(z);
}

}  // namespace

PointF RotateAboutCentre(PointF point, const Rect& rect, float angle) {
  if (angle == 0) return point;
  // With c = cos(angle) and s = -sin(angle), the result is x' = cx + cos·dx - sin·dy and y' = cy +
  // cos·dy + sin·dx. At an angle of π/2 a point 10 pixels right of the centre ends up 10 pixels
  // below it.
  const float b = 2 * kMapPi - angle;
  const float c = std::cos(b), s = std::sin(b);
  // The centre uses integer halves: a rect from 0 to 101 has its centre at 50.
  const int cx = (rect.right - rect.left) / 2 + rect.left;
  const int cy = (rect.bottom - rect.top) / 2 + rect.top;
  const float u = point.y - float(cy), v = point.x - float(cx);
  return {float(cx) + s * u + c * v, float(cy) + c * u - s * v};
}

// Longitude maps linearly across the frame width and latitude up the frame height, then y is
// flipped against r.bottom. Example: r = f = (0,0,200,100) and a box of 0..10 both ways; the point
// (5, 2.5) gives px 100, py0 25, py 75, so the result is (100, 75). A box of zero width or height
// divides by zero, and Truncate then returns nothing.
std::optional<Point> ProjectCartesian2D(const MapViewState& s, double x, double y, const Rect& r, const Rect& f) {
  std::optional<int> px = Truncate(f.left + f.Width() * (x - s.west) / (s.east - s.west));
  std::optional<int> py0 = Truncate(f.top + f.Height() * (y - s.south) / (s.north - s.south));
  if (!px || !py0) return std::nullopt;
  int py = r.bottom - *py0;
  if (s.rotationDeg != 0) {
    // The rotation works with r.top added to y, so it turns about r's own centre; r.top is taken
    // off afterwards and added back once on return.
    const PointF turned = RotateAboutCentre({float(*px), float(py + r.top)}, r, DegToRad(float(s.rotationDeg)));
    std::optional<Point> t = Truncate(turned.x, turned.y - r.top);
    if (!t) return std::nullopt;
    px = t->x;
    py = t->y;
  }
  return Point{*px, py + r.top};
}

std::optional<Point> ProjectPolar2D(const MapViewState& s, double x, double y, const Rect& r, const Rect& f) {
  // The angle a is brought into 0..2π by quadrant; the origin and the points on the negative y
  // axis both get 3π/2.
  const double radius = std::sqrt(x * x + y * y);
  double a;
  if (x > 0) {
    a = std::atan(y / x);
    if (y < 0) a += 2 * kMapPi;
  } else if (x < 0) {
    a = std::atan(y / x) + kMapPi;
  } else {
    a = y > 0 ? kMapPi / 2 : 3 * kMapPi / 2;
  }
  // Whole degrees, truncated, plus the map rotation. The single correction gives 0..359 only while
  // the sum stays within -360..719.
  int d = int(a * 180 / kMapPi) + s.rotationDeg;
  if (d >= 360)
    d -= 360;
  else if (d < 0)
    d += 360;
  const float angle = DegToRad(float(d));
  // The square root of the square is the absolute polarRange, so half the frame width in pixels
  // stands for that many degrees. Example: radius 50, half width 200 and range 90 give rho 111. A
  // range of 0 leaves a non-finite value, and nothing is returned.
  std::optional<int> rho = Truncate(radius * (f.Width() / 2) / std::sqrt(double(s.polarRange) * s.polarRange));
  if (!rho) return std::nullopt;
  // A point rho below the centre is turned by the angle, then reflected against r's edges.
  // Example: r = (0,0,400,400), rho 100 and d 0 give (200, 100), straight above the centre, before
  // the polar pan is added.
  const PointF turned = RotateAboutCentre({float(r.Width() / 2), float(r.Height() / 2 + *rho)}, r, angle);
  const float px = float(r.right) - turned.x;
  const float py = float(r.bottom) - turned.y + float(r.top);
  return Truncate(px + s.polarPanX, py + s.polarPanY);
}

Projector3D Projector3D::FromState(const MapViewState& s, float width, float height) {
  Projector3D p;
  p.eyeX = s.eyeX;
  p.eyeY = s.eyeY;
  p.eyeZ = s.eyeZ;
  p.rotX = s.rotX;
  p.rotY = s.rotY;
  p.rotZ = s.rotZ;
  // The offsets move the box centre to the origin: a box from longitude 10 to 20 gives ox -15, so
  // longitude 15 becomes x 0 before scaling.
  p.ox = float(-(s.west + s.east) / 2);
  p.oy = float(-(s.south + s.north) / 2);
  p.oz = 0;
  p.scaleX = s.scaleX;
  p.scaleY = s.scaleY;
  p.scaleZ = s.scaleZ;
  p.width = width;
  p.height = height;
  return p;
}

bool Projector3D::Project(float x, float y, float z) {
  // The point is translated, scaled, rotated by the matrix built from rotX, rotY and rotZ (row
  // vector times m), then shifted by the eye.
  const float px = (x + ox) * scaleX, py = (y + oy) * scaleY, pz = (z + oz) * scaleZ;
  const float cg = std::cos(rotX), sg = std::sin(rotX);
  const float ch = std::cos(rotY), sh = std::sin(rotY);
  const float cl = std::cos(rotZ), sl = std::sin(rotZ);
  const float m[3][3] = {
      {cl * ch, sl * ch, -sh},
      {cl * sh * sg - sl * cg, sl * sh * sg + cl * cg, ch * sg},
      {cl * sh * cg + sl * sg, sl * sh * cg - cl * sg, ch * cg},
  };
  const float vx = px * m[0][0] + py * m[1][0] + pz * m[2][0] + eyeX;
  const float vy = px * m[0][1] + py * m[1][1] + pz * m[2][1] + eyeY;
  const float vz = px * m[0][2] + py * m[1][2] + pz * m[2][2] + eyeZ;
  // depth is kept even when false is returned, because the callers test it for in-front.
  depth = vz;
  if (vz == 0) return false;
  const float w = width;  // x1 - x0 of the viewport (0, 0, W, H)
  // Perspective divide by vz, with x mirrored about the centre. Example: W 400, H 300 and V (10,
  // 5, -100) give k -4, sx 240 and sy 130.
  const float k = w / vz;
  sx = float(width - (float(int(w) / 2) + vx * k) + screenOffsetX);
  sy = float(float(int(height) / 2) + vy * k + screenOffsetY);
  return std::isfinite(sx) && std::isfinite(sy);
}

std::optional<Point> ProjectFollowing(const MapViewState& s, const ProjectContext& c, double x, double y, double z,
                                      bool grid) {
  const float width = float(c.client.right), height = float(c.client.bottom);
  Projector3D first = Projector3D::FromState(s, width, height);
  // The first stage keeps only the state's rotX. rotZ is then taken from the map rotation:
  // rotationDeg 90 gives 180 - 90 = 90 degrees.
  first.rotY = 0;
  first.rotZ = 0;
  if (c.mr3p && !grid) {
    int r = s.rotationDeg;
    if (r < 0) r += 360;
    first.rotZ = DegToRad(float(180 - r));
  }
  if (!first.Project(float(x), float(y), AltitudeOf(z, c.pwa)) || first.depth > 0) return std::nullopt;
  std::optional<Point> stage = Truncate(first.sx, first.sy);
  if (!stage) return std::nullopt;

  Projector3D second;
  const float half = width / 2;
  // The eye is converted from halfSpan units into pixels of half the width, and raised by half a
  // width. Example: halfSpan 10, eyeZ -32 and width 400 give eyeZ -440. A halfSpan of 0 makes the
  // eye non-finite, and the second Project then fails.
  second.eyeX = s.eyeX / s.halfSpan * half;
  second.eyeY = s.eyeY / s.halfSpan * half;
  second.eyeZ = s.eyeZ / s.halfSpan * half + half;
  second.rotX = -1.3f;
  second.rotY = grid ? 0 : s.rotY;
  second.rotZ = grid ? 0 : s.rotZ;
  second.width = width;
  second.height = height;
  // The first stage's picture is handed on as a ground plane whose x runs against the screen's:
  // the second camera turns the screen's downward y into the plane's far side, which alone would
  // show the world mirrored (east on the left while heading north).
  if (!second.Project(half - float(stage->x), float(stage->y) - height / 2, 0) || second.depth > 0) return std::nullopt;
  return Truncate(second.sx, second.sy);
}

std::optional<Point> ProjectPoint(const MapViewState& s, const ProjectContext& c, double x, double y, double z,
                                  ProjectKind kind) {
  // Flight points always take the following camera, whatever the mode.
  if (kind == ProjectKind::Flight) return ProjectFollowing(s, c, x, y, z, false);
  switch (s.mode) {
    case MapMode::Cartesian2D:
      return ProjectCartesian2D(s, x, y, c.r, c.f);
    case MapMode::Polar2D:
      return ProjectPolar2D(s, x, y, c.r, c.f);
    case MapMode::Cartesian3D:
    case MapMode::Polar3D:
      break;
  }
  // In the 3D modes the following camera is used only with c.follow and a kind other than Plain.
  // Grid passes grid, so the second stage's rotY and rotZ stay 0.
  if (c.follow && kind != ProjectKind::Plain) return ProjectFollowing(s, c, x, y, z, kind == ProjectKind::Grid);
  Projector3D p = Projector3D::FromState(s, float(c.client.right), float(c.client.bottom));
  // This single projection has no depth test; only a vz of exactly 0 or a non-finite result gives
  // nothing.
  if (!p.Project(float(x), float(y), AltitudeOf(z, c.pwa))) return std::nullopt;
  return Truncate(p.sx, p.sy);
}

bool AcceptProjected(Point p, const Rect& c, bool strict) {
  if (p.x == 0 && p.y == 0) return false;
  // The window reaches one client width or height past each side: client (0,0,800,600) accepts x
  // from -800 to 1600 and y from -600 to 1200.
  if (p.x < c.left - c.right || p.x > 2 * c.right) return false;
  if (p.y < c.top - c.bottom || p.y > 2 * c.bottom) return false;
  if (strict && !(p.x >= c.left && p.x <= c.right && p.y >= c.top && p.y <= c.bottom)) return false;
  return true;
}

std::optional<Point> ProjectToScreen(const MapViewState& s, const ProjectContext& c, double x, double y, double z,
                                     ProjectKind kind, bool dropOutside) {
  // Box culling comes first, so a dropped point is never projected.
  if (dropOutside && !InsideBox(s, x, y)) return std::nullopt;
  std::optional<Point> p = ProjectPoint(s, c, x, y, z, kind);
  if (!p) return std::nullopt;
  const bool strict = Is3DMode(s.mode) || kind == ProjectKind::Flight;
  if (!AcceptProjected(*p, c.client, strict)) return std::nullopt;
  return p;
}

PointF ScreenToWorld(const MapViewState& s, const Rect& c, int x, int y) {
  PointF world{float(s.west), float(s.north)};
  // With a zero-size client the corner (west, north) stands. Example: a box of -180..180 over a
  // client 360 wide maps x 90 to -90.
  if (c.right != 0) world.x = float(s.west + x * std::fabs(s.east - s.west) / c.right);
  if (c.bottom != 0) world.y = float(s.north - y * std::fabs(s.north - s.south) / c.bottom);
  return world;
}

void RescaleCameraToBox(MapViewState& s) {
  const float old = s.halfSpan;
  s.halfSpan = float(std::fabs(s.north - s.south) / 2);
  // With a previous halfSpan of 0 the eye is left as it was. Otherwise the eye scales by new/old:
  // old 10 and new 20 turn eyeZ -32 into -64.
  if (old != 0) {
    s.eyeX = s.eyeX / old * s.halfSpan;
    s.eyeY = s.eyeY / old * s.halfSpan;
    s.eyeZ = s.eyeZ / old * s.halfSpan;
  }
}

void FollowBoxWithCamera(MapViewState& s) {
  RescaleCameraToBox(s);
  if (s.mode == MapMode::Polar3D) s.eyeZ = -386;
}

}  // namespace norvane
