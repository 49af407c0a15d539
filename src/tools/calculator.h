#pragma once

#include <span>
#include <string>

#include "feature/map_geometry.h"

namespace norvane {

// A point of the measuring calculators: longitude x and latitude y in degrees, altitude z in
// metres.
struct CalculatorPoint {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const CalculatorPoint&, const CalculatorPoint&) = default;
};

// The axis choice of the calculators (the components a point is entered and measured with).
enum CalculatorAxis : int { kAxisXY = 3, kAxisXZ = 4, kAxisYZ = 5, kAxisXYZ = 6 };

// The length of the path through the points in list order, in the long-distance unit `dmvl`
// (0 km, 1 mi, 2 Nmi): X-Y adds the great-circle distance of each pair, X-Y-Z the distance with
// the altitude difference, X-Z and Y-Z add nothing.
double CalculatorPathLength(std::span<const CalculatorPoint> points, int axis, int dmvl);
// "%f Km", "%f mi" or "%f Nmi" by `dmvl`.
std::string CalculatorDistanceText(double total, int dmvl);

// The area of the polygon of the points in list order, closed from the last point back to the
// first. For an outline that crosses itself the loops of opposite turning count against each
// other (the signed sum of the shoelace formula).
struct CalculatorArea {
  // The plane area of the points' (x, y) in degrees of longitude times degrees of latitude,
  // consecutive longitudes taken the short way round (an outline across the 180th meridian
  // measures as drawn).
  double squareDegrees = 0;
  // The area on the Earth's sphere (radius 6371 km, as the distances) of the outline whose sides
  // are great circles (for outlines within a hemisphere, as every field a calculator measures).
  double squareMetres = 0;
};
CalculatorArea CalculatorPolygonArea(std::span<const CalculatorPoint> points);
// Two sides of the outline of the points' (x, y) that are not neighbours cross each other
// (touching or running along each other does not count).
bool CalculatorOutlineCrossesItself(std::span<const CalculatorPoint> points);
// "%.3f deg^2\r\n%.3f m^2", and for an outline that crosses itself a third line saying that its
// loops count against each other.
std::string CalculatorAreaText(const CalculatorArea& area, bool crossesItself = false);

// The box that shows the points: one point (or all at one place) is centred in a box of the
// size of `current`; more are fitted, their bounding box taking the middle half of the box (a
// line along a meridian or a parallel gets a square box). The rotation becomes 0.
MapBox CalculatorFitBox(std::span<const CalculatorPoint> points, const MapBox& current);

}  // namespace norvane
