/*
 * Converts latitude and longitude to UTM easting, northing and zone text on an ellipsoid from a
 * fixed table. LatLonToUtm wraps the longitude, gets the zone from UtmZone and the band from
 * UtmBandLetter, and takes the zone's central meridian. It then sums the transverse Mercator
 * series with the central-meridian scale and the false offsets. Ellipsoids exposes the same table
 * that ellipsoidIndex positions into.
 */
#include "core/utm.h"

#include <cmath>
#include <cstdio>

namespace norvane {

namespace {

// Degrees to radians with the single-precision factor the program uses everywhere.
constexpr double kDegToRad = 0.0174532924;
// Multiplies both the easting and the northing series.
constexpr double kScaleOnCentralMeridian = 0.9996;
constexpr double kFalseEasting = 500000;
constexpr double kFalseNorthingSouth = 10000000;

// The index field equals the position except for the placeholder at 0. Its a = 0 collapses the
// series to easting 500000 and northing 0 (10000000 south).
constexpr std::array<Ellipsoid, kEllipsoidCount> kEllipsoids = {{
    {-1, "Placeholder", 0, 0},
    {1, "Airy", 6377563, 0.00667054},
    {2, "Australian National", 6378160, 0.006694542},
    {3, "Bessel 1841", 6377397, 0.006674372},
    {4, "Bessel 1841 (Nambia) ", 6377484, 0.006674372},
    {5, "Clarke 1866", 6378206, 0.006768658},
    {6, "Clarke 1880", 6378249, 0.006803511},
    {7, "Everest", 6377276, 0.006637847},
    {8, "Fischer 1960 (Mercury) ", 6378166, 0.006693422},
    {9, "Fischer 1968", 6378150, 0.006693422},
    {10, "GRS 1967", 6378160, 0.006694605},
    {11, "GRS 1980", 6378137, 0.00669438},
    {12, "Helmert 1906", 6378200, 0.006693422},
    {13, "Hough", 6378270, 0.00672267},
    {14, "International", 6378388, 0.00672267},
    {15, "Krassovsky", 6378245, 0.006693422},
    {16, "Modified Airy", 6377340, 0.00667054},
    {17, "Modified Everest", 6377304, 0.006637847},
    {18, "Modified Fischer 1960", 6378155, 0.006693422},
    {19, "South American 1969", 6378160, 0.006694542},
    {20, "WGS 60", 6378165, 0.006693422},
    {21, "WGS 66", 6378145, 0.006694542},
    {22, "WGS-72", 6378135, 0.006694318},
    {23, "WGS-84", 6378137, 0.00669438},
}};

// UTM zone of a longitude already wrapped into [-180, 180), with the Norway and Svalbard
// exceptions.
int UtmZone(double latitude, double longitude) {
  // Zones are six degrees wide from -180. Longitude 5 gives trunc(185 / 6) + 1 = 31, which the
  // next line turns into 32 between latitudes 56 and 64. Wrapped input keeps the base zone within
  // 1..60.
  int zone = static_cast<int>(std::trunc((longitude + 180) / 6)) + 1;
  if (latitude >= 56 && latitude < 64 && longitude >= 3 && longitude < 12) zone = 32;
  // Between 72 and 84 north, the odd zones 31, 33, 35 and 37 cover uneven widths; longitude 10 at
  // latitude 78 becomes 33.
  if (latitude >= 72 && latitude < 84) {
    if (longitude >= 0 && longitude < 9) {
      zone = 31;
    } else if (longitude >= 9 && longitude < 21) {
      zone = 33;
    } else if (longitude >= 21 && longitude < 33) {
      zone = 35;
    } else if (longitude >= 33 && longitude < 42) {
      zone = 37;
    }
  }
  return zone;
}

}  // namespace

const std::array<Ellipsoid, kEllipsoidCount>& Ellipsoids() {
  return kEllipsoids;
}

char UtmBandLetter(double latitude) {
  if (latitude >= 72 && latitude <= 84) return 'X';
  // bands of 8 degrees from -80 up to 72; I and O are not used
  static constexpr char kBands[] = "CDEFGHJKLMNPQRSTUVW";
  // The scan runs from the top band down. Latitude 60 falls in band 17, [56, 64), which is 'V'. A
  // NaN fails every comparison and ends at 'Z'.
  for (int band = 18; band >= 0; --band) {
    if (latitude >= -80 + 8 * band && latitude < -72 + 8 * band) return kBands[band];
  }
  return 'Z';
}

bool LatLonToUtm(int ellipsoidIndex, double latitude, double longitude, double& northing, double& easting,
                 std::string& zoneText) {
  if (ellipsoidIndex < 0 || ellipsoidIndex >= kEllipsoidCount) return false;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
  const double a = kEllipsoids[ellipsoidIndex].a;
  const double e2 = kEllipsoids[ellipsoidIndex].e2;

  // Wrap the longitude into [-180, 180). Within [-180, 180] this is the truncating form
  // (lon + 180) - trunc((lon + 180) / 360) * 360 - 180; the floor also brings longitudes below
  // -180 back instead of leaving them in zone 0 or below.
  const double shifted = longitude + 180;
  // Longitude -190 gives shifted -10 and floor -1, so -10 + 360 - 180 = 170; exactly 180 wraps to
  // -180.
  const double wrapped = shifted - std::floor(shifted / 360) * 360 - 180;

  const double phi = latitude * kDegToRad;
  const double lambda = wrapped * kDegToRad;
  const int zone = UtmZone(latitude, wrapped);
  // This is the zone's central meridian: zone 32 gives 192 - 183 = 9 degrees.
  const double lambda0 = (zone * 6 - 183) * kDegToRad;

  char text[16];
  std::snprintf(text, sizeof text, "%d%c", zone, UtmBandLetter(latitude));

  const double ep2 = e2 / (1 - e2);
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double tanPhi = std::tan(phi);
  const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  const double t = tanPhi * tanPhi;
  const double c = ep2 * cosPhi * cosPhi;
  const double aa = cosPhi * (lambda - lambda0);
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  // Length of the meridian arc from the equator to phi, as the usual series in e2.
  const double m = a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                        (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                        (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));

  const double a2 = aa * aa;
  const double a3 = a2 * aa;
  const double a4 = a3 * aa;
  const double a5 = a4 * aa;
  const double a6 = a5 * aa;
  // Nothing can fail after the early returns, so the outputs are only ever written together from
  // here on.
  easting =
      kScaleOnCentralMeridian * n * (aa + (1 - t + c) * a3 / 6 + (5 - 18 * t + t * t + 72 * c - 58 * ep2) * a5 / 120) +
      kFalseEasting;
  northing = kScaleOnCentralMeridian * (m + n * tanPhi *
                                                (a2 / 2 + (5 - t + 9 * c + 4 * c * c) * a4 / 24 +
                                                 (61 - 58 * t + t * t + 600 * c - 330 * ep2) * a6 / 720));
  if (latitude < 0) northing += kFalseNorthingSouth;
  zoneText = text;
  return true;
}

}  // namespace norvane
