// The calculators' measures: the path length by axis and unit, the polygon's area in square
// degrees and on the sphere, and the box that shows the points.
#include "tools/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace norvane {
namespace {

// kRad turns degrees into radians. kR is the sphere radius in metres that the expected areas are
// scaled by.
constexpr double kRad = std::numbers::pi / 180;
constexpr double kR = 6371000.0;

// The central angle between two points (haversine).
double Side(const CalculatorPoint& a, const CalculatorPoint& b) {
  // x is longitude and y is latitude, in degrees. Example: from (0,0) to (1,0), dLat is 0 and dLon
  // is 0.017453. h is sin²(0.0087266), about 7.6e-5, and the angle is 0.017453 rad. Times 6371 km
  // this gives the 111.19492 km used in the path cases.
  const double dLat = (b.y - a.y) * kRad, dLon = (b.x - a.x) * kRad;
  const double h =
      std::pow(std::sin(dLat / 2), 2) + std::cos(a.y * kRad) * std::cos(b.y * kRad) * std::pow(std::sin(dLon / 2), 2);
  return 2 * std::asin(std::sqrt(h));
}

// The area of a convex outline with great-circle sides, as a fan of triangles whose excess comes
// from their sides (L'Huilier's theorem).
double ConvexArea(const std::vector<CalculatorPoint>& points) {
  double total = 0;
  // Fans out from the first point: n points make n-2 triangles, and fewer than three points give
  // 0. A fan only covers a convex outline, which is why only the convex cases are checked against
  // it.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const double a = Side(points[0], points[i]), b = Side(points[i], points[i + 1]), c = Side(points[i + 1], points[0]);
    const double s = (a + b + c) / 2;
    // L'Huilier: tan(E/4) is the square root of this product of tangents, so 4·atan gives the
    // triangle's spherical excess E in steradians. Multiplied by R² below, that is its area.
    total +=
        4 *
        std::atan(std::sqrt(std::tan(s / 2) * std::tan((s - a) / 2) * std::tan((s - b) / 2) * std::tan((s - c) / 2)));
  }
  return total * kR * kR;
}

