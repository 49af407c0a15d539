// The Tools area on the fake platform: the calculators' commands (axis, enter point, point from
// the fix, pick from the waypoints, clear, measure), their paint through the map, the camera
// options and the picture commands.
#include "tools/tools_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/xyz_dialog.h"
#include "core/text.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "support/fake_window_control.h"
#include "support/null_canvas.h"
#include "tools/tools_dialogs.h"
#include "xml/xml_document.h"

namespace norvane::test {
namespace {

// The map of the calculator views: records each paint's points and kind and each box shown.
struct RecordingMap : CalculatorMap {
  std::vector<std::vector<GPS_POSITION>> paints;
  std::vector<int> kinds, views;
  MapBox box{40, 0, 50, 20, 15};
  std::vector<MapBox> shown;
  // Each call appends one entry to paints, kinds and views, so an index refers to the same paint
  // in all three.
  bool Paint(Canvas&, int viewId, std::span<const GPS_POSITION> points, int kind) override {
    paints.emplace_back(points.begin(), points.end());
    kinds.push_back(kind);
    views.push_back(viewId);
    return true;
  }
  std::optional<MapBox> Box() const override { return box; }
  void Show(const MapBox& b) override { shown.push_back(b), box = b; }
};

// Members are built in declaration order, so area, declared last, receives the fake ui, settings,
// document, window and map already built. The fix callback captures this and reads fix at each
// call, so a test can change fix after construction.
struct ToolsRig {
  // window.view is the view the area takes as current; the 1D calculator by default.
  explicit ToolsRig(int view = kViewCalculator1D) { window.view = view; }
  FakeUi ui;
  TextTable texts;
  SettingsValues settings;
  XMLDocument document;
  FakeWindowControl window;
  RecordingMap map;
  GPS_CURRENT fix;
  ToolsArea area{ui, texts, settings, &document, window, ToolsLinks{[this] { return fix; }, &map, nullptr}};

