#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "feature/map_geometry.h"
#include "feature/tools_feature.h"
#include "feature/window_control.h"
#include "gps/gps_types.h"
#include "tools/calculator.h"
#include "tracks/track_types.h"

namespace norvane {

class TextTable;
class Ui;
class Waypoints;
class XMLDocument;
struct SettingsValues;

// The tools' commands beyond the camera options (feature/tools_feature.h).
inline constexpr int kCmdCameraShot = 501, kCmdImageWithCoordinates = 502;
inline constexpr int kCmdCameraShotForPosition = 504;
inline constexpr int kCmdStampedShot = 506, kCmdStampImage = 507;
inline constexpr int kCmdCalcAxis = 1101, kCmdCalcEnterPoint = 1102, kCmdCalcPointFromGps = 1103;
inline constexpr int kCmdCalcClear = 1104, kCmdCalcMeasure = 1105, kCmdCalcPointFromWaypoint = 1106;

// The map as the calculator views use it: the map picture with their points, and the box.
// UI thread.
class CalculatorMap {
 public:
  virtual ~CalculatorMap() = default;
  // The map of a calculator view into the whole canvas with only `points` drawn, in the map
  // kind `kind` (the map painter's kinds). False when nothing was drawn.
  virtual bool Paint(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) = 0;
  // The box shown now; nothing without a map.
  virtual std::optional<MapBox> Box() const = 0;
  // Shows `box` (the dynamic map follows it) and repaints.
  virtual void Show(const MapBox& box) = 0;
};

// What the tools area reaches besides the user interface. Each member may be empty: without a
// fix the position is an invalid fix, without a map the calculator views paint nothing and are
// not fitted, without the waypoints no picture is associated with the position.
struct ToolsLinks {
  std::function<GPS_CURRENT()> currentFix;
  CalculatorMap* map = nullptr;
  Waypoints* waypoints = nullptr;
};

// The Tools area: the measuring calculators (views 21 to 23 with one point list, the axis
// choice, entering, picking and measuring points), the camera options and the picture commands.
// UI thread only, like every member.
class ToolsArea : public ToolsFeature {
 public:
  // `document` (may be null) receives the camera options on OK; `settings` holds them for the run.
  ToolsArea(Ui& ui, const TextTable& texts, SettingsValues& settings, XMLDocument* document, WindowControl& window,
            ToolsLinks links);

  // Feature
  int OnCommand(int id, intptr_t param) override;
  bool Paint(Canvas& canvas, int viewId) override;
  bool OnPicked(const Pick& pick) override;

  // The point list of the three views, the second list emptied with it, and the axis choice.
  std::span<const CalculatorPoint> Points() const { return points_; }
  std::span<const CalculatorPoint> SecondPoints() const { return second_; }
  int Axis() const { return axis_; }

 private:
  void EnterPoint();
  void PointFromGps();
  void Append(const CalculatorPoint& point);
  void Measure();
  void CameraOptions();
  void PictureForPosition();
  bool AskInvalidPosition(const GPS_CURRENT& fix);
  // The view the command is for: the calculator shown now, else the 1D view.
  int CalculatorViewShown() const;

  Ui& ui_;
  const TextTable& texts_;
  SettingsValues& settings_;
  XMLDocument* document_;
  WindowControl& window_;
  ToolsLinks links_;
  std::vector<CalculatorPoint> points_;
  std::vector<CalculatorPoint> second_;
  int axis_ = kAxisXY;
  std::vector<GPS_POSITION> painted_;  // the points as the map draws them, kept between paints
};

}  // namespace norvane
