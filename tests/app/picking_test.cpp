/*
 * Drives the main window's picking mode through the fixture's fake areas. A pick command or
 * StartPicking puts the waypoint list up with menu 90 and remembers the view to return to. OK
 * (998) offers the pick to the areas, and Back (999) leaves the pick. Each area's callback logs
 * the picks it takes into seen, so a test checks both the window's views and menus and which area
 * heard what, in order.
 */
#include <gtest/gtest.h>

#include "app/views.h"
#include "app_fixture.h"

namespace norvane::test {
namespace {

// The areas that take picks: the map centres on a waypoint picked for 337, a calculator takes
// the waypoint picked for it, the waypoint alarms (1915) ask for a pick when their dialog says
// "From Wpt" (99) and get it back as their command.
struct PickingFixture : AppFixture {
  // A reference into the fake waypoints area: assigning it makes the list report a selected
  // waypoint, and while it stays empty OK finds nothing to pick.
  std::optional<PickedWaypoint>& selected = waypoints.selected;
  std::vector<std::string> seen;
  PickingFixture() {
    maps.onPicked = [this](const Pick& pick) {
      // Returning false declines the pick; only picks started with state 337 centre the map.
      if (pick.state != 337) return false;
      seen.push_back("centre " + pick.waypoint->name);
      return true;
    };
    tools.onPicked = [this](const Pick& pick) {
      // Accepts by the view the pick came from, not by its state: CalculatorGetsThePickedPoint
      // leaves view 23 and logs "calc 23 Peak".
      if (!IsCalculatorView(pick.previousView)) return false;
      seen.push_back("calc " + std::to_string(pick.previousView) + " " + pick.waypoint->name);
      return true;
    };
    alarms.onCommand = [this](int id, intptr_t param) {
      seen.push_back("options " + std::to_string(id) + " " + std::to_string(param));
      // With answer 99 the alarms start their own pick under their command id; when it ends the
      // window calls onCommand again with the waypoint's last value as param, the 42 logged in
      // WaypointAlarmsFromWaypoint.
      if (answer == 99) W().StartPicking(id, 207, kPickingForAlarms);
      return answer;
    };
  }
  // Read by the alarms callback on each call, so a test sets it before sending 1915 and changes it
  // before OK.
  int answer = 0;
};

TEST(Picking, CentreWaypointPicksFromTheListAndCentresTheMap) {
  PickingFixture f;
  f.W().OnCommand(204, 0);
  f.W().OnCommand(337, 0);
  EXPECT_EQ(f.W().CurrentView(), 7);
  EXPECT_TRUE(f.W().Picking());
  EXPECT_EQ(f.W().PickingState(), 337);
  EXPECT_EQ(f.W().PreviousView(), 4);
  EXPECT_EQ(f.W().MenuId(), 90);
  EXPECT_TRUE(f.platform.list.visible);

  f.W().OnCommand(998, 0);  // nothing selected: nothing happens
  EXPECT_EQ(f.W().CurrentView(), 7);
  EXPECT_TRUE(f.seen.empty());

  f.selected = PickedWaypoint{8.5, 47.3, 400, "Home", 3};
  f.W().OnCommand(998, 0);
  // With a waypoint selected, OK ends the pick, returns to the remembered view 4 with menu 99, and
  // the maps area logs the centring.
  EXPECT_EQ(f.W().CurrentView(), 4);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_EQ(f.W().MenuId(), 99);
  EXPECT_FALSE(f.platform.list.visible);
  EXPECT_EQ(f.seen, std::vector<std::string>{"centre Home"});
}

TEST(Picking, APickNoAreaTakesRepaints) {
  PickingFixture f;
  f.W().OnCommand(201, 0);
  f.W().StartPicking(1240, 207, kPickingRequest);  // a state none of the areas takes
  f.selected = PickedWaypoint{1, 2, 3, "A", 0};
  f.platform.clock.Advance(1000);
  // No area took the pick, yet the window still leaves picking for view 1 and repaints once.
  int before = f.host.Repaints();
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_TRUE(f.seen.empty());
  EXPECT_EQ(f.host.Repaints(), before + 1);
}

TEST(Picking, OkOutsidePickingDoesNothing) {
  PickingFixture f;
  f.selected = PickedWaypoint{1, 2, 3, "A", 0};
  // 207 only opens the list; without a pick running, OK leaves view 7 and its menu 93 as they are.
  f.W().OnCommand(207, 0);
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 7);
  EXPECT_EQ(f.W().MenuId(), 93);
  EXPECT_TRUE(f.seen.empty());
}

TEST(Picking, BackReturnsToThePreviousViewWithTheCalculatorMenu) {
  PickingFixture f;
  f.W().OnCommand(222, 0);
  f.W().StartPicking(0, 207, kPickingRequest);
  EXPECT_EQ(f.W().MenuId(), 90);
  f.W().OnCommand(999, 0);
  // Back restores the remembered calculator view 22 with its menu 91, not the GPS menu 99.
  EXPECT_EQ(f.W().CurrentView(), 22);
  EXPECT_EQ(f.W().MenuId(), 91);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_FALSE(f.platform.list.visible);
  EXPECT_TRUE(f.seen.empty());
}

TEST(Picking, CalculatorGetsThePickedPoint) {
  PickingFixture f;
  f.W().OnCommand(223, 0);
  f.W().StartPicking(0, 207, kPickingRequest);
  f.selected = PickedWaypoint{1, 2, 3, "Peak", 0};
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 23);
  EXPECT_EQ(f.W().MenuId(), 91);
  EXPECT_EQ(f.seen, std::vector<std::string>{"calc 23 Peak"});
}

