#include "tools/calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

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
  // Coordinates relative to the first point keep the products small; the sphere's area is the
  // plane area of the outline in the cylindrical equal-area projection (x = R lon, y = R sin lat),
  // exact for outlines along meridians and parallels and within a fraction of a per mille of the
  // great-circle outline for the areas a calculator measures.
  const double x0 = points[0].x, y0 = points[0].y;
  double plane = 0, sphere = 0;
  double previousX = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const CalculatorPoint& a = points[i];
    const CalculatorPoint& b = points[(i + 1) % points.size()];
    const double ax = i == 0 ? 0 : previousX;
    double bx = Unwrapped(b.x - x0, ax);
    if (i + 1 == points.size()) bx = 0;  // back to the first point where the outline started
    plane += ax * (b.y - y0) - bx * (a.y - y0);
    sphere += (bx - ax) * kRadiansPerDegree * (std::sin(a.y * kRadiansPerDegree) + std::sin(b.y * kRadiansPerDegree));
    previousX = bx;
  }
  area.squareDegrees = std::fabs(plane) / 2;
  area.squareMetres = std::fabs(sphere) * kEarthRadiusMetres * kEarthRadiusMetres / 2;
  return area;
}

std::string CalculatorAreaText(const CalculatorArea& area) {
  char text[128];
  std::snprintf(text, sizeof text, "%.3f deg^2\r\n%.3f m^2", area.squareDegrees, area.squareMetres);
  return text;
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