  int Command(int id) { return area.OnCommand(id, 0); }
  // Enters a point through the XYZ dialog: the visible edits are typed in order.
  void Enter(double x, double y, double z) {
    // The script must be queued before the command that opens the dialog. std::to_string writes
    // six decimals, so 0.01 is typed as "0.010000".
    ui.dialogScripts.push_back([=](FakeDialog& d) {
      if (d.At(kXyzEditX).visible) d.Type(kXyzEditX, std::to_string(x));
      if (d.At(kXyzEditY).visible) d.Type(kXyzEditY, std::to_string(y));
      if (d.At(kXyzEditZ).visible) d.Type(kXyzEditZ, std::to_string(z));
      d.Ok();
    });
    Command(kCmdCalcEnterPoint);
  }
  // Returns an empty string when nothing was shown, so a comparison fails instead of reading past
  // an empty list.
  std::string LastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
};

// Copies the points into a vector so that EXPECT_EQ can compare them with a literal list.
std::vector<CalculatorPoint> ListOf(const ToolsArea& area) {
  return {area.Points().begin(), area.Points().end()};
}

TEST(ToolsAxis, TheDialogDisablesByViewChecksTheChoiceAndStoresOnOk) {
  struct Case {
    int view;
    std::vector<int> disabled;
  } cases[] = {{kViewCalculator1D, {}},
               {kViewCalculator2D, {kCalcAxisXYZ}},
               {kViewCalculator3D, {kCalcAxisXY, kCalcAxisXZ, kCalcAxisYZ}}};
  for (const Case& c : cases) {
    // A fresh rig for each view, so the axis starts at X-Y whatever the earlier case chose.
    ToolsRig rig(c.view);
    EXPECT_EQ(rig.area.Axis(), kAxisXY);
    rig.ui.dialogScripts.push_back([&](FakeDialog& d) {
      EXPECT_EQ(d.Template().caption, "Select Axis");
      for (int id : {kCalcAxisXY, kCalcAxisXZ, kCalcAxisYZ, kCalcAxisXYZ}) {
        const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
        EXPECT_EQ(d.At(id).enabled, !disabled) << c.view << " " << id;
        EXPECT_EQ(d.At(id).checked, id == kCalcAxisXY) << c.view << " " << id;  // X-Y at start
      }
      d.Cancel();
    });
    // Cancel makes the command return 0. The OK path below returns 1.
    EXPECT_EQ(rig.Command(kCmdCalcAxis), 0);
    EXPECT_EQ(rig.area.Axis(), kAxisXY) << "Cancel changes nothing";
    EXPECT_EQ(rig.ui.dialogsRun, std::vector<std::string>{"DIALOG_CALC"});
  }

  // on the 1D view every choice stores its number, and the next opening checks it alone
  ToolsRig rig;
  // buttons and stored pair by index. X-Y comes last, so each opening sees the previous choice
  // checked, starting from X-Y.
  const int buttons[] = {kCalcAxisXZ, kCalcAxisYZ, kCalcAxisXYZ, kCalcAxisXY};
  const int stored[] = {kAxisXZ, kAxisYZ, kAxisXYZ, kAxisXY};
  int previous = kCalcAxisXY;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value and previous by reference. previous is read while the dialog runs
    // inside Command, before it is updated below.
    rig.ui.dialogScripts.push_back([&, i](FakeDialog& d) {
      for (int id : {kCalcAxisXY, kCalcAxisXZ, kCalcAxisYZ, kCalcAxisXYZ}) EXPECT_EQ(d.At(id).checked, id == previous);
      d.Click(buttons[i]);
      d.Ok();
    });
    EXPECT_EQ(rig.Command(kCmdCalcAxis), 1);
    EXPECT_EQ(rig.area.Axis(), stored[i]);
    previous = buttons[i];
  }
}

TEST(ToolsEnterPoint, AsksTheComponentsTheAxisNamesAndZeroesTheOthers) {
  struct Case {
    int view, axis;
    bool x, y, z;
    CalculatorPoint point;
  } cases[] = {
      {kViewCalculator1D, kAxisXY, true, true, false, {1.5, 2.5, 0}},
      {kViewCalculator1D, kAxisXZ, true, false, true, {1.5, 0, 3.5}},
      {kViewCalculator1D, kAxisYZ, false, true, true, {0, 2.5, 3.5}},
      {kViewCalculator1D, kAxisXYZ, true, true, true, {1.5, 2.5, 3.5}},
      {kViewCalculator2D, kAxisXY, true, true, false, {1.5, 2.5, 0}},
      {kViewCalculator3D, kAxisXY, true, true, true, {1.5, 2.5, 3.5}},  // the 3D view asks all
  };
  for (const Case& c : cases) {
    ToolsRig rig(c.view);
    // Only the 1D view lets the axis be chosen here. The component an axis leaves out is stored as
    // 0; for example, X-Z turns 1.5 and 3.5 into {1.5, 0, 3.5}.
    if (c.view == kViewCalculator1D) {
      rig.ui.dialogScripts.push_back([&](FakeDialog& d) {  // the axis
        d.Click(c.axis == kAxisXY   ? kCalcAxisXY
                : c.axis == kAxisXZ ? kCalcAxisXZ
                : c.axis == kAxisYZ ? kCalcAxisYZ
                                    : kCalcAxisXYZ);
        d.Ok();
      });
      rig.Command(kCmdCalcAxis);
    }
    // A snapshot of the count, so the check after the command shows that adding a point caused a
    // repaint.
    const int repaints = rig.window.repaints;
    rig.ui.dialogScripts.push_back([&](FakeDialog& d) {
      EXPECT_EQ(d.Template().name, "DIALOG_XYZ");
      EXPECT_EQ(d.At(kXyzEditX).visible, c.x);
      EXPECT_EQ(d.At(kXyzEditY).visible, c.y);
      EXPECT_EQ(d.At(kXyzEditZ).visible, c.z);
      if (c.x) d.Type(kXyzEditX, "1.5");
      if (c.y) d.Type(kXyzEditY, "2.5");
      if (c.z) d.Type(kXyzEditZ, "3.5");
      d.Ok();
    });
    rig.Command(kCmdCalcEnterPoint);
    EXPECT_EQ(ListOf(rig.area), std::vector<CalculatorPoint>{c.point}) << c.view << " " << c.axis;
    EXPECT_GT(rig.window.repaints, repaints);

    rig.ui.dialogScripts.push_back([](FakeDialog& d) { d.Cancel(); });
    rig.Command(kCmdCalcEnterPoint);
    EXPECT_EQ(rig.area.Points().size(), 1u) << "Cancel adds nothing";
  }
}

// fixStatus 0 marks an invalid fix. With the default X-Y axis the altitude of 410 is left out, so
// the point becomes {8.5, 47.25, 0}.
TEST(ToolsPointFromGps, AnInvalidFixAsksFirstAndTheAxisLeavesAComponentOut) {
  ToolsRig rig;
  rig.fix.x = 8.5, rig.fix.y = 47.25, rig.fix.z = 410;
  rig.fix.fixStatus = 0;
  rig.ui.messageAnswers.push_back(IDNO);
  rig.Command(kCmdCalcPointFromGps);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, "Warning: Invalid/Simulated GPS Position! Continue?");
  EXPECT_EQ(rig.ui.messages[0].caption, "NORV DEBUG");
  // Only the low four bits of the flags, which select the buttons, are compared.
  EXPECT_EQ(rig.ui.messages[0].flags & 0xF, unsigned(kMbYesNo));
  EXPECT_TRUE(rig.area.Points().empty()) << "No leaves the list unchanged";

