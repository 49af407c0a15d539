#include "core/geodesy.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/bearing.h"
#include "core/polygon.h"

namespace norvane {
namespace {

TEST(GreatCircleKm, KnownDistancesAndSymmetry) {
  struct Case {
    float x1, y1, x2, y2;
    double km, tolerance;
  } cases[] = {
      {0, 0, 1, 0, 111.195, 0.001},       // one degree of longitude at the equator
      {0, 60, 1, 60, 55.597, 0.001},      // half of it at 60 degrees north
      {0, 0, 0, 1, 111.195, 0.001},       // one degree of latitude
      {0, 0, 180, 0, 20015.086, 0.01},    // antipodes: no NaN from rounding
      {13.4, 52.5, 13.4, 52.5, 0, 1e-9},  // the same point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_NEAR(GreatCircleKm(c.x1, c.y1, c.x2, c.y2), c.km, c.tolerance);
    EXPECT_DOUBLE_EQ(GreatCircleKm(c.x1, c.y1, c.x2, c.y2), GreatCircleKm(c.x2, c.y2, c.x1, c.y1));
  }
}

TEST(Distance2D, UnitCodesAndTheCurrentSetting) {
  struct Case {
    int unit, dmvl;
    double expected;
  } cases[] = {
      {0, 2, 111.195},  // explicit codes ignore the setting
      {1, 0, 69.093},  {2, 0, 60.040},  {7, 0, 0},  {-1, 0, 111.195},
      {-1, 1, 69.093}, {-1, 2, 60.040}, {-1, 5, 0},  // -1 takes dmvl
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " dmvl " << c.dmvl);
    EXPECT_NEAR(Distance2D(0, 0, 1, 0, c.unit, c.dmvl), c.expected, 0.001);
  }
}

TEST(Distance3D, AddsTheAltitudeDifference) {
  EXPECT_NEAR(Distance3D({5, 45, 100}, {5, 45, 600}, kKilometres, 0), 0.5, 1e-6);
  // a vertical statute mile
  EXPECT_NEAR(Distance3D({5, 45, 0}, {5, 45, 1609.344f}, kStatuteMiles, 0), 1.0, 1e-6);
  const double h = Distance2D(0, 0, 1, 0, kKilometres, 0);
  EXPECT_NEAR(Distance3D({0, 0, 0}, {1, 0, 3000}, kKilometres, 0), std::sqrt(h * h + 9), 1e-6);
  EXPECT_NEAR(Distance3D({0, 0, 0}, {1, 0, 3000}, kCurrentLongUnit, kNauticalMiles), std::sqrt(h * h + 9) / 1.852,
              1e-5);
  EXPECT_EQ(Distance3D({0, 0, 0}, {1, 0, 3000}, 3, 0), 0);
}

TEST(PointDistance, NarrowsDoublesAndChoosesTwoOrThreeDimensions) {
  struct Position {
    double x, y, z;
  };
  Position a{0, 0, 0}, b{1, 0, 3000};
  const double h = Distance2D(0, 0, 1, 0, kKilometres, 0);
  EXPECT_DOUBLE_EQ(PointDistance(a, b, kKilometres, false, 0), h);
  EXPECT_NEAR(PointDistance(a, b, kKilometres, true, 0), std::sqrt(h * h + 9), 1e-6);
  EXPECT_NEAR(PointDistance(a, b, kCurrentLongUnit, false, kStatuteMiles), 69.093, 0.001);
  // positions closer than single precision can tell apart are at distance 0
  EXPECT_EQ(PointDistance(Position{100.0, 50.0, 0}, Position{100.0000001, 50.0, 0}, kKilometres, false, 0), 0);
}

TEST(SecondsToCover, TruncatesAndFlagsStandstill) {
  EXPECT_EQ(SecondsToCover(1.0, 10.0), 100);
  EXPECT_EQ(SecondsToCover(1.0, 0.0), -1);
  EXPECT_EQ(SecondsToCover(0.001, 3.0), 0);
  EXPECT_EQ(SecondsToCover(1.0, 3.0), 333);
  EXPECT_EQ(SecondsToCover(1e9, 1e-6), INT_MAX);  // clamped, not overflowed
}

TEST(DestinationPoint, ReachesTheExpectedPoint) {
  PointF2 east = DestinationPoint(0, 0, 90, 111.19f);
  EXPECT_NEAR(east.x, 1, 1e-3);
  EXPECT_NEAR(east.y, 0, 1e-5);
  PointF2 north = DestinationPoint(0, 0, 0, 111.19f);
  EXPECT_NEAR(north.x, 0, 1e-5);
  EXPECT_NEAR(north.y, 1, 1e-3);
  // the distance back to the start is the distance travelled
  PointF2 p = DestinationPoint(8.5f, 47.3f, 37, 25);
  EXPECT_NEAR(GreatCircleKm(8.5f, 47.3f, p.x, p.y), 25, 0.01);
  // longitudes are not wrapped
  EXPECT_NEAR(DestinationPoint(179.5f, 0, 90, 111.19f).x, 180.5, 1e-3);
}

TEST(DestinationPoint, OffsetsMoveEastWestSouthNorth) {
  EXPECT_NEAR(OffsetLongitude(10, 0, 111.19f), 11, 1e-3);
  EXPECT_NEAR(OffsetLongitude(10, 0, -111.19f), 9, 1e-3);
  EXPECT_NEAR(OffsetLongitude(10, 0, 0), 10, 1e-6);
  // a positive amount moves south
  EXPECT_NEAR(OffsetLatitude(0, 10, 111.19f), 9, 1e-3);
  EXPECT_NEAR(OffsetLatitude(0, 10, -111.19f), 11, 1e-3);
}

// The angle between two directions in radians, the short way round.
double AngleApart(double a, double b) {
  return std::fabs(std::remainder(a - b, 2 * 3.14159265358979));
}

TEST(RelativeBearing, QuadrantsAndCourse) {
  // Seen from the equator the longitude scaling leaves every bearing as it is on the plain plane.
  const float pi = 3.1415927f;
  struct Case {
    double course, x2, y2;
    float expected;
  } cases[] = {
      {0, 1, 1, pi / 4},
      {0, 1, 0, pi / 2},
      {0, -1, 0, 3 * pi / 2},
      {0, 0, 0, 0},
      {0, 1, -1, 3 * pi / 4},
      {0, -1, -1, 5 * pi / 4},
      {0, -1, 1, 7 * pi / 4},
      {0, 0, 1, 0},
      {0, 0, -1, pi},
      {90, 0, 1, 3 * pi / 2},
      {90, 1, 0, 0},
      {45, 1, 1, 0},
      {270, 0, 1, pi / 2},
      {45, 0, 0, 0},  // coinciding points give 0 whatever the course
      {0, 1, 2, std::atan(0.5f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << " to " << c.x2 << "," << c.y2);
    const float b = RelativeBearing(CoursePoint{0, 0, c.course}, CoursePoint{c.x2, c.y2, 123});
    EXPECT_LT(AngleApart(b, c.expected), 1e-6);
    EXPECT_GE(b, 0);
    EXPECT_LT(b, 2 * pi);
  }
  // along the equator and along a meridian the bearing is exact
  EXPECT_EQ(RelativeBearing(CoursePoint{0, 0, 0}, CoursePoint{1, 0, 0}), pi / 2);
  EXPECT_EQ(RelativeBearing(CoursePoint{0, 0, 0}, CoursePoint{0, -1, 0}), pi);
}

// Bearings from one place to another, against the great-circle azimuth on the same sphere
// (PROJ: invgeod +proj=longlat +R=6371000). The longitude difference shrinks with the
// latitude and is taken the short way round across the antimeridian.
TEST(RelativeBearing, FollowsTheGreatCircleOverShortDistances) {
  struct Case {
    double x1, y1, x2, y2;
    double azimuth;    // degrees, invgeod
    double tolerance;  // degrees
  } cases[] = {
      {0, 50, 1, 51, 32.07, 1.0},  // one degree each way: 45 on the plain degree plane
      {0, 60, 1, 61, 25.78, 1.0},
      {0, 80, 1, 81, 8.88, 1.0},
      {179.9, 0, -179.9, 0, 90, 1e-4},  // 22 km east across the antimeridian
      {-179.9, 0, 179.9, 0, 270, 1e-4},
      {179.5, 60, -179.7, 60.2, 63.02, 0.5},
      {10, -45, 9.5, -45.5, 360 - 145.03, 0.5},
      {20, 70, 20.05, 70.01, 59.65, 0.05},  // 2.2 km
      {-0.1, 51.5, -0.12, 51.51, 360 - 51.22, 0.05},
      {18.4, -33.9, 18.5, -33.95, 121.10, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    const float b = RelativeBearing(CoursePoint{c.x1, c.y1, 0}, CoursePoint{c.x2, c.y2, 0});
    EXPECT_LT(AngleApart(b, c.azimuth * 3.14159265358979 / 180), c.tolerance * 3.14159265358979 / 180)
        << b * 180 / 3.14159265358979;
    // the course of the target is never read; the course held turns the bearing
    const float held = RelativeBearing(CoursePoint{c.x1, c.y1, 30}, CoursePoint{c.x2, c.y2, 200});
    EXPECT_LT(AngleApart(held, b - 30 * 3.14159265358979 / 180), 1e-5);
  }
  // the same place written with either sign of 180 degrees
  EXPECT_EQ(RelativeBearing(CoursePoint{180, 10, 0}, CoursePoint{-180, 10, 0}), 0);
}

TEST(RelativeBearing, ReadsAnyFix) {
  struct Fix {
    double x, y, z, course;
  };
  Fix from{10, 60, 0, 90}, to{11, 60, 0, 0};
  // due east at 60 degrees north, seen while heading east
  EXPECT_LT(AngleApart(RelativeBearing(ToCoursePoint(from), ToCoursePoint(to)), 0), 1e-5);
}

TEST(PointInPolygon, EvenOddRuleWithEdges) {
  const std::vector<POINTF3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<POINTF3> closed = square;
  closed.push_back(square.front());
  // a U shape: the notch between the arms is outside
  const std::vector<POINTF3> u = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0},
                                  {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  struct Case {
    const std::vector<POINTF3>* polygon;
    float px, py;
    bool inside;
  } cases[] = {
      {&square, 0.5f, 0.5f, true},   {&square, 1.5f, 0.5f, false}, {&square, 0, 0.5f, true},
      {&square, 1, 0.5f, false},     {&square, 0.5f, 0, true},     {&square, 0.5f, 1, false},
      {&square, -0.1f, 0.5f, false}, {&closed, 0.5f, 0.5f, true},  {&closed, 1.5f, 0.5f, false},
      {&u, 0.5f, 2, true},           {&u, 1.5f, 2, false},         {&u, 2.5f, 2, true},
      {&u, 1.5f, 0.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
    EXPECT_EQ(PointInPolygon(*c.polygon, c.px, c.py), c.inside);
  }
  const std::vector<POINTF3> segment = {{0, 0, 0}, {1, 1, 0}};
  EXPECT_FALSE(PointInPolygon(segment, 0.5f, 0.5f));
  EXPECT_FALSE(PointInPolygon(std::span<const POINTF3>(square).first(1), 0, 0));
  EXPECT_FALSE(PointInPolygon({}, 0, 0));
}

TEST(NormalizeDegrees, AddsOrSubtractsOnce) {
  struct Case {
    int in, out;
  } cases[] = {{0, 0}, {359, 359}, {360, 0}, {370, 10}, {-10, 350}, {-360, 0}, {725, 365}};
  for (const auto& c : cases) {
    int angle = c.in;
    NormalizeDegrees(angle);
    EXPECT_EQ(angle, c.out) << c.in;
  }
}

}  // namespace
}  // namespace norvane
