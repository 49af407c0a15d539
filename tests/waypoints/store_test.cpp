/*
 * Exercises the waypoint store against a waypoint document branch held by WaypointsRig: the flat
 * list of every waypoint with pursuit targets appended, the list view that opens categories and
 * splits ordinary from space entries, row selection, the nearest-waypoint list, sightseeing visits
 * and start-up. Tests drive the store through its public calls and inspect the fake platform
 * list's columns and rows; RebuildWaypointList or Show must run after changing rig settings for
 * the change to show.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/coordinate_text.h"
#include "waypoints_rig.h"

namespace norvane::test {
namespace {

// Nested categories, a space category and space objects, and waypoints with associations.
const char* kBranch =
    "<w n=\"A\" x=\"1.000000\" y=\"2.000000\" z=\"3.000000\"/>"
    "<c n=\"Cat\">"
    "<w n=\"B\" x=\"4.5\" y=\"-5.25\" z=\"6\"><ass>< a n=\"note\" f=\"/tmp/note.wav\"/></ass></w>"
    "<c n=\"Inner\"><w n=\"C\" x=\"7\" y=\"8\" z=\"9\"/></c>"
    "<w a=\"1\" x=\"10\" y=\"11\" z=\"12\" n=\"Star\"/>"
    "</c>"
    "<c a=\"1\" n=\"Sky\"><w a=\"1\" x=\"-16.7\" y=\"6.75\" z=\"8.6\" n=\"Sirius\"/></c>"
    "<w x=\"0\" y=\"0\" n=\"D &amp; E\"/>";

// Waypoints inside nested and space categories count too; the `ass` child of B adds no entry.
TEST(FlatList, EveryWaypointInDocumentOrderWithoutCategoriesOrAssociations) {
  WaypointsRig rig(kBranch);
  EXPECT_EQ(rig.FlatNames(), (std::vector<std::string>{"A", "B", "C", "Star", "Sirius", "D & E"}));
  const WaypointList& list = rig.waypoints->List();
  EXPECT_EQ(list.DocumentCount(), 6u);
  EXPECT_EQ(list.Size(), 6u);
  WAYPOINT b;
  ASSERT_TRUE(list.Get(1, b));
  EXPECT_DOUBLE_EQ(b.x, 4.5);
  EXPECT_DOUBLE_EQ(b.y, -5.25);
  EXPECT_DOUBLE_EQ(b.z, 6);
  EXPECT_EQ(b.kind, kWaypointOrdinary);
  // Index 6 is one past the last entry, so Get fails.
  EXPECT_FALSE(list.Get(6, b));
}

// Pursuit targets come after the six document waypoints: target index 1 is list entry 7 and is
// shown as "Target 2", at a zero position until updated.
TEST(FlatList, PursuitTargetsFollowTheDocumentWaypoints) {
  WaypointsRig rig(kBranch);
  rig.online.targets = 2;
  rig.waypoints->RebuildWaypointList();
  WaypointList& list = rig.waypoints->List();
  EXPECT_EQ(list.DocumentCount(), 6u);
  ASSERT_EQ(list.Size(), 8u);
  WAYPOINT t;
  ASSERT_TRUE(list.Get(7, t));
  EXPECT_EQ(WaypointName(t), "Target 2");
  EXPECT_EQ(t.kind, kWaypointPursuitTarget);
  EXPECT_EQ(t.x, 0);
  // the pursuit worker moves a target while the UI thread rebuilds the list
  std::thread worker([&] {
    // Runs concurrently with rebuilds on this thread; the test only needs both sides to finish and
    // the list to stay usable.
    for (int i = 0; i < 2000; ++i) list.UpdateTarget(1, 3.5, 4.5, 5, "Bob");
  });
  for (int i = 0; i < 200; ++i) rig.waypoints->RebuildWaypointList();
  worker.join();
  EXPECT_TRUE(list.UpdateTarget(1, 3.5, 4.5, 5, "Bob"));
  ASSERT_TRUE(list.Get(7, t));
  EXPECT_EQ(WaypointName(t), "Bob");
  EXPECT_EQ(t.x, 3.5);
  // With two targets, index 2 is out of range and the update is refused.
  EXPECT_FALSE(list.UpdateTarget(2, 0, 0, 0));
  // pursuit off: the targets go
  rig.online.targets = 0;
  rig.waypoints->RebuildWaypointList();
  EXPECT_EQ(list.Size(), 6u);
}

TEST(ListView, OrdinaryAndSpaceRowsOfTheTop) {
  WaypointsRig rig(kBranch);
  rig.Show();
  EXPECT_EQ(rig.platform.list.columns, (std::vector<std::string>{"#", "N", "X", "Y", "Z"}));
  // numbers count every child, the space category is left out
  EXPECT_EQ(rig.Column(0), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"A", "<Cat>", "D & E"}));
  // By default X and Y are degree-minute-second text and Z has two decimals; category rows carry
  // only the number and the bracketed name.
  EXPECT_EQ(rig.platform.list.rows[0], (std::vector<std::string>{"1", "A", DMSText(1, 0), DMSText(2, 1), "3.00"}));
  EXPECT_EQ(rig.platform.list.rows[1].size(), 2u);

  rig.settings.xmv = 1;  // decimal: the stored text
  rig.Show();
  EXPECT_EQ(rig.platform.list.rows[0], (std::vector<std::string>{"1", "A", "1.000000", "2.000000", "3.00"}));

  rig.settings.xmv = 0;
  rig.Show(true);
  // Space mode lists only the space category.
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"<Sky>"}));
  rig.waypoints->OpenRow(0);
  // space objects always show their stored text
  EXPECT_EQ(rig.platform.list.rows[0], (std::vector<std::string>{"1", "Sirius", "-16.7", "6.75", "8.60"}));
  EXPECT_TRUE(rig.waypoints->SpaceMode());
  // "Back" climbs only in the ordinary list
  EXPECT_FALSE(rig.waypoints->ListGoUp());
}

TEST(ListView, CategoriesOpenAndBackGoesUp) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.waypoints->OpenRow(rig.Row("<Cat>"));
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"B", "<Inner>"}));
  // Star inside Cat is a space object, so it is left out and the numbering stops at 2.
  EXPECT_EQ(rig.Column(0), (std::vector<std::string>{"1", "2"}));
  rig.waypoints->OpenRow(rig.Row("<Inner>"));
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(rig.waypoints->ListGoUp());
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"B", "<Inner>"}));
  EXPECT_TRUE(rig.waypoints->ListGoUp());
  EXPECT_EQ(rig.waypoints->CurrentCategory(), nullptr);
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"A", "<Cat>", "D & E"}));
  // At the top there is nothing to climb to.
  EXPECT_FALSE(rig.waypoints->ListGoUp());
  // a waypoint row opens nothing; opening the view again starts at the top
  rig.waypoints->OpenRow(0);
  EXPECT_EQ(rig.Column(1)[0], "A");
  rig.waypoints->OpenRow(1);
  rig.Show();
  EXPECT_EQ(rig.waypoints->CurrentCategory(), nullptr);
}

TEST(ListView, SelectedWaypointAndCategoryRows) {
  WaypointsRig rig(kBranch);
  rig.Show();
  WAYPOINT w;
  XMLElement* a = rig.waypoints->SelectedWaypoint(0, false, &w);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(WaypointName(w), "A");
  EXPECT_DOUBLE_EQ(w.y, 2);
  // A category row is refused unless categories are allowed; when allowed, the out-record is
  // cleared, which is why x reads 0.
  EXPECT_EQ(rig.waypoints->SelectedWaypoint(1, false), nullptr);
  XMLElement* cat = rig.waypoints->SelectedWaypoint(1, true, &w);
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(cat->NameIs("c"));
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(rig.waypoints->SelectedWaypoint(-1, true), nullptr);  // nothing selected
  rig.platform.list.selected = {2};
  // Selected row 2 is D & E, which is child 3 of the branch because the hidden Sky occupies child
  // 2.
  EXPECT_EQ(rig.waypoints->SelectedWaypoint(-1, false, &w), rig.waypoints->Branch()->GetChild(3));
}

TEST(NearestList, SortedByDistanceWithoutNullPositionsAndNamelessRows) {
  WaypointsRig rig(
      "<w n=\"Far\" x=\"0.1\" y=\"0.05\" z=\"0\"/>"
      "<w n=\"Origin\" x=\"0\" y=\"0\" z=\"0\"/>"
      "<w x=\"0.02\" y=\"0\" z=\"0\"/>"
      "<w n=\"Near\" x=\"0\" y=\"0.01\" z=\"0\"/>"
      "<w a=\"1\" n=\"Star\" x=\"0\" y=\"0.001\" z=\"0\"/>"
      "<c n=\"Cat\"><w n=\"East\" x=\"0.03\" y=\"0\" z=\"0\"/></c>");
  rig.fix = WaypointsRig::Fix(0, 0, 90);  // heading east
  // Command 216 fills the nearest list from the rig's fix.
  rig.window.SendCommand(216, 0);
  EXPECT_EQ(rig.platform.list.columns, (std::vector<std::string>{"#", "N", "Distance", "Bearing"}));
  // the nameless entry at 2.2 km holds position 2
  ASSERT_EQ(rig.platform.list.rows.size(), 3u);
  // north seen heading east: 3/2 pi in single precision, times 180 / 3.1415927, truncated
  EXPECT_EQ(rig.platform.list.rows[0], (std::vector<std::string>{"1", "Near", "1.112", "269"}));
  // The entry at 0,0 and the space object Star are left out; the nameless entry is ranked but not
  // shown, so the numbers skip 2. East, inside Cat, is included.
  EXPECT_EQ(rig.Column(0), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"Near", "East", "Far"}));
  // East lies straight ahead along the heading, so its relative bearing is 0.
  EXPECT_EQ(rig.platform.list.rows[1][3], "0");
  // the unit is the long-distance setting
  rig.settings.dmvl = 2;
  rig.waypoints->FillNearestList(rig.fix);
  // 1.112 km divided by 1.852 gives 0.600 nautical miles.
  EXPECT_EQ(rig.platform.list.rows[0][2], "0.600");
}

TEST(Sightseeing, VisitedWithin100MetresWhileTheModeIsOn) {
  // At y = 0.000809 and 0.000989 degrees of latitude the points lie about 90 m and 110 m north of
  // the origin.
  WaypointsRig rig(
      "<c n=\"Walk\"><w n=\"At90\" x=\"0\" y=\"0.000809\" z=\"0\"/>"
      "<c n=\"Sub\"><w n=\"At110\" x=\"0\" y=\"0.000989\" z=\"0\"/></c></c>");
  rig.Show();
  rig.Select("<Walk>");
  // Adding a category takes its waypoints recursively, so Sub's waypoint is included.
  rig.waypoints->OnCommand(kCmdAddSights);
  ASSERT_EQ(rig.waypoints->Sights().size(), 2u);
  const GPS_CURRENT fix = WaypointsRig::Fix(0, 0);
  rig.waypoints->OnFix(fix);  // mode off: nothing
  EXPECT_EQ(rig.waypoints->Sights()[0].kind, kSightNotVisited);
  rig.waypoints->OnCommand(kCmdSightseeingMode);
  EXPECT_TRUE(rig.waypoints->SightseeingMode());
  rig.waypoints->OnFix(fix);
  // Only the point within 100 m is marked; the one at about 110 m stays unvisited.
  EXPECT_EQ(rig.waypoints->Sights()[0].kind, kSightVisited);
  EXPECT_EQ(rig.waypoints->Sights()[1].kind, kSightNotVisited);
  // Clear empties the list and leaves the mode
  rig.waypoints->OnCommand(kCmdClearSights);
  EXPECT_TRUE(rig.waypoints->Sights().empty());
  EXPECT_FALSE(rig.waypoints->SightseeingMode());
}

TEST(Start, MakesTheBranchWhenMissing) {
  WaypointsRig rig;
  rig.main.document = std::make_unique<XMLDocument>();
  // An empty document gets a fresh "waypoints" branch, and the list starts empty.
  rig.waypoints->Start();
  ASSERT_NE(rig.waypoints->Branch(), nullptr);
  EXPECT_TRUE(rig.waypoints->Branch()->NameIs("waypoints"));
  EXPECT_EQ(rig.waypoints->List().Size(), 0u);
}

}  // namespace
}  // namespace norvane::test
