/*
 * Computes distances and offsets on a sphere of radius 6371 km. GreatCircleKm is the haversine
 * core. Distance2D converts its result with KmInUnit, and Distance3D first adds the altitude
 * difference in kilometres. DestinationPoint solves the forward problem from a start, a bearing
 * and a distance, and the two offset helpers call it with a fixed cardinal bearing.
 */
#include "core/geodesy.h"

#include <climits>
#include <cmath>

namespace norvane {

double GreatCircleKm(float x1, float y1, float x2, float y2) {
  // Angles are converted to radians in single precision, while the trigonometry below runs in
  // double.
  const float lambda1 = x1 * kDegToRad, phi1 = y1 * kDegToRad;
  const float lambda2 = x2 * kDegToRad, phi2 = y2 * kDegToRad;
  const float dPhi = phi2 - phi1, dLambda = lambda2 - lambda1;
  const double sinHalfPhi = std::sin(dPhi / 2.0), sinHalfLambda = std::sin(dLambda / 2.0);
  double a = sinHalfPhi * sinHalfPhi + std::cos(double(phi1)) * std::cos(double(phi2)) * sinHalfLambda * sinHalfLambda;
  // rounding can push a nearly antipodal pair just past 1, which would make the root below NaN
  if (a > 1) a = 1;
  const double c = 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
  return kEarthRadiusKm * c;
}

double KmInUnit(double km, int unit, int dmvl) {
  // dmvl is substituted before the switch, so an unknown dmvl also gives 0.
  if (unit == kCurrentLongUnit) unit = dmvl;
  switch (unit) {
    case kKilometres:
      return km;
    case kStatuteMiles:
      return km / kKmPerStatuteMile;
    case kNauticalMiles:
      return km / kKmPerNauticalMile;
    default:
      return 0;
  }
}

double Distance2D(float x1, float y1, float x2, float y2, int unit, int dmvl) {
  return KmInUnit(GreatCircleKm(x1, y1, x2, y2), unit, dmvl);
}

double Distance3D(const POINTF3& p1, const POINTF3& p2, int unit, int dmvl) {
  // The horizontal part is taken in kilometres so it can be combined with the altitude difference
  // converted from metres: a 1000 m climb with no horizontal move gives 1 km.
  const double h = Distance2D(p1.x, p1.y, p2.x, p2.y, kKilometres, dmvl);
  const double v = std::fabs(p1.z - p2.z) / kMetresPerKm;
  return KmInUnit(std::sqrt(h * h + v * v), unit, dmvl);
}

int SecondsToCover(double distanceKm, double speed) {
  if (speed == 0) return -1;
  // For example, 1.5 km at 4 m/s gives 375 s, and a negative speed gives a negative count.
  const double seconds = std::trunc(distanceKm * kMetresPerKm / speed);
  // a crawl over a long way (or a garbled speed) must not overflow the count
  if (std::isnan(seconds)) return -1;
  if (seconds >= double(INT_MAX)) return INT_MAX;
  if (seconds <= double(INT_MIN)) return INT_MIN;
  return static_cast<int>(seconds);
}

PointF2 DestinationPoint(float x, float y, float bearingDeg, float distanceKm) {
  const float theta = bearingDeg * kDegToRad, phi1 = y * kDegToRad, lambda1 = x * kDegToRad;
  const float delta = static_cast<float>(distanceKm / kEarthRadiusKm);
  const float phi2 =
      static_cast<float>(std::asin(std::sin(double(phi1)) * std::cos(double(delta)) +
                                   std::cos(double(phi1)) * std::sin(double(delta)) * std::cos(double(theta))));
  const float lambda2 = static_cast<float>(
      lambda1 + std::atan2(std::sin(double(theta)) * std::sin(double(delta)) * std::cos(double(phi1)),
                           std::cos(double(delta)) - std::sin(double(phi1)) * std::sin(double(phi2))));
  return PointF2{lambda2 / kDegToRad, phi2 / kDegToRad};
}

float OffsetLongitude(float x, float y, float km) {
  // A km of zero takes the west branch at distance 0, which returns x unchanged up to float
  // rounding.
  return km > 0 ? DestinationPoint(x, y, 90, km).x : DestinationPoint(x, y, 270, -km).x;
}

float OffsetLatitude(float x, float y, float km) {
  // A positive km uses bearing 180 and so moves south: km 10 lowers y by about 0.09 degrees.
  return km > 0 ? DestinationPoint(x, y, 180, km).y : DestinationPoint(x, y, 0, -km).y;
}

}  // namespace norvane
