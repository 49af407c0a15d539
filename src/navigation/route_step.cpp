/*
 * Route-following logic on plain data. NavigateStep moves the target index in NavigationVars from
 * each fix. SearchNextTurn looks ahead from the target for a turn sharper than the set angle.
 * Progress fills NavigationFigures with the panel's distances and times. Distances are measured in
 * kilometres and converted to the long unit only for output. These functions keep no state of
 * their own; the caller owns the vars and their locking.
 */
#include "navigation/route_step.h"

#include <cmath>

#include "core/bearing.h"
#include "core/geodesy.h"
#include "core/number_text.h"

namespace norvane {

double NavigationDistance(const GPS_CURRENT& a, const TrackPoint& b, bool use3D) {
  return PointDistance(a, b, kKilometres, use3D, 0);
}

unsigned NearestRoutePoint(std::span<const TrackPoint> route, const GPS_CURRENT& fix, bool use3D) {
  // An empty route returns 0; the strict comparison keeps the first point on ties.
  unsigned best = 0;
  double bestDistance = 0;
  for (size_t k = 0; k < route.size(); ++k) {
    const double d = NavigationDistance(fix, route[k], use3D);
    if (k == 0 || d < bestDistance) {
      best = static_cast<unsigned>(k);
      bestDistance = d;
    }
  }
  return best;
}

namespace {

// A target counts as reached this near, or this soon at the fix's speed.
bool Reached(double km, const GPS_CURRENT& fix, const NavigationSettings& s) {
  // Converts to metres before comparing: 0.012 km is 12 m, reached with wrm 15.
  if (km * kMetresPerKm <= s.wrm) return true;
  const int t = SecondsToCover(km, fix.speedMs);
  // A result of -1 from SecondsToCover never counts as reached.
  return t != -1 && t <= s.wrs;
}

void ClearPassing(NavigationVars& v) {
  v.passDistTarget = 0;
  v.passDistNext = 0;
  v.passCounter = 0;
}

}  // namespace

StepResult NavigateStep(NavigationVars& v, std::span<const TrackPoint> route, const GPS_CURRENT& fix,
                        const NavigationSettings& s, int highSpeedLimit) {
  StepResult result;
  const size_t n = route.size();
  if (n == 0) return result;
  // An index past the end is clamped to the last point before any lookup.
  if (v.targetIndex >= n) v.targetIndex = static_cast<unsigned>(n - 1);
  unsigned i = v.targetIndex;

  // 1. a speed limit recorded with the target
  const int limit = route[i].speedLimit;
  // A limit equal to the one already in force is not reported again.
  if (limit != 0 && limit != highSpeedLimit && s.slw) result.newSpeedLimit = limit;

  // 2. the last point: arrival, and nothing else
  if (i == n - 1) {
    // At the last point only arrival is tested; the index never moves past it.
    result.arrived = Reached(NavigationDistance(fix, route[i], s.use3D), fix, s);
    return result;
  }
  // 3. standing still moves no intermediate target
  if (fix.speedKmh == 0) return result;

  // 4. to the target and to the point after it
  const double dA = NavigationDistance(fix, route[i], s.use3D);
  const double dB = NavigationDistance(fix, route[i + 1], s.use3D);

  // 5., 6. forced, nearer to the next point, or reached
  bool advance = v.forceAdvance || dA >= dB || Reached(dA, fix, s);
  if (!advance) {
    // 7. the passing test
    if (v.passDistTarget == 0 || v.passDistNext == 0) {
      v.passDistTarget = dA;
      v.passDistNext = dB;
      v.passCounter = 0;
      return result;
    }
    // Distances are compared with the first recorded pair, which is not updated. Speed accumulates
    // truncated: with rws 3 at 2.5 km/h the counter goes 2, then 4, and the step advances on the
    // second fix.
    if (dA > v.passDistTarget && dB < v.passDistNext) {
      v.passCounter = static_cast<int>(std::trunc(v.passCounter + fix.speedKmh));
      if (v.passCounter <= s.rws) return result;
      advance = true;
    } else {
      // Any other pattern, such as drawing nearer to the target again, restarts the test.
      ClearPassing(v);
      return result;
    }
  }

  // 8. advance
  ClearPassing(v);
  v.forceAdvance = false;
  v.targetIndex = ++i;
  if (i == n - 1) return result;
  // The advance is kept only while the new target is nearer than the point after it; otherwise the
  // whole route is searched, which can move the index backwards.
  if (NavigationDistance(fix, route[i], s.use3D) < NavigationDistance(fix, route[i + 1], s.use3D)) return result;
  v.targetIndex = NearestRoutePoint(route, fix, s.use3D);
  return result;
}

TurnSearch SearchNextTurn(std::span<const TrackPoint> route, unsigned i, const GPS_CURRENT& fix,
                          const NavigationSettings& s) {
  TurnSearch out;
  const size_t n = route.size();
  // A course whose magnitude is above 100000 is treated as 0.
  const double course = std::fabs(fix.course) > 100000 ? 0 : fix.course;
  const double warnDistance = ShortToLongDistance(s.muw, s.dmvl);
  const float turnAngle = static_cast<float>(s.swa) * kDegToRad;
  double sum = 0, total = 0;
  float first = 0;
  // j trails k; while it is -1, a segment starts at the point just before k.
  long j = static_cast<long>(i) - 1;
  for (size_t k = i; k < n; ++k) {
    CoursePoint start{fix.x, fix.y, course};
    POINTF3 startPoint = NarrowPoint(fix);
    // The first segment runs from the fix itself; later ones start at a route point.
    if (k != i) {
      const TrackPoint& p = j == -1 ? route[k - 1] : route[static_cast<size_t>(j)];
      start = CoursePoint{p.x, p.y, course};
      startPoint = NarrowPoint(p);
    }
    const TrackPoint& end = route[k];
    // every segment is measured against the current course, not against the previous segment
    const float f = RelativeBearing(start, CoursePoint{end.x, end.y, 0});
    // first keeps the first non-zero bearing found.
    if (k == i || first == 0) first = f;
    const POINTF3 endPoint = NarrowPoint(end);
    const double w = Distance2D(startPoint.x, startPoint.y, endPoint.x, endPoint.y, kKilometres, 0);
    const double a = KmInUnit(w, s.dmvl, s.dmvl);
    sum += a;
    total += w;
    // a short segment keeps its start, so the next one is measured from an earlier point
    if (w * kMetresPerKm >= s.wrm) ++j;
    const int t = SecondsToCover(total, fix.speedMs);
    // Stops once the distance before this segment exceeds the warning distance and the time to
    // cover it is unknown or above msw; a time of 0 never stops the search.
    if (warnDistance < sum - a && (t == -1 || t > s.msw) && t != 0) break;
    const float magnitude = std::fabs(f);
    // Folds the bearing into 0 to pi: 5.5 rad becomes about 0.78 rad, which is roughly 45 degrees.
    const float folded = magnitude > kPi ? kTwoPi - magnitude : magnitude;
    if (folded > turnAngle) {
      out.found = true;
      out.angle = f;
      // The distance runs to the start of the turning segment, so that segment's own length is
      // excluded.
      out.distance = sum - a;
      break;
    }
  }
  if (!out.found) out.angle = first;
  out.firstBearing = first;
  return out;
}

std::string ClockText(unsigned seconds) {
  // Hours do not wrap: 90061 seconds gives "25:01:01".
  return PaddedText(seconds / 3600, 2) + ":" + PaddedText(seconds / 60 % 60, 2) + ":" + PaddedText(seconds % 60, 2);
}

std::string NavigationFigures::PositionText() const {
  return std::to_string(target) + "/" + std::to_string(count);
}

std::string NavigationFigures::DistanceText(bool toEnd, const UnitSettings& units) const {
  const int seconds = toEnd ? endSeconds : targetSeconds;
  return FormatDistanceWithTime(toEnd ? endDistance : targetDistance,
                                seconds < 0 ? std::string() : ClockText(static_cast<unsigned>(seconds)), units);
}

NavigationFigures Progress(std::span<const TrackPoint> route, unsigned i, const GPS_CURRENT& fix, int dmvl) {
  NavigationFigures f;
  f.count = static_cast<unsigned>(route.size());
  if (route.empty()) return f;
  // An out-of-range index is clamped to the last point, so f.target is at most count.
  if (i >= route.size()) i = static_cast<unsigned>(route.size() - 1);
  f.target = i + 1;
  const POINTF3 here = NarrowPoint(fix);
  const POINTF3 target = NarrowPoint(route[i]);
  const double toTargetKm = Distance2D(here.x, here.y, target.x, target.y, kKilometres, 0);
  double toEndKm = toTargetKm;
  // Adds every remaining segment from the target to the end onto the distance to the target.
  for (size_t k = i; k + 1 < route.size(); ++k) {
    const POINTF3 a = NarrowPoint(route[k]), b = NarrowPoint(route[k + 1]);
    toEndKm += Distance2D(a.x, a.y, b.x, b.y, kKilometres, 0);
  }
  f.targetDistance = KmInUnit(toTargetKm, dmvl, dmvl);
  f.endDistance = KmInUnit(toEndKm, dmvl, dmvl);
  // At speed 0 the times stay -1. For example, 1.8 km at 5 m/s gives 360 seconds.
  if (fix.speedMs > 0) {
    f.targetSeconds = static_cast<int>(toTargetKm * kMetresPerKm / fix.speedMs);
    f.endSeconds = static_cast<int>(toEndKm * kMetresPerKm / fix.speedMs);
  }
  return f;
}

}  // namespace norvane
