/*
 * Checks the ellipsoid table and the conversion from latitude and longitude to UTM. It covers band
 * letters, zone choice including the Norway and Svalbard exceptions, longitude wrapping and the
 * rejection of bad input. LatLonToUtm writes northing, easting and zone through references and
 * returns false on bad input. For WGS-84 the resulting numbers are compared with PROJ's cs2cs, run
 * through a shell pipe by ProjUtm. That last test needs cs2cs on the PATH and fails, rather than
 * skips, when Cs2csPresent finds it missing.
 */
#include "core/utm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace norvane {
namespace {

// This is the position of WGS-84 in the Ellipsoids table; the table test confirms it by name and
// by parameters.
constexpr int kWgs84 = 23;

TEST(Ellipsoids, TableHoldsTheTwentyFourEllipsoidsInDialogOrder) {
  const auto& table = Ellipsoids();
  static const char* const kNames[kEllipsoidCount] = {"Placeholder",
                                                      "Airy",
                                                      "Australian National",
                                                      "Bessel 1841",
                                                      "Bessel 1841 (Nambia) ",
                                                      "Clarke 1866",
                                                      "Clarke 1880",
                                                      "Everest",
                                                      "Fischer 1960 (Mercury) ",
                                                      "Fischer 1968",
                                                      "GRS 1967",
                                                      "GRS 1980",
                                                      "Helmert 1906",
                                                      "Hough",
                                                      "International",
                                                      "Krassovsky",
                                                      "Modified Airy",
                                                      "Modified Everest",
                                                      "Modified Fischer 1960",
                                                      "South American 1969",
                                                      "WGS 60",
                                                      "WGS 66",
                                                      "WGS-72",
                                                      "WGS-84"};
  // Entry 0 is a placeholder with index -1 and a zero axis and eccentricity. Each real entry
  // carries its own position as its index, a semi-major axis above 6377000 m, and e2 between
  // 0.0066 and 0.0069.
  for (int i = 0; i < kEllipsoidCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(table[i].name), kNames[i]);  // two names end with a blank
    EXPECT_EQ(table[i].index, i == 0 ? -1 : i);
    if (i > 0) {
      EXPECT_GT(table[i].a, 6377000);
      EXPECT_GT(table[i].e2, 0.0066);
      EXPECT_LT(table[i].e2, 0.0069);
    }
  }
  EXPECT_EQ(table[0].a, 0);
  EXPECT_EQ(table[0].e2, 0);
  EXPECT_EQ(table[1].a, 6377563);
  EXPECT_EQ(table[1].e2, 0.00667054);
  EXPECT_EQ(table[14].a, 6378388);
  EXPECT_EQ(table[22].e2, 0.006694318);
  EXPECT_EQ(table[kWgs84].a, 6378137);
  EXPECT_EQ(table[kWgs84].e2, 0.00669438);
}

TEST(Utm, BandLetters) {
  struct Case {
    double latitude;
    char band;
  };
  // Bands are 8 degrees wide from C at -80 upward, except X, which runs from 72 up to and
  // including 84. A band owns its lower edge: -8 is M but -8.01 is L, and 0 is N but -0.0001 is M.
  // Anything beyond -80 or 84, including ±90 and NaN, gives Z.
  const Case cases[] = {{84, 'X'},  {83.99, 'X'},  {72, 'X'},      {71.999, 'W'}, {64, 'W'},    {63.9, 'V'},
                        {56, 'V'},  {48, 'U'},     {40, 'T'},      {32, 'S'},     {24, 'R'},    {16, 'Q'},
                        {8, 'P'},   {0, 'N'},      {-0.0001, 'M'}, {-8, 'M'},     {-8.01, 'L'}, {-16, 'L'},
                        {-24, 'K'}, {-32, 'J'},    {-40, 'H'},     {-48, 'G'},    {-56, 'F'},   {-64, 'E'},
                        {-72, 'D'}, {-72.01, 'C'}, {-80, 'C'},     {-80.01, 'Z'}, {84.01, 'Z'}, {85, 'Z'},
                        {90, 'Z'},  {-90, 'Z'},    {NAN, 'Z'}};
  for (const Case& c : cases) EXPECT_EQ(UtmBandLetter(c.latitude), c.band) << c.latitude;
}

