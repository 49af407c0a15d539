/*
 * Handles the tools-menu commands for the measuring calculator and the camera. The calculator
 * collects points_ from typed entry, the GPS fix, or a waypoint picked in the waypoint view
 * (StartPicking, answered later by OnPicked). Measure reports a path length or an area depending
 * on which calculator view is shown, and Paint passes the points to the map painter. The camera
 * commands edit the stamping options, attach a chosen picture to a new waypoint at the fix, or
 * show a notice.
 */
#include "tools/tools_area.h"

#include "core/dialogs/xyz_dialog.h"
#include "core/text.h"
#include "platform/ui.h"
#include "settings/settings_values.h"
#include "tools/tools_dialogs.h"
#include "waypoints/waypoint_commands.h"
#include "waypoints/waypoint_tree.h"
#include "waypoints/waypoints.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

constexpr unsigned kTextNeedTwoPoints = 606;    // "Need at least 2 points for distance calculation!"
constexpr unsigned kTextNeedThreePoints = 607;  // "Need at least 3 points for area calculation!"
constexpr unsigned kTextInvalidPosition = 701;  // "Warning: Invalid/Simulated GPS Position! Continue?"

// The map painter's kinds the calculator views draw with: the 1D and 2D views a dotted line
// through the points with a ringed marker on each (a marked point of a transport route), the 3D
// view markers alone.
constexpr int kKindMarkers = 0, kKindMarkedRoute = 6;
constexpr int32_t kRingedMark = 2;

constexpr const char* kStampingMissing =
    "Drawing the coordinates onto photos is not available in this build. Use \"Image for current position\" to keep "
    "a picture with the position.";
constexpr const char* kNoWaypoints = "Pictures are kept with waypoints, and the waypoint list is not available.";

}  // namespace

// ui, texts, settings and window are held by reference and must outlive this object. document may
// be null, in which case camera options change only the in-memory settings.
ToolsArea::ToolsArea(Ui& ui, const TextTable& texts, SettingsValues& settings, XMLDocument* document,
                     WindowControl& window, ToolsLinks links)
    : ui_(ui), texts_(texts), settings_(settings), document_(document), window_(window), links_(std::move(links)) {}

// Outside the calculator views, entry and measuring behave as the 1D calculator.
int ToolsArea::CalculatorViewShown() const {
  const int view = window_.CurrentView();
  return IsCalculatorView(view) ? view : kViewCalculator1D;
}

int ToolsArea::OnCommand(int id, intptr_t) {
  switch (id) {
    case kCmdCalcAxis:
      // Returns 1 only when the axis dialog was accepted.
      return EditCalcAxis(ui_, CalculatorViewShown(), axis_) ? 1 : 0;
    case kCmdCalcEnterPoint:
      EnterPoint();
      return 0;
    case kCmdCalcPointFromGps:
      PointFromGps();
      return 0;
    case kCmdCalcPointFromWaypoint:
      // The chosen waypoint comes back through OnPicked, together with the view the picking
      // started from.
      window_.StartPicking(0, kCmdViewWaypoints, kPickingRequest);
      return 0;
    case kCmdCalcClear:
      // Every change to the points clears the repaint throttle before requesting a repaint.
      points_.clear();
      second_.clear();
      window_.ClearRepaintThrottle();
      window_.RequestRepaint();
      return 0;
    case kCmdCalcMeasure:
      Measure();
      return 0;
    case kCmdCameraOptions:
      CameraOptions();
      return 0;
    case kCmdCameraShotForPosition:
    case kCmdImageForPosition:
      PictureForPosition();
      return 0;
    case kCmdCameraShot:
    case kCmdImageWithCoordinates:
    case kCmdStampedShot:
    case kCmdStampImage:
      ui_.MessageBox(kStampingMissing, kCaption, kMbOk | kMbIconInformation);
      return 0;
    default:  // 1107 to 1109 have no menu item and do nothing
      return 0;
  }
}

void ToolsArea::EnterPoint() {
  const int view = CalculatorViewShown();
  // The 3D view asks for all three components. Elsewhere the axis leaves one out, which stays 0:
  // with XZ, x and z are asked and y is 0.
  const int axis = view == kViewCalculator3D ? kAxisXYZ : axis_;
  double x = 0, y = 0, z = 0;
  const bool askX = axis != kAxisYZ, askY = axis != kAxisXZ, askZ = axis != kAxisXY;
  if (!EnterXYZ(ui_, askX ? &x : nullptr, askY ? &y : nullptr, askZ ? &z : nullptr, false)) return;
  Append({x, y, z});
}

void ToolsArea::PointFromGps() {
  const GPS_CURRENT fix = links_.currentFix ? links_.currentFix() : GPS_CURRENT{};
  // A fix whose status is not 1 is used only if the user answers Yes; No is the default button.
  if (fix.fixStatus != 1 &&
      ui_.MessageBox(texts_.Text(kTextInvalidPosition), kCaption, kMbYesNo | kMbDefaultButton2) != IDYES)
    return;
  CalculatorPoint point{fix.x, fix.y, fix.z};
  // Zeroes the component the axis does not use, so a GPS point matches a typed one; for example,
  // XY drops the altitude.
  if (CalculatorViewShown() != kViewCalculator3D) {
    if (axis_ == kAxisXY) point.z = 0;
    if (axis_ == kAxisXZ) point.y = 0;
    if (axis_ == kAxisYZ) point.x = 0;
  }
  Append(point);
}