  rig.ui.messageAnswers.push_back(IDYES);
  rig.Command(kCmdCalcPointFromGps);
  EXPECT_EQ(ListOf(rig.area), (std::vector<CalculatorPoint>{{8.5, 47.25, 0}}));

  // a valid fix asks nothing; the left-out component by axis
  rig.fix.fixStatus = 1;
  // Empties the list; the cases below then check only the point each command appends.
  rig.Command(kCmdCalcClear);
  const struct {
    int button;
    CalculatorPoint point;
  } cases[] = {{kCalcAxisXZ, {8.5, 0, 410}}, {kCalcAxisYZ, {0, 47.25, 410}}, {kCalcAxisXYZ, {8.5, 47.25, 410}}};
  for (const auto& c : cases) {
    rig.ui.dialogScripts.push_back([&](FakeDialog& d) {
      d.Click(c.button);
      d.Ok();
    });
    rig.Command(kCmdCalcAxis);
    rig.Command(kCmdCalcPointFromGps);
    EXPECT_EQ(rig.area.Points().back(), c.point);
  }
  // The two messages are the warnings for the invalid fix, one answered No and one Yes. The three
  // valid fixes added none.
  EXPECT_EQ(rig.ui.messages.size(), 2u);

  // the 3D view keeps the whole position whatever the choice
  ToolsRig three(kViewCalculator3D);
  // Copies the valid fix. The 3D view keeps z even though its axis was never changed from X-Y.
  three.fix = rig.fix;
  three.Command(kCmdCalcPointFromGps);
  EXPECT_EQ(ListOf(three.area), (std::vector<CalculatorPoint>{{8.5, 47.25, 410}}));
}

// One degree along the equator measures 111.19 Km. With unit 2 the same points give 60.04 Nmi,
// because the unit setting is read at each measure.
TEST(ToolsMeasure, TheDistanceOfTheOneDimensionalView) {
  ToolsRig rig;
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage(), "Need at least 2 points for distance calculation!");
  rig.Enter(0, 0, 0);
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage(), "Need at least 2 points for distance calculation!");
  rig.Enter(1, 0, 0);
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage().rfind("111.19", 0), 0u) << rig.LastMessage();
  EXPECT_EQ(rig.LastMessage().substr(rig.LastMessage().size() - 3), " Km");
  EXPECT_EQ(rig.ui.messages.back().caption, "NORV DEBUG");

  rig.settings.longDistanceUnit = 2;
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage().rfind("60.04", 0), 0u) << rig.LastMessage();
  EXPECT_EQ(rig.LastMessage().substr(rig.LastMessage().size() - 4), " Nmi");

  rig.settings.longDistanceUnit = 0;
  rig.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(kCalcAxisXZ);
    d.Ok();
  });
  rig.Command(kCmdCalcAxis);
  // On X-Z the east-west step counts for nothing, as in the calculator cases, and the zero prints
  // with six decimals.
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage(), "0.000000 Km");

  // Clear empties both lists and repaints
  const int repaints = rig.window.repaints;
  rig.Command(kCmdCalcClear);
  EXPECT_TRUE(rig.area.Points().empty());
  EXPECT_TRUE(rig.area.SecondPoints().empty());
  EXPECT_GT(rig.window.repaints, repaints);
}

// The 2D view needs three points. With two it only warns.
TEST(ToolsMeasure, TheAreaOfTheTwoDimensionalViewAndNothingOnTheThreeDimensionalOne) {
  ToolsRig rig(kViewCalculator2D);
  rig.Enter(0, 0, 0);
  rig.Enter(0.01, 0, 0);
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.LastMessage(), "Need at least 3 points for area calculation!");
  rig.Enter(0.01, 0.01, 0);
  rig.Enter(0, 0.01, 0);
  rig.Command(kCmdCalcMeasure);
  // the entered coordinates go through the coordinate parser: the area agrees to a few cm^2
  const std::string area = rig.LastMessage();
  ASSERT_EQ(area.rfind("0.000 deg^2\r\n", 0), 0u) << area;
  // substr(13) skips "0.000 deg^2" and "\r\n", 11 + 2 characters. The 0.1 m² tolerance covers the
  // six-decimal text typed into the dialog.
  EXPECT_NEAR(std::stod(area.substr(13)), 1236431.168, 0.1) << area;
  EXPECT_EQ(area.substr(area.size() - 4), " m^2");
  EXPECT_EQ(rig.ui.messages.back().caption, "NORV DEBUG");

  // the same points on the 3D view: no message
  rig.window.view = kViewCalculator3D;
  const size_t messages = rig.ui.messages.size();
  rig.Command(kCmdCalcMeasure);
  EXPECT_EQ(rig.ui.messages.size(), messages);
}