TEST(Utm, CentralMeridianOnTheEquator) {
  double northing = -1, easting = -1;
  std::string zone;
  // Longitude 3 is the central meridian of zone 31, so the easting is exactly the 500000 m false
  // easting and the northing is 0.
  ASSERT_TRUE(LatLonToUtm(kWgs84, 0, 3, northing, easting, zone));
  EXPECT_EQ(zone, "31N");
  EXPECT_NEAR(easting, 500000, 1e-6);
  EXPECT_NEAR(northing, 0, 1e-6);

  // just south of the equator the false northing is added
  ASSERT_TRUE(LatLonToUtm(kWgs84, -0.0001, 3, northing, easting, zone));
  EXPECT_EQ(zone, "31M");
  // Southern latitudes get 10000000 m added, so a point about 11 m south of the equator lands just
  // under that value.
  EXPECT_LT(northing, 10000000);
  EXPECT_GT(northing, 10000000 - 12);  // 0.0001 degrees of latitude is about 11 m
}

TEST(Utm, PlaceholderGivesTheFalseOriginOnly) {
  double northing = -1, easting = -1;
  std::string zone;
  // Ellipsoid 0 has a = 0, so only the false easting and northing come out. The zone is still
  // worked out from the position: 47.3 N, 8.5 E gives 32T.
  ASSERT_TRUE(LatLonToUtm(0, 47.3, 8.5, northing, easting, zone));
  EXPECT_EQ(zone, "32T");
  EXPECT_EQ(easting, 500000);
  EXPECT_EQ(northing, 0);
  ASSERT_TRUE(LatLonToUtm(0, -47.3, 8.5, northing, easting, zone));
  EXPECT_EQ(northing, 10000000);
}

TEST(Utm, RejectsBadIndexAndNonFiniteCoordinates) {
  double northing = 1, easting = 2;
  std::string zone = "keep";
  // Index -1 and kEllipsoidCount lie on either side of the valid range [0, kEllipsoidCount).
  // These, like non-finite coordinates, return false before any output is written, as the
  // unchanged values below show.
  EXPECT_FALSE(LatLonToUtm(-1, 10, 10, northing, easting, zone));
  EXPECT_FALSE(LatLonToUtm(kEllipsoidCount, 10, 10, northing, easting, zone));
  EXPECT_FALSE(LatLonToUtm(kWgs84, NAN, 10, northing, easting, zone));
  EXPECT_FALSE(LatLonToUtm(kWgs84, 10, INFINITY, northing, easting, zone));
  EXPECT_EQ(northing, 1);
  EXPECT_EQ(easting, 2);
  EXPECT_EQ(zone, "keep");
}

TEST(Utm, LongitudesOutsideTheRangeWrapIntoIt) {
  double n1, e1, n2, e2;
  std::string z1, z2;
  // 180 and -180 are the same meridian and both fall in zone 1. Likewise 190 wraps to -170, and
  // -190 wraps to 170 (zone 59), each pair giving identical eastings.
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, 180, n1, e1, z1));
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, -180, n2, e2, z2));
  EXPECT_EQ(z1, "1P");
  EXPECT_EQ(z2, "1P");
  EXPECT_NEAR(e1, e2, 1e-6);
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, 190, n1, e1, z1));
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, -170, n2, e2, z2));
  EXPECT_EQ(z1, z2);
  EXPECT_NEAR(e1, e2, 1e-6);
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, -190, n1, e1, z1));
  ASSERT_TRUE(LatLonToUtm(kWgs84, 10, 170, n2, e2, z2));
  EXPECT_EQ(z1, "59P");
  EXPECT_EQ(z1, z2);
  EXPECT_NEAR(e1, e2, 1e-6);
}

// Runs PROJ's cs2cs for one point in the given zone; false when it cannot run or answers
// something unreadable.
bool ProjUtm(double latitude, double longitude, int zone, bool south, double& easting, double& northing) {
  char command[256];
  // Longitude goes first because cs2cs reads longlat input as x then y. The %%.4f reaches the
  // shell as %.4f, so cs2cs prints four decimals. +south adds the false northing on southern
  // points, the same rule LatLonToUtm follows.
  std::snprintf(command, sizeof command,
                "echo '%.10f %.10f' | cs2cs -f %%.4f +proj=longlat +datum=WGS84 +to +proj=utm +zone=%d%s "
                "+datum=WGS84 2>/dev/null",
                longitude, latitude, zone, south ? " +south" : "");
  // popen runs the whole line through the shell; stderr is discarded inside the command, so only
  // the result line comes back.
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return false;
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  // pclose runs even when nothing was read, so the pipe is always closed. Its status is the
  // shell's exit status, and only 0 counts.
  const int status = pclose(pipe);
  // The line's first two numbers are easting then northing; any further column is ignored.
  return read && status == 0 && std::sscanf(line, "%lf %lf", &easting, &northing) == 2;
}

