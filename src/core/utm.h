#pragma once

#include <array>
#include <string>

namespace norvane {

// A reference ellipsoid the user can pick for the UTM display: its index, name, equatorial
// radius a in metres and eccentricity squared e2.
struct Ellipsoid {
  int index = 0;
  const char* name = "";
  double a = 0;
  double e2 = 0;
};

constexpr int kEllipsoidCount = 24;

// The ellipsoid table in the order the options dialog lists it (combo box 401) and the setting
// `cut` indexes it. Position 0 is the "Placeholder" entry (index -1, a = 0): with it selected the
// views show 0 instead of converting. Two names end with a blank, as they always have.
const std::array<Ellipsoid, kEllipsoidCount>& Ellipsoids();

// The latitude band letter of a UTM zone: 'C' to 'X' in 8-degree bands from -80, the band X
// reaching up to 84 inclusive; 'Z' for any other latitude (including the poles and NaN).
char UtmBandLetter(double latitude);

// Converts a WGS-style longitude/latitude (decimal degrees, east and north positive) to UTM on
// the ellipsoid at position ellipsoidIndex of Ellipsoids(), with the transverse Mercator series
// of the USGS projection manual (Snyder) and the single-precision degree factor 0.0174532924.
// The zone follows the longitude, with the Norway (32V) and Svalbard (31X, 33X, 35X, 37X)
// exceptions; the zone text is "%d%c" with the band letter. Southern latitudes get the
// 10,000,000 m false northing.
// Returns false, leaving the outputs unchanged, when the index is outside the table or a
// coordinate is not a finite number.
bool LatLonToUtm(int ellipsoidIndex, double latitude, double longitude, double& northing, double& easting,
                 std::string& zoneText);

}  // namespace norvane
