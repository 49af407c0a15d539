#include "navigation/route_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nav_geometry.h"

namespace norvane::test {
namespace {

NavigationVars At(unsigned target) {
  NavigationVars v;
  v.targetIndex = target;
  return v;
}

// --- arrival at the last point ---

struct ArrivalCase {
  const char* name;
  double targetNorth;  // metres ahead of the fix
  double kmh;
  bool arrived;
};

class Arrival : public testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, ByDistanceOrByTime) {
  const ArrivalCase& c = GetParam();
  const std::vector<TrackPoint> route = RouteAt({{0, c.targetNorth}});
  NavigationVars v = At(0);
  const StepResult r = NavigateStep(v, route, FixAt(0, 0, c.kmh), NavigationSettings{}, 0);
  EXPECT_EQ(r.arrived, c.arrived);
  EXPECT_EQ(v.targetIndex, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Arrival,
                         testing::Values(ArrivalCase{"TenMetresAwayWithinFifteen", 10, 20, true},
                                         ArrivalCase{"TwoKilometresStandingStill", 2000, 0, false},
                                         ArrivalCase{"NinetyMetresAtTenMetresASecond", 90, 36, true},     // 9 s <= 10 s
                                         ArrivalCase{"HundredTwentyAtTenMetresASecond", 120, 36, false},  // 12 s
                                         ArrivalCase{"TwelveMetresStandingStill", 12, 0,
                                                     true}),  // distance still counts
                         [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

TEST(NavigateStep, TheThreeDimensionalMeasureCountsTheHeightDifference) {
  // 10 m ahead but 100 m higher: reached in 2D, far in 3D
  std::vector<TrackPoint> route{PointAt(0, 10, 0, 100)};
  NavigationVars v = At(0);
  NavigationSettings s;
  s.wrs = 1;
  EXPECT_TRUE(NavigateStep(v, route, FixAt(0, 0, 20), s, 0).arrived);
  s.use3D = true;
  EXPECT_FALSE(NavigateStep(v, route, FixAt(0, 0, 20), s, 0).arrived);
}

// --- intermediate targets ---

TEST(NavigateStep, StandingStillLeavesAnIntermediateTargetAlone) {
  const std::vector<TrackPoint> route = RouteAt({{0, 100}, {0, 200}});
  NavigationVars v = At(0);
  v.forceAdvance = true;
  NavigateStep(v, route, FixAt(0, 190, 0), NavigationSettings{}, 0);
  EXPECT_EQ(v.targetIndex, 0u);
  EXPECT_TRUE(v.forceAdvance);
}

TEST(NavigateStep, AFixNearerTheNextPointAdvancesAtOnce) {
  const std::vector<TrackPoint> route = RouteAt({{0, 300}, {0, 600}, {0, 900}});
  NavigationVars v = At(0);
  v.passDistTarget = 0.5;
  v.passDistNext = 0.7;
  v.passCounter = 2;
  NavigateStep(v, route, FixAt(0, 460), NavigationSettings{}, 0);
  EXPECT_EQ(v.targetIndex, 1u);  // 600 lies ahead of the fix: no re-choice
  EXPECT_EQ(v.passDistTarget, 0);
  EXPECT_EQ(v.passDistNext, 0);
  EXPECT_EQ(v.passCounter, 0);
}

TEST(NavigateStep, AReachedIntermediateTargetAdvances) {
  const std::vector<TrackPoint> route = RouteAt({{0, 300}, {0, 1000}, {0, 2000}});
  NavigationVars v = At(0);
  NavigateStep(v, route, FixAt(0, 290), NavigationSettings{}, 0);  // 10 m short
  EXPECT_EQ(v.targetIndex, 1u);
}

// Moving away from the target while closing on the next point, at 20 km/h: the first fix stores
// the distances, each further one adds the speed, and the target counts as passed once the sum
// exceeds rws.
TEST(NavigateStep, ThePassingTestAccumulatesTheSpeedAgainstRws) {
  const std::vector<TrackPoint> route = RouteAt({{0, 200}, {1000, -600}, {2000, -600}});
  for (auto [rws, fixesToAdvance] : {std::pair{3, 2}, std::pair{30, 3}}) {
    SCOPED_TRACE(rws);
    NavigationSettings s;
    s.rws = rws;
    NavigationVars v = At(0);
    NavigateStep(v, route, FixAt(0, 0), s, 0);
    EXPECT_GT(v.passDistTarget, 0.19);
    EXPECT_GT(v.passDistNext, v.passDistTarget);
    EXPECT_EQ(v.passCounter, 0);
    EXPECT_EQ(v.targetIndex, 0u);
    for (int k = 1; k < fixesToAdvance; ++k) {
      NavigateStep(v, route, FixAt(10.0 * k, 0), s, 0);
      if (k + 1 < fixesToAdvance) {
        EXPECT_EQ(v.passCounter, 20 * k);
        EXPECT_EQ(v.targetIndex, 0u);
      }
    }
    EXPECT_EQ(v.targetIndex, 1u);
    EXPECT_EQ(v.passCounter, 0);
    EXPECT_EQ(v.passDistTarget, 0);
  }
}

TEST(NavigateStep, ComingBackTowardsTheTargetResetsThePassingTest) {
  const std::vector<TrackPoint> route = RouteAt({{0, 200}, {1000, -600}});
  NavigationSettings s;
  s.rws = 30;
  NavigationVars v = At(0);
  NavigateStep(v, route, FixAt(0, 0), s, 0);
  NavigateStep(v, route, FixAt(10, 0), s, 0);
  EXPECT_EQ(v.passCounter, 20);
  NavigateStep(v, route, FixAt(10, 20), s, 0);  // closer to the target again
  EXPECT_EQ(v.passCounter, 0);
  EXPECT_EQ(v.passDistTarget, 0);
  EXPECT_EQ(v.passDistNext, 0);
  EXPECT_EQ(v.targetIndex, 0u);
}

TEST(NavigateStep, AForcedAdvanceReChoosesTheNearestPointWhenTheNextIsBehind) {
  const std::vector<TrackPoint> route = RouteAt({{0, 100}, {0, 200}, {0, 1000}, {0, 1100}});
  // the new target lies ahead: it stays
  NavigationVars ahead = At(0);
  ahead.forceAdvance = true;
  NavigateStep(ahead, route, FixAt(0, 0), NavigationSettings{}, 0);
  EXPECT_EQ(ahead.targetIndex, 1u);
  EXPECT_FALSE(ahead.forceAdvance);
  // the fix is already far beyond it: the nearest point of the whole route
  NavigationVars behind = At(0);
  behind.forceAdvance = true;
  NavigateStep(behind, route, FixAt(0, 1020), NavigationSettings{}, 0);
  EXPECT_EQ(behind.targetIndex, 2u);
  EXPECT_FALSE(behind.forceAdvance);
}

TEST(NavigateStep, AdvancingOntoTheLastPointEndsTheStep) {
  const std::vector<TrackPoint> route = RouteAt({{0, 100}, {0, 200}});
  NavigationVars v = At(0);
  v.forceAdvance = true;
  const StepResult r = NavigateStep(v, route, FixAt(0, 500), NavigationSettings{}, 0);
  EXPECT_EQ(v.targetIndex, 1u);
  EXPECT_FALSE(r.arrived);  // the arrival test waits for the next fix
}

TEST(NavigateStep, ATargetsSpeedLimitIsAdoptedWhenTheSpeedWarningIsOn) {
  std::vector<TrackPoint> route{PointAt(0, 1000, 50), PointAt(0, 2000)};
  NavigationSettings s;
  NavigationVars v = At(0);
  EXPECT_EQ(NavigateStep(v, route, FixAt(0, 0), s, 0).newSpeedLimit, 0);  // slw off
  s.slw = true;
  EXPECT_EQ(NavigateStep(v, route, FixAt(0, 0), s, 0).newSpeedLimit, 50);
  EXPECT_EQ(NavigateStep(v, route, FixAt(0, 0), s, 50).newSpeedLimit, 0);  // already in force
  route[0].speedLimit = 0;
  EXPECT_EQ(NavigateStep(v, route, FixAt(0, 0), s, 50).newSpeedLimit, 0);
}

TEST(NearestRoutePoint, TheFirstOneWinsOnTies) {
  const std::vector<TrackPoint> route = RouteAt({{0, 100}, {0, -100}, {0, 100}});
  EXPECT_EQ(NearestRoutePoint(route, FixAt(0, 0), false), 0u);
  EXPECT_EQ(NearestRoutePoint(route, FixAt(0, -90), false), 1u);
}

// --- the turn search ---

struct TurnCase {
  const char* name;
  double firstLeg;     // metres north of the fix
  double turnDegrees;  // the second leg's bearing
  double kmh;
  bool found;
};

class TurnSearchAt : public testing::TestWithParam<TurnCase> {};

// Heading north at the fix, the route runs north and then turns; swa 45 and muw 300 m.
TEST_P(TurnSearchAt, TurnsBeyondTheAngleWithinTheRangeAreFound) {
  const TurnCase& c = GetParam();
  const double turn = c.turnDegrees * 3.14159265358979 / 180;
  const std::vector<TrackPoint> route =
      RouteAt({{0, c.firstLeg}, {100 * std::sin(turn), c.firstLeg + 100 * std::cos(turn)}});
  const TurnSearch r = SearchNextTurn(route, 0, FixAt(0, 0, c.kmh), NavigationSettings{});
  EXPECT_EQ(r.found, c.found);
  // the first leg lies dead ahead (0), so the first bearing is taken from the next segment
  const double clockwise = turn < 0 ? turn + 2 * 3.14159265358979 : turn;
  EXPECT_NEAR(r.firstBearing, clockwise, 0.02);
  if (c.found) {
    EXPECT_NEAR(r.distance, c.firstLeg / 1000, 0.002);
    EXPECT_NEAR(r.angle, clockwise, 0.02);
  } else {
    EXPECT_EQ(r.distance, 0);
    EXPECT_EQ(r.angle, r.firstBearing);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnSearchAt,
                         testing::Values(TurnCase{"ThirtyDegreesIsNoTurn", 100, 30, 20, false},
                                         TurnCase{"SixtyDegreesIsATurn", 100, 60, 20, true},
                                         TurnCase{"SixtyDegreesLeftIsATurn", 100, -60, 20, true},
                                         TurnCase{"BeyondTheRangeAndTheTime", 500, 60, 20, false},
                                         TurnCase{"BeyondTheRangeButWithinTheTime", 500, 60, 200,
                                                  true}),  // 9 s at 200 km/h
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST(SearchNextTurn, EverySegmentIsComparedWithTheCourse) {
  // two turns of 30 degrees each: against the previous segment neither exceeds 45, against the
  // course the second (60) does
  const double a = 30 * 3.14159265358979 / 180;
  const std::vector<TrackPoint> route =
      RouteAt({{0, 100},
               {100 * std::sin(a), 100 + 100 * std::cos(a)},
               {100 * std::sin(a) + 100 * std::sin(2 * a), 100 + 100 * std::cos(a) + 100 * std::cos(2 * a)}});
  const TurnSearch r = SearchNextTurn(route, 0, FixAt(0, 0), NavigationSettings{});
  EXPECT_TRUE(r.found);
  EXPECT_NEAR(r.distance, 0.2, 0.002);
}

// --- figures ---

TEST(Progress, DistancesAndTimesToTheTargetAndToTheEnd) {
  const std::vector<TrackPoint> route = RouteAt({{0, 100}, {0, 1000}, {0, 2000}});
  const NavigationFigures f = Progress(route, 1, FixAt(0, 0, 36), 0);
  EXPECT_EQ(f.PositionText(), "2/3");
  EXPECT_NEAR(f.targetDistance, 1.0, 0.002);
  EXPECT_NEAR(f.endDistance, 2.0, 0.004);
  EXPECT_NEAR(f.targetSeconds, 100, 1);
  EXPECT_NEAR(f.endSeconds, 200, 1);
  UnitSettings units;
  EXPECT_EQ(f.DistanceText(false, units).substr(f.DistanceText(false, units).find("\r\n")), "\r\n00:01:40");
  const NavigationFigures still = Progress(route, 0, FixAt(0, 0, 0), 0);
  EXPECT_EQ(still.targetSeconds, -1);
  EXPECT_EQ(still.DistanceText(true, units).substr(still.DistanceText(true, units).find("\r\n")), "\r\n");
  EXPECT_EQ(ClockText(3 * 3600 + 5 * 60 + 7), "03:05:07");
}

}  // namespace
}  // namespace norvane::test