TEST(Picking, BackOutsidePickingGoesUpACategoryOrToTheGpsView) {
  PickingFixture f;
  bool inCategory = true;
  // The first call reports a category left and the second reports the top, so one Back stays in
  // view 6 and the next goes to the GPS view.
  f.tracks.onListGoUp = [&](int) {
    bool was = inCategory;
    inCategory = false;
    return was;
  };
  f.W().OnCommand(206, 0);
  f.W().OnCommand(999, 0);
  EXPECT_EQ(f.W().CurrentView(), 6);  // went up
  f.W().OnCommand(999, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_EQ(f.W().MenuId(), 99);
  EXPECT_FALSE(f.platform.list.visible);
}

TEST(Picking, SimulationTrackPickNeedsNoWaypoint) {
  PickingFixture f;
  std::vector<std::string> picks;
  f.gps.onPicked = [&](const Pick& pick) {
    EXPECT_FALSE(pick.waypoint);
    picks.push_back(std::to_string(pick.state) + " row " + std::to_string(pick.row));
    return true;
  };
  f.W().OnCommand(201, 0);
  f.W().OnCommand(388, 0);
  EXPECT_EQ(f.W().CurrentView(), 6);
  EXPECT_EQ(f.W().MenuId(), 90);
  f.platform.list.AddRow({"1", "Walk"}, 0);
  f.platform.list.AddRow({"2", "Ride"}, 0);
  // Rows of the plain list, not waypoints: the GPS area gets the selected row index 1 and an empty
  // waypoint.
  f.platform.list.Select(1, true);
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_EQ(picks, std::vector<std::string>{"388 row 1"});
  // 387 starts another pick; the row selected before is still selected, so OK hands over row 1
  // again.
  f.W().OnCommand(387, 0);
  f.W().OnCommand(998, 0);
  EXPECT_EQ(picks.back(), "387 row 1");
}

TEST(Picking, WaypointAlarmsFromWaypointReopensTheDialogWithThePick) {
  PickingFixture f;
  f.W().OnCommand(204, 0);
  f.answer = 99;  // "From Wpt"
  f.W().OnCommand(1915, 0);
  EXPECT_EQ(f.W().CurrentView(), 7);
  // A pick for the alarms keeps no previous view (-1), so its OK goes to the GPS view 1 rather
  // than back to view 4.
  EXPECT_EQ(f.W().PreviousView(), -1);
  EXPECT_TRUE(f.W().Picking());
  f.answer = 1;
  f.selected = PickedWaypoint{1, 2, 3, "Gate", 42};
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_EQ(f.seen, (std::vector<std::string>{"options 1915 0", "options 1915 42"}));
}

TEST(Picking, BackFromTheWaypointAlarmsPickGoesToTheGpsView) {
  PickingFixture f;
  f.W().OnCommand(204, 0);
  f.answer = 99;
  f.W().OnCommand(1915, 0);
  f.W().OnCommand(999, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_EQ(f.W().MenuId(), 99);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_FALSE(f.platform.list.visible);
}

}  // namespace
}  // namespace norvane::test