TEST(ToolsPaint, EachViewDrawsTheOneListThroughTheMap) {
  ToolsRig rig;
  NullCanvas canvas;
  rig.Enter(1, 2, 0);
  rig.Enter(3, 4, 0);
  rig.Enter(5, 2, 0);
  // The points were entered on 1D with axis X-Y, so each z is 0. Every call paints the same list.
  for (int view : {kViewCalculator1D, kViewCalculator2D, kViewCalculator3D}) EXPECT_TRUE(rig.area.Paint(canvas, view));
  ASSERT_EQ(rig.map.paints.size(), 3u);
  // The map receives the view each Paint was called with, one entry per call, in order.
  EXPECT_EQ(rig.map.views, (std::vector<int>{21, 22, 23}));
  // 1D: a line with a ringed marker at every point
  EXPECT_EQ(rig.map.kinds[0], 6);
  ASSERT_EQ(rig.map.paints[0].size(), 3u);
  EXPECT_EQ(rig.map.paints[0][1], (GPS_POSITION{3, 4, 0, 0, 2}));
  // 2D: the outline closes back to the first point, which has one marker
  EXPECT_EQ(rig.map.kinds[1], 6);
  // The 2D outline has four points for three entered: the first one is repeated at the end.
  ASSERT_EQ(rig.map.paints[1].size(), 4u);
  EXPECT_EQ(rig.map.paints[1][3], (GPS_POSITION{1, 2, 0, 0, 0}));
  // 3D: the markers alone
  EXPECT_EQ(rig.map.kinds[2], 0);
  EXPECT_EQ(rig.map.paints[2][0], (GPS_POSITION{1, 2, 0, 0, 0}));

  EXPECT_FALSE(rig.area.Paint(canvas, kViewMap)) << "not a calculator view";
  // Empty links, so there is no map, and the document is null.
  ToolsArea noMap(rig.ui, rig.texts, rig.settings, nullptr, rig.window, {});
  EXPECT_FALSE(noMap.Paint(canvas, kViewCalculator1D)) << "without a map the window shows the title";
}

TEST(ToolsPick, AWaypointPickedForACalculatorIsAppendedAndTheMapShowsThePoints) {
  ToolsRig rig;
  // The command only asks the window for a pick. The point arrives later through OnPicked.
  rig.Command(kCmdCalcPointFromWaypoint);
  EXPECT_EQ(rig.window.picks, std::vector<std::string>{"0 from 207"});

  Pick pick;
  // previousView tells which calculator view asked for the waypoint. A map view is refused further
  // below.
  pick.previousView = kViewCalculator1D;
  pick.waypoint = PickedWaypoint{8, 47, 500, "Hut", 0};
  EXPECT_TRUE(rig.area.OnPicked(pick));
  EXPECT_EQ(ListOf(rig.area), (std::vector<CalculatorPoint>{{8, 47, 500}}));
  // The map box is 20 by 10, so the fit gives 8±10 and 47±5.
  ASSERT_EQ(rig.map.shown.size(), 1u);  // centred on the single point, the box keeps its size
  EXPECT_DOUBLE_EQ(rig.map.shown[0].west, -2);
  EXPECT_DOUBLE_EQ(rig.map.shown[0].east, 18);
  EXPECT_DOUBLE_EQ(rig.map.shown[0].south, 42);
  EXPECT_DOUBLE_EQ(rig.map.shown[0].north, 52);

  pick.previousView = kViewCalculator2D;
  pick.waypoint = PickedWaypoint{10, 48, 0, "Peak", 0};
  EXPECT_TRUE(rig.area.OnPicked(pick));
  // The points span 8..10 and 47..48. Doubled about (9, 47.5), this gives 7..11 and 46.5..48.5,
  // and the map box's rotation of 15 is reset to 0.
  ASSERT_EQ(rig.map.shown.size(), 2u);  // fitted: the points' box is the middle half
  EXPECT_DOUBLE_EQ(rig.map.shown[1].west, 7);
  EXPECT_DOUBLE_EQ(rig.map.shown[1].east, 11);
  EXPECT_DOUBLE_EQ(rig.map.shown[1].south, 46.5);
  EXPECT_DOUBLE_EQ(rig.map.shown[1].north, 48.5);
  EXPECT_EQ(rig.map.shown[1].rotationDeg, 0);

  // picks for other commands or views are not the calculators'
  Pick centre = pick;
  centre.state = 337;
  EXPECT_FALSE(rig.area.OnPicked(centre));
  Pick map = pick;
  map.previousView = kViewMap;
  EXPECT_FALSE(rig.area.OnPicked(map));
  Pick track = pick;
  track.waypoint.reset();
  EXPECT_FALSE(rig.area.OnPicked(track));
  EXPECT_EQ(rig.area.Points().size(), 2u);
}

