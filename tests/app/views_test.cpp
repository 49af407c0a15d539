/*
 * Tests the main window's view table, view cycle and menus through AppFixture. Each view command
 * is sent with OnCommand, and the test checks the current view, title, menu id, list visibility,
 * list columns and the last hotkey flag the host recorded. ViewCycleCommand is tested directly, as
 * a function of view, selecting command, direction, 3D map mode and playback. It is also tested
 * through Right/Left key presses, whose posted work runs in RunPosted. The table-driven tests
 * build a fresh fixture per case, so no state carries from one case to the next.
 */
#include "app/views.h"

#include <gtest/gtest.h>

#include "app/menus.h"
#include "app_fixture.h"

namespace norvane::test {
namespace {

TEST(ViewTable, CommandsSetViewTitleMenuListAndHotkeys) {
  // One row per view command: menu is the menu id expected after switching from the GPS view, and
  // hotkeys is the last flag the host records.
  struct Case {
    int command, view;
    const char* title;
    int menu;  // after the switch (from the GPS view's 99)
    bool list;
    bool hotkeys;
  };
  // The 350 and 360 rows have no view of their own here: from the GPS view both show map view 4
  // with its hotkeys.
  const Case cases[] = {
      {201, 1, "NORV DEBUG", 99, false, false},   {204, 4, "Map", 99, false, true},
      {205, 5, "Satellite", 99, false, false},    {206, 6, "Tracks", 95, true, false},
      {207, 7, "Waypoints", 93, true, false},     {218, 18, "Astro Waypoints", 83, true, false},
      {209, 9, "Statistics", 99, true, false},    {210, 10, "Custom Maps", 97, true, false},
      {211, 11, "Sun", 99, false, false},         {212, 12, "Moon", 99, false, false},
      {213, 13, "Path", 99, false, true},         {214, 14, "Compass", 99, false, false},
      {215, 15, "Speedometer", 99, false, false}, {216, 16, "Nearest Waypoints", 99, true, false},
      {219, 19, "NORV DEBUG", 99, false, false},  {221, 21, "1D Calc", 91, false, true},
      {222, 22, "2D Calc", 91, false, true},      {223, 23, "3D Calc", 91, false, true},
      {229, 29, "NORV DEBUG", 99, false, false},  {231, 31, "Sports", 81, true, false},
      {232, 32, "NORV DEBUG", 99, false, false},  {350, 4, "Map", 99, false, true},
      {360, 4, "Map", 99, false, true},
  };
  for (const Case& c : cases) {
    AppFixture f;
    // Starting on the GPS view fixes the menu at 99, and clearing hotkeys afterwards makes the
    // checked flag come from the second command alone.
    f.W().OnCommand(201, 0);
    f.host.hotkeys.clear();
    f.W().OnCommand(c.command, 0);
    EXPECT_EQ(f.W().CurrentView(), c.view) << c.command;
    EXPECT_EQ(f.W().Title(), c.title) << c.command;
    EXPECT_EQ(f.platform.ui.titles.back(), c.title) << c.command;
    EXPECT_EQ(f.W().MenuId(), c.menu) << c.command;
    EXPECT_EQ(f.platform.list.visible, c.list) << c.command;
    // Asserted rather than expected, so that back() is never called on an empty vector.
    ASSERT_FALSE(f.host.hotkeys.empty()) << c.command;
    EXPECT_EQ(f.host.hotkeys.back(), c.hotkeys) << c.command;
  }
}

// Unlike the table's commands, the raw log (299) sends no hotkey flag at all and keeps the menu it
// found. Its single column follows the window width: 475 after OnSize(480, 640).
TEST(ViewTable, RawLogKeepsMenuAndHotkeysAndNamesItsColumn) {
  AppFixture f;
  f.W().OnCommand(204, 0);
  f.host.hotkeys.clear();
  f.W().OnCommand(299, 0);
  EXPECT_EQ(f.W().CurrentView(), 99);
  EXPECT_EQ(f.W().Title(), "Raw");
  EXPECT_TRUE(f.host.hotkeys.empty());
  EXPECT_TRUE(f.platform.list.visible);
  EXPECT_EQ(f.platform.list.columns, std::vector<std::string>{"Raw"});
  EXPECT_EQ(f.platform.list.columnWidths[0], 235);
  f.W().OnSize(480, 640);
  EXPECT_EQ(f.platform.list.columnWidths[0], 475);
}

// The raw log is first given one line, then each list view is opened as a pick. That list must
// come up with its own columns and zero rows, so the pick cannot offer the log's line.
TEST(ViewTable, ListViewsShowTheirOwnColumnsAndNoRowsOfAnotherView) {
  struct Case {
    int command;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {206, {"#", "Name", "Pts", "Km", "Type"}},
      {207, {"#", "N", "X", "Y", "Z"}},
      {218, {"#", "N", "X", "Y", "Z"}},
      {209, {"Name", "Value"}},
      {210, {"#", "West, North", "East, South"}},
      {216, {"#", "N", "Distance", "Bearing"}},
      {231, {"Name", "", "", ""}},
  };
  // A fresh fixture per case, so each list view starts from the raw log's one row and not from the
  // previous case's list.
  for (const Case& c : cases) {
    AppFixture f;
    f.W().OnCommand(299, 0);
    f.W().OnGpsData(GpsMessage{.sentence = "$GPGGA,1", .kind = kKindGga});
    ASSERT_EQ(f.platform.list.RowCount(), 1) << c.command;
    f.W().OnCommand(c.command, kPickingRequest);  // a pick would offer the log's line
    EXPECT_EQ(f.platform.list.columns, c.columns) << c.command;
    EXPECT_EQ(f.platform.list.RowCount(), 0) << c.command;
    EXPECT_TRUE(f.platform.list.visible) << c.command;
  }
}

// The raw log's line survives a trip through a drawn view, which leaves the list alone. Once the
// track list has taken the list and added a row, returning to 299 clears the rows and restores the
// single "Raw" column.
TEST(ViewTable, TheRawLogKeepsItsLinesOnlyWhileNoOtherListTookTheList) {
  AppFixture f;
  f.W().OnCommand(299, 0);
  f.W().OnGpsData(GpsMessage{.sentence = "$GPGGA,1", .kind = kKindGga});
  f.W().OnCommand(201, 0);  // a drawn view leaves the list alone
  f.W().OnCommand(299, 0);
  EXPECT_EQ(f.platform.list.rows, (std::vector<std::vector<std::string>>{{"$GPGGA,1"}}));
  f.W().OnCommand(206, 0);
  f.platform.list.AddRow({"1", "track", "12", "", ""}, 0);  // as the track list fills it
  f.W().OnCommand(299, 0);
  EXPECT_EQ(f.platform.list.RowCount(), 0);
  EXPECT_EQ(f.platform.list.columns, std::vector<std::string>{"Raw"});
}

TEST(ViewTable, TrackListColumnsFollowTheDistanceUnit) {
  // dmvl="2" in the config switches the distance column from "Km" to "Nmi"; the five widths stay
  // 40 each.
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><norv dmvl="2"/></cfg></norv>)");
  f.W().OnCommand(206, 0);
  EXPECT_EQ(f.platform.list.columns, (std::vector<std::string>{"#", "Name", "Pts", "Nmi", "Type"}));
  EXPECT_EQ(f.platform.list.columnWidths, (std::map<int, int>{{0, 40}, {1, 40}, {2, 40}, {3, 40}, {4, 40}}));
}

TEST(ViewCycle, RightFromTheGpsViewWalksTheCycleAndWraps) {
  AppFixture f;
  // a maps area: 350 turns the map 3D, 204 back to 2D; pans never move, so Right goes on round
  // the cycle
  f.maps.onViewCommand = [&](int command, int) {
    // The stub tracks the map's 3D mode from the commands the maps area hears, as a real maps
    // owner would.
    if (command == 350) f.maps.in3D = true;
    if (command == 204) f.maps.in3D = false;
  };
  f.W().OnCommand(201, 0);
  std::vector<int> walked;
  for (int i = 0; i < 17; ++i) {
    f.W().OnKeyDown(vk::kRight, 0);
    f.RunPosted();
    walked.push_back(f.W().CurrentView());
  }
  // View 4 appears twice because 204 (2D) and 350 (3D) are separate cycle entries showing the same
  // view; after Sports (31) comes the raw log (99), then the walk wraps to GPS (1).
  EXPECT_EQ(walked, (std::vector<int>{15, 5, 4, 4, 19, 29, 32, 6, 7, 16, 14, 11, 12, 9, 31, 99, 1}));
}

TEST(ViewCycle, CommandsOfTheCycle) {
  // Next from each entry (3D map: 350 skipped after 204).
  std::vector<int> next;
  int view = 1, command = 201;
  // The pure cycle from 201, with map3D true and no playback; the 17 commands end 201, 215,
  // showing the wrap.
  for (int i = 0; i < 17; ++i) {
    command = ViewCycleCommand(view, command, true, true, false);
    next.push_back(command);
    // The result is dereferenced unchecked, so every command the cycle returns must be in the view
    // table.
    view = FindViewCommand(command)->viewId;
  }
  EXPECT_EQ(next,
            (std::vector<int>{215, 205, 204, 219, 229, 232, 206, 207, 216, 214, 211, 212, 209, 231, 299, 201, 215}));
  struct Case {
    int view, selectedBy;
    bool next, map3D, playing;
    int command;
  };
  const Case cases[] = {
      {4, 204, true, false, false, 350},    // 2D map: the 3D map comes next
      {4, 0, true, false, false, 350},      // a map shown without a view command counts as 204
      {4, 350, true, false, false, 219},    // the 3D entry moves on, whatever the map's mode
      {4, 350, true, true, false, 219},     //
      {4, 350, false, false, false, 204},   //
      {4, 360, true, true, false, 219},     // the polar 3D map stands in the map's place; 3D skips 350
      {1, 201, false, false, false, 299},   //
      {99, 299, true, false, false, 201},   //
      {19, 219, false, false, false, 350},  //
      {5, 205, false, false, false, 215},   //
      {5, 204, false, false, false, 215},   // a command of another view is no place in the cycle
      // Playback: the path view follows the GPS view.
      {1, 201, true, false, true, 213},    //
      {13, 213, false, false, true, 201},  //
      {13, 213, true, false, true, 215},   //
      // Views outside the cycle start it afresh.
      {9999, 0, true, false, false, 201},  //
      {0, 0, false, false, false, 299},    //
  };
  // Each case is a single call; the output names the view, selecting command and direction of any
  // failing row.
  for (const Case& c : cases)
    EXPECT_EQ(ViewCycleCommand(c.view, c.selectedBy, c.next, c.map3D, c.playing), c.command)
        << c.view << " " << c.selectedBy << (c.next ? " next" : " previous");
}

TEST(ViewCycle, WalksPastTheMapWhileThe3DMapIsMissing) {
  // The cycle is chosen by selecting command, so both map entries are still walked even when 350
  // leaves the map 2D.
  AppFixture f;  // no map owner: 350 leaves the map as it is
  f.W().OnCommand(201, 0);
  auto walk = [&](int key, int steps) {
    std::vector<int> views;
    for (int i = 0; i < steps; ++i) {
      f.W().OnKeyDown(key, 0);
      f.RunPosted();
      views.push_back(f.W().CurrentView());
    }
    return views;
  };
  EXPECT_EQ(walk(vk::kRight, 17), (std::vector<int>{15, 5, 4, 4, 19, 29, 32, 6, 7, 16, 14, 11, 12, 9, 31, 99, 1}));
  // Five more steps from GPS: 15, 5, 4, 4, then flight view 19.
  walk(vk::kRight, 5);  // to the flight view
  ASSERT_EQ(f.W().CurrentView(), 19);
  // Going Left from 19 retraces 350 then 204 (both view 4), then 5 and 15.
  EXPECT_EQ(walk(vk::kLeft, 4), (std::vector<int>{4, 4, 5, 15}));
}

TEST(ViewSwitch, AreasHearViewCommandsWithThePreviousView) {
  AppFixture f;
  std::vector<std::pair<int, int>> seen;
  // Records each view command the maps area hears, paired with the view that was current before
  // it.
  f.maps.onViewCommand = [&](int command, int previous) { seen.push_back({command, previous}); };
  f.W().OnCommand(213, 0);
  f.W().OnCommand(204, 0);
  f.W().OnCommand(350, 0);
  f.W().OnCommand(213, 0);
  f.W().OnCommand(360, 0);  // keeps the path view, and the maps area still hears it
  EXPECT_EQ(f.W().CurrentView(), kViewPath);
  // The first previous view is 0, the window's starting view. The 360 command keeps the path view
  // (13) and is still passed on with previous 13.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{213, 0}, {204, 13}, {350, 4}, {213, 4}, {360, 13}}));
}

TEST(Menus, EveryMenuHasItsCommands) {
  // The lambda takes itself as its first argument because a lambda cannot name itself. It searches
  // submenus depth first, so a command nested at any depth counts.
  auto contains = [](const auto& self, const std::vector<MenuItem>& items, int command,
                     const std::string& text) -> bool {
    for (const MenuItem& item : items)
      if ((item.command == command && item.text == text) || self(self, item.submenu, command, text)) return true;
    return false;
  };
  struct Case {
    int menu, command;
    const char* text;
  };
  const Case cases[] = {
      {99, 201, "GPS"},
      {99, 299, "Raw log"},
      {99, 102, "Connect"},
      {99, 401, "Switch to SIRF Binary"},
      {99, 1999, "ALL options..."},
      {99, 805, "640x480"},
      {99, 1202, "Start Recording..."},
      {99, 11016, "rZ --"},
      {99, 198, "About..."},
      {95, 1251, "In map"},
      {95, 1405, "End Joining (Finish)"},
      {95, 1323, "Export ALL tracks to Directory"},
      {93, 1241, "Add manually..."},
      {93, 1399, "Google Map"},
      {93, 1358, "Save current sightseeing list"},
      {83, 1240, "Edit..."},
      {91, 1105, "Measure!"},
      {90, 998, "OK"},
      {90, 999, "Back"},
      {81, 1523, "Stop"},
      {81, 1504, "Progressive Speed"},
      {97, 1293, "Load in Map"},
  };
  for (const Case& c : cases) {
    Menu menu = LoadMenu(c.menu);
    EXPECT_EQ(menu.id, c.menu);
    EXPECT_TRUE(contains(contains, menu.items, c.command, c.text)) << c.menu << " " << c.command;
  }
  // The main menu's first two items are the Views and Tools entries, in that order.
  Menu main = LoadMenu(99);
  EXPECT_EQ(main.items[0].text, "Views");
  EXPECT_EQ(main.items[1].text, "Tools");
}

}  // namespace
}  // namespace norvane::test