TEST(CalculatorPathLength, AddsPairsByAxisInTheLongDistanceUnit) {
  const std::vector<CalculatorPoint> degree{{0, 0, 0}, {1, 0, 0}};
  const std::vector<CalculatorPoint> twoLegs{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const std::vector<CalculatorPoint> climb{{5, 5, 0}, {5, 5, 500}};
  // text is a prefix that the formatted distance must start with. It shows a varying number of
  // digits, while a zero prints with six decimals. One degree along the equator is 111.19492 Km,
  // 69.09332 mi and 60.04045 Nmi for dmvl 0, 1 and 2.
  struct Case {
    const std::vector<CalculatorPoint>* points;
    int axis, dmvl;
    double total;
    const char* text;
  } cases[] = {
      {&degree, kAxisXY, 0, 111.19492, "111.19492"}, {&degree, kAxisXY, 1, 69.09332, "69.0933"},
      {&degree, kAxisXY, 2, 60.04045, "60.0404"},    {&twoLegs, kAxisXY, 0, 2 * 111.19492, "222.389"},
      {&degree, kAxisXZ, 0, 0, "0.000000 Km"},       {&degree, kAxisYZ, 2, 0, "0.000000 Nmi"},
      {&climb, kAxisXY, 0, 0, "0.000000 Km"},  // the altitude counts only with X-Y-Z
      {&climb, kAxisXYZ, 0, 0.5, "0.500000 Km"},     {&degree, kAxisXYZ, 1, 69.09332, "69.0933"},
  };
  for (const Case& c : cases) {
    // The altitude is in metres: the 500 m climb becomes 0.5 in Km. The X-Z and Y-Z cases show
    // that a purely east-west step adds nothing on those axes.
    const double total = CalculatorPathLength(*c.points, c.axis, c.dmvl);
    EXPECT_NEAR(total, c.total, 2e-4) << c.text;
    const std::string text = CalculatorDistanceText(total, c.dmvl);
    // rfind at position 0 is a starts-with test. The unit is checked from the end on the next
    // lines.
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    const char* unit = c.dmvl == 1 ? " mi" : c.dmvl == 2 ? " Nmi" : " Km";
    EXPECT_EQ(text.substr(text.size() - std::string(unit).size()), unit) << text;
  }
  // A single point has no pair to add, so the length is 0.
  EXPECT_EQ(CalculatorPathLength(std::vector<CalculatorPoint>{{1, 2, 3}}, kAxisXY, 0), 0);
}

// degrees is the plane area of x and y as drawn. The clockwise square expects the same 1e-4, so
// the direction a single loop turns does not change the sign. The 180th-meridian square is only
// 0.01 degrees wide, so the jump from 179.995 to -179.995 is taken as a short step. For the
// triangle the shoelace gives 0.5·|30·47.38 − 20·8.52|, which is 0.5·1251 = 625.5.
TEST(CalculatorPolygonArea, IsThePlaneAreaInDegreesAndTheSphereAreaInSquareMetres) {
  struct Case {
    const char* name;
    std::vector<CalculatorPoint> points;
    double degrees;
    bool convex;
  } cases[] = {
      {"0.01 degree square on the equator", {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}}, 1e-4, true},
      {"the same square clockwise", {{0, 0}, {0, 0.01}, {0.01, 0.01}, {0.01, 0}}, 1e-4, true},
      {"one degree square at 60 north", {{10, 60}, {11, 60}, {11, 61}, {10, 61}}, 1, true},
      {"across the 180th meridian", {{179.995, 0}, {-179.995, 0}, {-179.995, 0.01}, {179.995, 0.01}}, 1e-4, true},
      {"a field of 11 m by 7.6 m", {{8.5, 47}, {8.5001, 47}, {8.5001, 47.0001}, {8.5, 47.0001}}, 1e-8, true},
      {"a triangle of thousands of km", {{0, 0}, {30, 20}, {8.52, 47.38}}, 625.5, true},
      {"an L of three unit squares", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, false},
      {"three points on a line", {{0, 0}, {1, 1}, {2, 2}}, 0, false},
  };
  for (const Case& c : cases) {
    const CalculatorArea area = CalculatorPolygonArea(c.points);
    EXPECT_NEAR(area.squareDegrees, c.degrees, 1e-9) << c.name;
    if (c.convex) {
      // Only the convex cases are compared with the triangle fan, as a ratio, so the check holds
      // equally for a 11 m field and a triangle thousands of kilometres across.
      EXPECT_NEAR(area.squareMetres / ConvexArea(c.points), 1, 1e-7) << c.name;
    }
  }
  // near the equator a square degree is about 111.19 km squared; the L of three such squares
  const CalculatorArea square = CalculatorPolygonArea(cases[0].points);
  // 1e-4 square degrees rounds to 0.000 at three decimals. The square-metre line keeps three
  // decimals too.
  EXPECT_EQ(CalculatorAreaText(square), "0.000 deg^2\r\n1236431.168 m^2");
  const CalculatorArea l = CalculatorPolygonArea(cases[6].points);
  // The L's upper square lies between 1 and 2 degrees north, where cos(1.5°) is about 0.99966.
  // That square is about 3.4e-4 smaller, so the total is about 1.1e-4 below three equator squares,
  // which the 2e-4 tolerance allows.
  EXPECT_NEAR(l.squareMetres / (3 * ConvexArea(std::vector<CalculatorPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})), 1, 2e-4);
  const CalculatorArea degree = CalculatorPolygonArea(std::vector<CalculatorPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const std::string text = CalculatorAreaText(degree);
  // Only the integer part of the roughly 1.2364e10 m² is pinned, so rounding in the last digits
  // does not break the test.
  EXPECT_EQ(text.rfind("1.000 deg^2\r\n12363997753.", 0), 0u) << text;
  // Two points enclose nothing, so the area is exactly 0.
  EXPECT_EQ(CalculatorPolygonArea(std::vector<CalculatorPoint>{{0, 0}, {1, 1}}).squareMetres, 0);
}