TEST(ToolsCameraOptions, TheDialogEditsCfgCameraAndStoresOnOk) {
  ToolsRig rig;
  // The fields show the settings' current values. An Ok with a bottom of 150 leaves the dialog
  // open, and only the second Ok ends it.
  rig.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Template().caption, "Camera Options");
    EXPECT_EQ(d.GetText(kCameraLeft), "2");
    EXPECT_EQ(d.GetText(kCameraTop), "2");
    EXPECT_EQ(d.GetText(kCameraRight), "98");
    EXPECT_EQ(d.GetText(kCameraBottom), "20");
    EXPECT_EQ(d.GetSelection(kCameraAlign), 0);
    EXPECT_EQ(d.GetText(kCameraColour), "255");
    d.Type(kCameraLeft, "5");
    d.Type(kCameraBottom, "150");
    d.Ok();  // refused: the bottom is no percentage
    EXPECT_FALSE(d.Ended());
    d.Type(kCameraBottom, "30");
    d.Choose(kCameraAlign, 2);
    d.Click(kCameraChooseColour);
    d.Ok();
  });
  // Queued before the command. The choose-colour click takes this answer as the picked colour.
  rig.ui.colourAnswers.push_back(Colour(0x00FF00));
  rig.Command(kCmdCameraOptions);
  EXPECT_EQ(rig.ui.dialogsRun, std::vector<std::string>{"DIALOG_CAMERAOPTIONS"});
  // Exactly one message appears in this run, and its only refused step was the bottom of 150.
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  const CameraSettings& c = rig.settings.camera;
  EXPECT_EQ(c.left, 5);
  EXPECT_EQ(c.top, 2);
  EXPECT_EQ(c.right, 98);
  EXPECT_EQ(c.bottom, 30);
  EXPECT_EQ(c.alignment, 2);
  EXPECT_EQ(c.colour, 0x00FF00);
  // The settings are also written to the document under the camera section, with the colour under
  // the key "color".
  EXPECT_EQ(GetSettingInt(kSectionCamera, "left", 0, rig.document), 5);
  EXPECT_EQ(GetSettingInt(kSectionCamera, "bottom", 0, rig.document), 30);
  EXPECT_EQ(GetSettingInt(kSectionCamera, "align", 0, rig.document), 2);
  EXPECT_EQ(GetSettingInt(kSectionCamera, "color", 0, rig.document), 0x00FF00);

  // Cancel keeps the values of the run and the document
  rig.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kCameraLeft, "9");
    d.Cancel();
  });
  // The Cancel path returns before anything is stored, so both the settings and the document keep
  // 5.
  rig.Command(kCmdCameraOptions);
  EXPECT_EQ(rig.settings.camera.left, 5);
  EXPECT_EQ(GetSettingInt(kSectionCamera, "left", 0, rig.document), 5);
}

TEST(ToolsPictures, StampingSaysItIsMissingAndAPictureNeedsTheWaypoints) {
  ToolsRig rig;
  for (int id : {kCmdCameraShot, kCmdImageWithCoordinates, kCmdStampedShot, kCmdStampImage}) {
    rig.Command(id);
    EXPECT_NE(rig.LastMessage().find("not available in this build"), std::string::npos) << id;
  }
  // Without a waypoint list the command stops with a message, before any file is requested.
  rig.Command(kCmdImageForPosition);  // this rig has no waypoint list
  EXPECT_NE(rig.LastMessage().find("waypoint list is not available"), std::string::npos);
  EXPECT_TRUE(rig.ui.fileRequests.empty());
}

}  // namespace
}  // namespace norvane::test
