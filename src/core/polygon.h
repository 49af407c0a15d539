#pragma once

#include <span>

#include "core/geodesy.h"

namespace norvane {

// Even-odd test of (px, py) against the polygon through `points` (only x and y are used). The
// closing edge from the last point back to the first always belongs to the polygon, whether
// or not the list repeats the first point; fewer than three points enclose nothing. A point on
// a left or bottom edge counts as inside, on a right or top edge as outside.
bool PointInPolygon(std::span<const POINTF3> points, float px, float py);

}  // namespace norvane