TEST(CalculatorOutline, ACrossingIsToldWithTheNettedArea) {
  struct Case {
    const char* name;
    std::vector<CalculatorPoint> points;
    bool crosses;
  } cases[] = {
      {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
      {"a bow tie across the 180th meridian", {{179.5, 0}, {-179.5, 1}, {-179.5, 0}, {179.5, 1}}, true},
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false},
      {"a square with a corner taken twice", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {"a square across the 180th meridian", {{179.5, 0}, {-179.5, 0}, {-179.5, 1}, {179.5, 1}}, false},
      {"a triangle", {{0, 0}, {1, 0}, {0, 1}}, false},
      {"a star drawn in one line", {{0, 0}, {2, 6}, {4, 0}, {-1, 4}, {5, 4}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CalculatorOutlineCrossesItself(c.points), c.crosses) << c.name;

  // the bow tie's two loops turn opposite ways: their areas cancel
  const CalculatorArea tie = CalculatorPolygonArea(cases[0].points);
  EXPECT_NEAR(tie.squareDegrees, 0, 1e-12);
  EXPECT_EQ(CalculatorAreaText(tie, true),
            "0.000 deg^2\r\n0.000 m^2\r\nThe outline crosses itself: the loops that turn the other way are "
            "subtracted.");
}

TEST(CalculatorFitBox, CentresOnePointAndFitsMoreInTheMiddleHalf) {
  // The results show the order south, west, north, east, rotation. The world spans -90..90 and
  // -180..180, and current spans latitudes 40..50 and longitudes 0..20.
  const MapBox world{-90, -180, 90, 180, 30};
  const MapBox current{40, 0, 50, 20, 30};

  // One point keeps the current box's size, 20 wide and 10 high, and centres it there: 8±10 and
  // 47±5. The rotation of 30 becomes 0.
  const MapBox single = CalculatorFitBox(std::vector<CalculatorPoint>{{8, 47}}, current);
  EXPECT_DOUBLE_EQ(single.west, -2);
  EXPECT_DOUBLE_EQ(single.east, 18);
  EXPECT_DOUBLE_EQ(single.south, 42);
  EXPECT_DOUBLE_EQ(single.north, 52);
  EXPECT_EQ(single.rotationDeg, 0);

  // The point given twice spans nothing, so it is fitted like a single point.
  const MapBox twice = CalculatorFitBox(std::vector<CalculatorPoint>{{8, 47}, {8, 47}}, current);
  EXPECT_DOUBLE_EQ(twice.west, -2);
  EXPECT_DOUBLE_EQ(twice.north, 52);
  // centring moves the whole world's box as it is, as the map's centring does
  const MapBox moved = CalculatorFitBox(std::vector<CalculatorPoint>{{8.5, 47.25}}, world);
  // The width 360 centred on 8.5 gives -171.5..188.5, and 47.25+90 gives 137.25. Neither is
  // clamped to the world here.
  EXPECT_DOUBLE_EQ(moved.west, -171.5);
  EXPECT_DOUBLE_EQ(moved.east, 188.5);
  EXPECT_DOUBLE_EQ(moved.north, 137.25);

  // The points span x 1..3 and y 2..6. Doubling each span about the centre (2,4) gives 0..4 and
  // 0..8, so the points fill the middle half.
  const MapBox area = CalculatorFitBox(std::vector<CalculatorPoint>{{1, 2}, {3, 6}, {2, 4}}, world);
  EXPECT_DOUBLE_EQ(area.west, 0);
  EXPECT_DOUBLE_EQ(area.east, 4);
  EXPECT_DOUBLE_EQ(area.south, 0);
  EXPECT_DOUBLE_EQ(area.north, 8);

  // two points on the equator: a square box instead of one without height
  const MapBox parallel = CalculatorFitBox(std::vector<CalculatorPoint>{{0, 0}, {1, 0}}, world);
  EXPECT_DOUBLE_EQ(parallel.west, -0.5);
  EXPECT_DOUBLE_EQ(parallel.east, 1.5);
  EXPECT_DOUBLE_EQ(parallel.south, -1);
  EXPECT_DOUBLE_EQ(parallel.north, 1);

  // the box stays on the world
  const MapBox edge = CalculatorFitBox(std::vector<CalculatorPoint>{{170, 80}, {180, 90}}, world);
  EXPECT_DOUBLE_EQ(edge.east, 180);
  EXPECT_DOUBLE_EQ(edge.north, 90);
  EXPECT_DOUBLE_EQ(edge.west, 165);
}

}  // namespace
}  // namespace norvane
