#include "core/polygon.h"

namespace norvane {

bool PointInPolygon(std::span<const POINTF3> points, float px, float py) {
  const size_t n = points.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
    // the edge straddles the horizontal through py, so yj != yi below
    if (((yi <= py && py < yj) || (yj <= py && py < yi)) && px < xi + (xj - xi) * (py - yi) / (yj - yi))
      inside = !inside;
  }
  return inside;
}

}  // namespace norvane
