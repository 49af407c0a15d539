#pragma once

namespace norvane {

// Every position is x = longitude and y = latitude in decimal degrees (east and north
// positive) and z = altitude in metres. Longitudes are never wrapped here; callers keep them
// in range.

// The argument form of the distance and bearing functions. Whatever a caller holds (the
// double-precision positions of a fix, a track point, a waypoint) is narrowed to single
// precision first, so distances are as precise as single-precision degrees (about 1 m).
struct POINTF3 {
  float x = 0, y = 0, z = 0;
};

// A longitude/latitude pair in single precision.
struct PointF2 {
  float x = 0, y = 0;
};

// Narrows any record with x, y, z members (fix, track point, waypoint) to a POINTF3.
template <class P>
POINTF3 NarrowPoint(const P& p) {
  return POINTF3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The constants every computation uses, in the precision they have always had.
inline constexpr float kDegToRad = 0.0174532924f;  // pi/180 in single precision
inline constexpr double kEarthRadiusKm = 6371.0;   // mean radius of the sphere
inline constexpr float kKmPerStatuteMile = 1.609344f;
inline constexpr float kKmPerNauticalMile = 1.852f;
inline constexpr double kMetresPerKm = 1000.0;
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

// Long-distance unit codes (the dmvl setting) and the code that stands for "the unit of the
// current dmvl setting".
inline constexpr int kKilometres = 0;
inline constexpr int kStatuteMiles = 1;
inline constexpr int kNauticalMiles = 2;
inline constexpr int kCurrentLongUnit = -1;

// Great-circle (haversine) distance in kilometres on a sphere of radius 6371 km.
double GreatCircleKm(float x1, float y1, float x2, float y2);

// Kilometres expressed in a long-distance unit: 0 km, 1 statute miles, 2 nautical miles;
// kCurrentLongUnit (-1) takes `dmvl`, the current long-distance setting. Any other code gives 0.
double KmInUnit(double km, int unit, int dmvl);

// Great-circle distance in `unit` (see KmInUnit; `dmvl` is read only when unit is -1).
double Distance2D(float x1, float y1, float x2, float y2, int unit, int dmvl);

// The same distance with the altitude difference (metres) added by Pythagoras, in `unit`.
double Distance3D(const POINTF3& p1, const POINTF3& p2, int unit, int dmvl);

// Distance between two double-precision positions (any records with x, y, z): narrowed to
// POINTF3, then Distance3D when use3D, else Distance2D.
template <class P1, class P2>
double PointDistance(const P1& p1, const P2& p2, int unit, bool use3D, int dmvl) {
  POINTF3 a = NarrowPoint(p1), b = NarrowPoint(p2);
  return use3D ? Distance3D(a, b, unit, dmvl) : Distance2D(a.x, a.y, b.x, b.y, unit, dmvl);
}

// Whole seconds needed to cover distanceKm at `speed` metres per second (the speed field of a
// fix), truncated towards zero; -1 when the speed is 0. Times beyond the int range are clamped.
int SecondsToCover(double distanceKm, double speed);

// The position reached from (x, y) after distanceKm along bearingDeg (clockwise from north).
PointF2 DestinationPoint(float x, float y, float bearingDeg, float distanceKm);

// The longitude reached by moving |km| east (km > 0) or west (km <= 0).
float OffsetLongitude(float x, float y, float km);
// The latitude reached by moving |km| SOUTH (km > 0) or north (km <= 0).
float OffsetLatitude(float x, float y, float km);

}  // namespace norvane
