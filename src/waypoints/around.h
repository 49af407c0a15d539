#pragma once

#include <string_view>
#include <vector>

#include "core/geodesy.h"

namespace norvane {

// The "Around this" ring: point k of n lies at bearing (360 div n) * k degrees (whole degrees,
// integer division) and `radiusKm` from (x, y); the last point uses bearing 360, closing the ring
// on the first. n = 0 gives no points.
unsigned AroundBearing(unsigned k, unsigned n);
std::vector<PointF2> AroundPoints(float x, float y, float radiusKm, unsigned n);

// The point count typed by the user: a whole number; 361 or more (and anything negative) becomes
// 72; a text that does not start with a number gives 0.
unsigned AroundPointCount(std::string_view text);

// A distance in the long-distance unit (0 km, 1 statute miles, 2 nautical miles) in kilometres.
double LongUnitToKm(double value, int dmvl);

}  // namespace norvane
