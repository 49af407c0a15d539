#pragma once

#include <cmath>

#include "core/geodesy.h"

namespace norvane {

// The 2D and 3D distance of one step between fixes in the long-distance unit `dmvl`: the figures
// of Distance2D and Distance3D (kCurrentLongUnit), reached by the same steps with the great
// circle worked out once. UI thread (the per-fix work); any thread may call it.
inline void StepDistances(const POINTF3& from, const POINTF3& to, int dmvl, double& distance2D, double& distance3D) {
  const double km = GreatCircleKm(from.x, from.y, to.x, to.y);
  distance2D = KmInUnit(km, kCurrentLongUnit, dmvl);
  const double v = std::fabs(from.z - to.z) / kMetresPerKm;
  distance3D = KmInUnit(std::sqrt(km * km + v * v), kCurrentLongUnit, dmvl);
}

}  // namespace norvane
