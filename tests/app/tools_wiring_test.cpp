// The Tools area put in place of its shell: the calculator views paint their points on the maps
// area's map, whose tap zones work on them, a waypoint picked for a calculator returns to it with
// the map on the point, and the installed features keep a picture with a waypoint at the position.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/feature_wiring.h"
#include "app/map_test_support.h"
#include "app/maps_wiring.h"
#include "app_fixture.h"
#include "gps/gps_receiver.h"
#include "platform/image_store.h"
#include "tools/tools_area.h"
#include "waypoints/waypoint_tree.h"
#include "waypoints/waypoints.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane::test {
namespace {

constexpr int kCmd1DCalc = 221, kCmd3DCalc = 223, kCmdOk = 998;

TEST(ToolsWiring, CalculatorViewsShowTheirPointsOnTheMapWithItsTapZones) {
  AppFixture f;
  NoImages images;
  Camp waypoints;
  InstallMaps(*f.program, f.W(), images, &waypoints);
  ToolsArea& tools = InstallTools(*f.program, f.W());
  EXPECT_EQ(f.program->features.tools.get(), &tools);
  MapsFeature& maps = *f.program->features.maps;

  f.W().OnCommand(kCmd1DCalc, 0);
  ASSERT_EQ(f.W().CurrentView(), kViewCalculator1D);
  EXPECT_EQ(f.host.menus.back(), 91);

  // a waypoint picked from the list comes back to the calculator, the map centred on it
  f.W().OnCommand(kCmdCalcPointFromWaypoint, 0);
  EXPECT_TRUE(f.W().Picking());
  EXPECT_EQ(f.W().CurrentView(), kViewWaypoints);
  f.waypoints.selected = PickedWaypoint{8.5, 47.25, 400, "Hut", 0};
  f.W().OnCommand(kCmdOk, 0);
  EXPECT_FALSE(f.W().Picking());
  EXPECT_EQ(f.W().CurrentView(), kViewCalculator1D);
  EXPECT_EQ(f.host.menus.back(), 91);
  ASSERT_EQ(tools.Points().size(), 1u);
  EXPECT_EQ(tools.Points()[0], (CalculatorPoint{8.5, 47.25, 400}));
  MapBox box = *maps.Box();
  EXPECT_DOUBLE_EQ((box.west + box.east) / 2, 8.5);
  EXPECT_DOUBLE_EQ((box.south + box.north) / 2, 47.25);

  // the view paints the map of that box (its middle grid labels are the point's)
  RecordingCanvas canvas;
  f.W().OnPaint(canvas);
  EXPECT_TRUE(Has(canvas.texts, "47.2500")) << "the map's latitude labels";
  EXPECT_TRUE(Has(canvas.texts, "8.5000")) << "the map's longitude labels";

  // the zoom-in corner of the map works on the calculator view
  const double height = box.north - box.south;
  f.W().OnMouseDown(MouseButton::Left, 5, f.host.client.height - 5, 0);
  f.W().OnMouseUp(MouseButton::Left, 5, f.host.client.height - 5, 0);
  EXPECT_DOUBLE_EQ(maps.Box()->north - maps.Box()->south, height / 2);

  // on the 3D view the points are markers; a tap on one is a tap on the map (its position), not
  // on the waypoint whose place the point has in the waypoint list
  f.W().OnCommand(kCmd3DCalc, 0);
  RecordingCanvas markers;
  f.W().OnPaint(markers);
  const std::optional<Point> marker = maps.WorldToScreen(8.5, 47.25);
  ASSERT_TRUE(marker);
  EXPECT_FALSE(maps.MarkerTextAt(marker->x, marker->y));
  f.W().OnCommand(kCmd1DCalc, 0);

  // without a valid fix "Get point from GPS" asks, and No adds nothing; one point measures no
  // distance
  f.platform.ui.messageAnswers.push_back(IDNO);
  f.W().OnCommand(kCmdCalcPointFromGps, 0);
  EXPECT_EQ(f.platform.ui.messages.back().text, "Warning: Invalid/Simulated GPS Position! Continue?");
  EXPECT_EQ(tools.Points().size(), 1u);
  f.W().OnCommand(kCmdCalcMeasure, 0);
  EXPECT_EQ(f.platform.ui.messages.back().text, "Need at least 2 points for distance calculation!");
}

TEST(ToolsWiring, TheInstalledFeaturesKeepAPictureWithAWaypointAtThePosition) {
  AppFixture f;
  TrackAreas areas = InstallFeatures(*f.program, f.W());
  ASSERT_NE(dynamic_cast<ToolsArea*>(f.program->features.tools.get()), nullptr);
  f.program->features.waypoints->Start();
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) {
    fix.fixStatus = 1;
    fix.x = 8.5, fix.y = 47.25, fix.z = 400;
  });
  f.home.Write("summit.jpg", "not really a picture");
  const std::string picture = (f.home.dir / "summit.jpg").string();
  const size_t before = areas.waypoints.List().Size();

  // the chooser cancelled: no waypoint stays behind
  f.W().OnCommand(kCmdImageForPosition, 0);
  EXPECT_EQ(f.platform.ui.fileRequests.size(), 1u);
  EXPECT_EQ(areas.waypoints.List().Size(), before);
  EXPECT_EQ(areas.waypoints.Branch()->GetChildCount(), 0u);

  f.platform.ui.fileAnswers.push_back(picture);
  f.platform.ui.textAnswers.push_back("Summit view");
  f.W().OnCommand(kCmdImageForPosition, 0);
  ASSERT_EQ(areas.waypoints.List().Size(), before + 1);
  WAYPOINT added;
  ASSERT_TRUE(areas.waypoints.List().Get(before, added));
  EXPECT_EQ(WaypointName(added), "Summit view");
  EXPECT_DOUBLE_EQ(added.x, 8.5);
  EXPECT_DOUBLE_EQ(added.y, 47.25);
  const XMLElement* element = areas.waypoints.Branch()->GetChild(0);
  ASSERT_NE(element, nullptr);
  const XMLElement* associations = element->GetChild(0);
  ASSERT_NE(associations, nullptr);
  EXPECT_TRUE(associations->NameIs(kAssociationsTag));
  ASSERT_EQ(associations->GetChildCount(), 1u);
  XMLAttribute* file = associations->GetChild(0)->FindAttribute("f");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetValue(), picture);
  EXPECT_NE(f.home.Read("norv.xml").find("Summit view"), std::string::npos) << "saved with the waypoints";
}

}  // namespace
}  // namespace norvane::test