bool Cs2csPresent() {
  // std::system returns 0 only when command -v finds cs2cs.
  return std::system("command -v cs2cs >/dev/null 2>&1") == 0;
}

// WGS-84 against PROJ: both hemispheres, both sides of zone edges, the Norway and Svalbard
// exceptions, far off the central meridian inside the exception zones, and the band limits.
TEST(Utm, Wgs84AgreesWithProjWithinOneMetre) {
  ASSERT_TRUE(Cs2csPresent()) << "PROJ's cs2cs is not installed (Debian package proj-bin; "
                                 "scripts/install-deps.sh installs it): the UTM check needs it";
  struct Case {
    double latitude;
    double longitude;
    const char* zone;
  };
  const Case cases[] = {
      {0, 3, "31N"},                // central meridian on the equator
      {47.3769, 8.5417, "32T"},     // Zurich
      {51.5074, -0.1278, "30U"},    // London, just west of zone 31
      {51.5074, 0.0001, "31U"},     // just east of Greenwich
      {40.7128, -74.0060, "18T"},   // New York
      {35.6762, 139.6503, "54S"},   // Tokyo
      {-33.8688, 151.2093, "56H"},  // Sydney
      {-22.9068, -43.1729, "23K"},  // Rio de Janeiro
      {-54.8019, -68.3030, "19F"},  // Ushuaia
      {-79.9, 0.5, "31C"},          // southern end of the bands
      {-0.0001, 3, "31M"},          // just south of the equator
      {0.5, 5.9999, "31N"},         // west of the 6 degree zone edge
      {0.5, 6.0001, "32N"},         // east of it
      {-45, 179.9999, "60G"},       // date line, both sides
      {45, -179.9999, "1T"},
      {83.9, -120, "11X"},  // northern end of band X outside Svalbard
      // Norway: 32V widened west to 3 degrees
      {60, 5, "32V"},
      {60, 3.0001, "32V"},
      {60, 2.9999, "31V"},
      {63.99, 11.99, "32V"},
      {64.01, 5, "31W"},  // north of the exception
      {55.99, 5, "31U"},  // south of it
      // Svalbard: 31X, 33X, 35X, 37X
      {78, 0.5, "31X"},
      {78, 8.9999, "31X"},
      {78, 9, "33X"},
      {78, 10, "33X"},
      {78.2232, 15.6267, "33X"},  // Longyearbyen
      {72.01, 20.9999, "33X"},
      {80, 21, "35X"},
      {79, 32.9999, "35X"},
      {75, 33, "37X"},
      {83.99, 41.9999, "37X"},
      {78, 42, "38X"},     // east of the exceptions
      {71.99, 10, "32W"},  // south of band X
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
    double northing = 0, easting = 0;
    std::string zone;
    ASSERT_TRUE(LatLonToUtm(kWgs84, c.latitude, c.longitude, northing, easting, zone));
    EXPECT_EQ(zone, c.zone);
    // std::stoi reads the leading digits of the zone text, so 32V gives 32. That zone is forced on
    // cs2cs, so both sides project in the same zone even inside the Norway and Svalbard
    // exceptions.
    const int zoneNumber = std::stoi(zone);
    double projEasting = 0, projNorthing = 0;
    // The southern flag follows the sign of the latitude, matching the band letters. So -0.0001 is
    // band M and gets the false northing in both conversions.
    ASSERT_TRUE(ProjUtm(c.latitude, c.longitude, zoneNumber, c.latitude < 0, projEasting, projNorthing))
        << "cs2cs gave no answer";
    // One metre is the agreement required for both the easting and the northing.
    EXPECT_NEAR(easting, projEasting, 1.0);
    EXPECT_NEAR(northing, projNorthing, 1.0);
  }
}

}  // namespace
}  // namespace norvane
