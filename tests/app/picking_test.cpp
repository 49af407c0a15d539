#include <gtest/gtest.h>

#include "app/views.h"
#include "app_fixture.h"

namespace norvane::test {
namespace {

struct PickingFixture : AppFixture {
  std::optional<PickedWaypoint> selected;
  std::vector<std::string> seen;
  PickingFixture() {
    AppHooks& h = program->hooks;
    h.selectedWaypoint = [this] { return selected; };
    h.centreMapOn = [this](const PickedWaypoint& w) { seen.push_back("centre " + w.name); };
    h.calculatorAddPoint = [this](int view, const PickedWaypoint& w) {
      seen.push_back("calc " + std::to_string(view) + " " + w.name);
    };
    h.commands[CommandOwner::Options] = [this](int id, intptr_t param) {
      seen.push_back("options " + std::to_string(id) + " " + std::to_string(param));
      return answer;
    };
  }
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
  EXPECT_EQ(f.W().CurrentView(), 4);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_EQ(f.W().MenuId(), 99);
  EXPECT_FALSE(f.platform.list.visible);
  EXPECT_EQ(f.seen, std::vector<std::string>{"centre Home"});
}

TEST(Picking, OkOutsidePickingDoesNothing) {
  PickingFixture f;
  f.selected = PickedWaypoint{1, 2, 3, "A", 0};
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
  f.program->hooks.listGoUp = [&](int) {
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
  f.W().OnCommand(201, 0);
  f.W().OnCommand(388, 0);
  EXPECT_EQ(f.W().CurrentView(), 6);
  EXPECT_EQ(f.W().MenuId(), 90);
  f.platform.list.AddRow({"1", "Walk"}, 0);
  f.platform.list.AddRow({"2", "Ride"}, 0);
  f.platform.list.Select(1, true);
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.W().CurrentView(), 1);
  EXPECT_EQ(f.sim.calls, std::vector<std::string>{"track 1"});
  f.W().OnCommand(387, 0);
  f.W().OnCommand(998, 0);
  EXPECT_EQ(f.sim.calls.back(), "track 1 save");
}

TEST(Picking, WaypointAlarmsFromWaypointReopensTheDialogWithThePick) {
  PickingFixture f;
  f.W().OnCommand(204, 0);
  f.answer = 99;  // "From Wpt"
  f.W().OnCommand(1915, 0);
  EXPECT_EQ(f.W().CurrentView(), 7);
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