void ToolsArea::Append(const CalculatorPoint& point) {
  points_.push_back(point);
  window_.ClearRepaintThrottle();
  window_.RequestRepaint();
}

bool ToolsArea::OnPicked(const Pick& pick) {
  // Only a finished pick (state 0) that started in a calculator view and carries a waypoint is
  // taken; anything else returns false.
  if (pick.state != 0 || !IsCalculatorView(pick.previousView) || !pick.waypoint) return false;
  points_.push_back({pick.waypoint->x, pick.waypoint->y, pick.waypoint->z});
  // When the map reports its box, the view is refitted around all points; otherwise it is only
  // repainted.
  std::optional<MapBox> box = links_.map ? links_.map->Box() : std::nullopt;
  if (box) {
    links_.map->Show(CalculatorFitBox(points_, *box));
  } else {
    window_.ClearRepaintThrottle();
    window_.RequestRepaint();
  }
  return true;
}

void ToolsArea::Measure() {
  const int view = CalculatorViewShown();
  if (view == kViewCalculator1D) {
    if (points_.size() < 2) {
      ui_.MessageBox(texts_.Text(kTextNeedTwoPoints), kCaption, kMbOk);
      return;
    }
    const int dmvl = settings_.longDistanceUnit;
    // The path uses axis_, so an XZ or YZ axis yields 0.
    ui_.MessageBox(CalculatorDistanceText(CalculatorPathLength(points_, axis_, dmvl), dmvl), kCaption, kMbOk);
  } else if (view == kViewCalculator2D) {
    if (points_.size() < 3) {
      ui_.MessageBox(texts_.Text(kTextNeedThreePoints), kCaption, kMbOk);
      return;
    }
    ui_.MessageBox(CalculatorAreaText(CalculatorPolygonArea(points_), CalculatorOutlineCrossesItself(points_)),
                   kCaption, kMbOk);
  }
  // the 3D view measures nothing: a volume needs a surface the points alone do not give
}

bool ToolsArea::Paint(Canvas& canvas, int viewId) {
  if (!links_.map || !IsCalculatorView(viewId)) return false;
  // Rebuilt from points_ on every paint, each point with a ringed mark.
  painted_.clear();
  for (const CalculatorPoint& p : points_) painted_.push_back({p.x, p.y, p.z, 0, kRingedMark});
  int kind = kKindMarkedRoute;
  if (viewId == kViewCalculator3D) {
    kind = kKindMarkers;
    // The 3D view draws markers alone, so the rings are removed.
    for (GPS_POSITION& p : painted_) p.mark = 0;
  } else if (viewId == kViewCalculator2D && points_.size() >= 3) {
    // the outline closes back to the first point, which keeps its one marker
    const CalculatorPoint& first = points_.front();
    painted_.push_back({first.x, first.y, first.z, 0, 0});
  }
  return links_.map->Paint(canvas, viewId, painted_, kind);
}

void ToolsArea::CameraOptions() {
  // The dialog edits a copy, so a cancel leaves the settings as they were.
  CameraSettings camera = settings_.camera;
  if (!EditCameraOptions(ui_, camera)) return;
  settings_.camera = camera;
  if (document_) StoreCameraOptions(camera, *document_);
}

void ToolsArea::PictureForPosition() {
  if (!links_.waypoints) {
    ui_.MessageBox(kNoWaypoints, kCaption, kMbOk | kMbIconInformation);
    return;
  }
  const GPS_CURRENT fix = links_.currentFix ? links_.currentFix() : GPS_CURRENT{};
  if (fix.fixStatus != 1 &&
      ui_.MessageBox(texts_.Text(kTextInvalidPosition), kCaption, kMbYesNo | kMbDefaultButton2) != IDYES)
    return;
  Waypoints& waypoints = *links_.waypoints;
  // A waypoint at the position takes the picture as its association (the waypoint list's
  // "Existing file..."), named as the user names the picture; without a picture it goes again.
  XMLElement* waypoint = waypoints.AddWaypoint({}, fix.x, fix.y, fix.z);
  if (!waypoint) return;
  XMLElement* container = waypoint->GetParent();
  // If the association fails or is cancelled, the new waypoint is removed from its parent again.
  if (!waypoints.Apply(kCmdWpAssociateFile, *waypoint)) {
    const int index = container ? container->GetChildIndex(waypoint) : -1;
    if (index >= 0) container->RemoveElement(size_t(index));
    return;
  }
  XMLElement* associations = waypoint->FindElement(kAssociationsTag);
  // The last association entry is the one just added.
  XMLElement* entry = associations && associations->GetChildCount() > 0
                          ? associations->GetChild(associations->GetChildCount() - 1)
                          : nullptr;
  XMLAttribute* name = entry ? entry->FindAttribute("n") : nullptr;
  if (name) SetAttribute(*waypoint, "n", name->GetValue());
  // Committed only after the name is set, then the view is repainted.
  waypoints.CommitChanges();
  window_.ClearRepaintThrottle();
  window_.RequestRepaint();
}

}  // namespace norvane
