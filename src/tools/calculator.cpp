#include "tools/calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "core/geodesy.h"

namespace norvane {

namespace {

constexpr double kEarthRadiusMetres = 6371000.0;  // the sphere of the great-circle distance
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// The longitude of `x` taken the short way round from `previous`.
double Unwrapped(double x, double previous) {
  while (x - previous > 180) x -= 360;
  while (x - previous < -180) x += 360;
  return x;
}

struct PointD {
  double x = 0, y = 0;
};

struct Vector3 {
  double x, y, z;
};
Vector3 UnitVector(const CalculatorPoint& p) {
  const double lon = p.x * kRadiansPerDegree, lat = p.y * kRadiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

double CalculatorPathLength(std::span<const CalculatorPoint> points, int axis, int dmvl) {
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const CalculatorPoint& a = points[i - 1];
    const CalculatorPoint& b = points[i];
    if (axis == kAxisXY) {
      total += Distance2D(float(a.x), float(a.y), float(b.x), float(b.y), kCurrentLongUnit, dmvl);
    } else if (axis == kAxisXYZ) {
      total += Distance3D(POINTF3{float(a.x), float(a.y), float(a.z)}, POINTF3{float(b.x), float(b.y), float(b.z)},
                          kCurrentLongUnit, dmvl);
    }
  }
  return total;
}

std::string CalculatorDistanceText(double total, int dmvl) {
  const char* format = dmvl == 1 ? "%f mi" : dmvl == 2 ? "%f Nmi" : "%f Km";
  char text[64];
  std::snprintf(text, sizeof text, format, total);
  return text;
}

CalculatorArea CalculatorPolygonArea(std::span<const CalculatorPoint> points) {
  CalculatorArea area;
  if (points.size() < 3) return area;
  // The plane area: the shoelace sum over coordinates relative to the first point (which keeps
  // the products small), the longitudes unwrapped from one point to the next.
  const double x0 = points[0].x, y0 = points[0].y;
  double plane = 0;
  double ax = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const CalculatorPoint& a = points[i];
    const CalculatorPoint& b = points[(i + 1) % points.size()];
    const double bx = i + 1 == points.size() ? 0 : Unwrapped(b.x - x0, ax);  // back where it started
    plane += ax * (b.y - y0) - bx * (a.y - y0);
    ax = bx;
  }
  area.squareDegrees = std::fabs(plane) / 2;
  // The sphere's area of the outline with great-circle sides: the signed spherical triangles of
  // a fan from the first point (Van Oosterom and Strackee's excess), which add up to the polygon
  // as the plane triangles of the shoelace do. The triple product is taken over the differences
  // to the first point, so that a field of a few metres keeps its digits.
  const Vector3 first = UnitVector(points[0]);
  double excess = 0;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const Vector3 b = UnitVector(points[i]), c = UnitVector(points[i + 1]);
    const double triple = Dot(first, Cross(Minus(b, first), Minus(c, first)));
    excess += 2 * std::atan2(triple, 1 + Dot(first, b) + Dot(b, c) + Dot(c, first));
  }
  area.squareMetres = std::fabs(excess) * kEarthRadiusMetres * kEarthRadiusMetres;
  return area;
}

bool CalculatorOutlineCrossesItself(std::span<const CalculatorPoint> points) {
  const size_t n = points.size();
  if (n < 4) return false;
  // the corners as the shoelace takes them: relative to the first, longitudes unwrapped
  std::vector<PointD> corners(n);
  for (size_t i = 1; i < n; ++i)
    corners[i] = {Unwrapped(points[i].x - points[0].x, corners[i - 1].x), points[i].y - points[0].y};
  auto side = [](const PointD& a, const PointD& b, const PointD& c) {
    const double turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return (turn > 0) - (turn < 0);
  };
  for (size_t i = 0; i < n; ++i) {
    const PointD& a = corners[i];
    const PointD& b = corners[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the last side is the first one's neighbour
      const PointD& c = corners[j];
      const PointD& d = corners[(j + 1) % n];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  }
  return false;
}

std::string CalculatorAreaText(const CalculatorArea& area, bool crossesItself) {
  char text[128];
  std::snprintf(text, sizeof text, "%.3f deg^2\r\n%.3f m^2", area.squareDegrees, area.squareMetres);
  std::string result = text;
  if (crossesItself) result += "\r\nThe outline crosses itself: the loops that turn the other way are subtracted.";
  return result;
}

MapBox CalculatorFitBox(std::span<const CalculatorPoint> points, const MapBox& current) {
  MapBox box = current;
  box.rotationDeg = 0;
  if (points.empty()) return box;
  double west = points[0].x, east = west, south = points[0].y, north = south;
  for (const CalculatorPoint& p : points) {
    west = std::min(west, p.x), east = std::max(east, p.x);
    south = std::min(south, p.y), north = std::max(north, p.y);
  }
  double width = east - west, height = north - south;
  const double cx = (west + east) / 2, cy = (south + north) / 2;
  if (width == 0 && height == 0) {  // centred: the box keeps its size, as the map's centring does
    const double halfWidth = (current.east - current.west) / 2, halfHeight = (current.north - current.south) / 2;
    box.west = cx - halfWidth, box.east = cx + halfWidth;
    box.south = cy - halfHeight, box.north = cy + halfHeight;
    return box;
  }
  if (width == 0) width = height;
  if (height == 0) height = width;
  // the points' box is the middle half (one zoom-out of it), kept on the world as a zoom-out is
  box.west = std::max(-180.0, cx - width);
  box.east = std::min(180.0, cx + width);
  box.south = std::max(-90.0, cy - height);
  box.north = std::min(90.0, cy + height);
  return box;
}

}  // namespace norvane
