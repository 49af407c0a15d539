#pragma once

#include <span>

#include "feature/feature.h"
#include "feature/map_geometry.h"
#include "feature/view_ids.h"

namespace norvane {

struct GPS_POSITION;

inline constexpr int kCmdZoomIn = 331, kCmdZoomOut = 332;
inline constexpr int kCmdMoveUp = 333, kCmdMoveRight = 334, kCmdMoveDown = 335, kCmdMoveLeft = 336;
inline constexpr int kCmdRotateRight = 339, kCmdRotateLeft = 340;
inline constexpr int kCmdCalibrator = 347;
inline constexpr int kCmdResetView = 349;
inline constexpr int kCmdMapOptions = 1901, kCmdMap3DOptions = 1921;

inline constexpr CommandRange kMapsCommands[] = {
    {kCmdZoomIn, kCmdMoveLeft},       // zoom and move
    {338, 344},                       // rotation, 2D modes, polar lines
    {kCmdCalibrator, kCmdResetView},  // calibrator, waypoint toggle, reset
    {351, 354},                       // horizontal and vertical zoom
    {1291, 1299},                     // custom maps
    {kCmdMapOptions, kCmdMapOptions},
    {kCmdMap3DOptions, kCmdMap3DOptions},
    {11001, 11050},  // 3D camera steps
};
// The Path and Flight views belong to the views area, which paints their map part through
// PaintMapPart.
inline constexpr int kMapsViews[] = {kViewMap, kViewCustomMaps};

// The map view state and its geometry, the raster map library and the map rendering. The 3D
// modes of 350 and 360 and the map resets come with the view commands (OnViewCommand); following
// the position comes with OnFixPassed. UI thread.
class MapsFeature : public Feature, public MapGeometry {
 public:
  std::span<const CommandRange> Commands() const override { return kMapsCommands; }
  std::span<const int> Views() const override { return kMapsViews; }

  // The map picture into a part of the canvas: the Path view's map under its information panel
  // (viewId 13), a user screen's map item (viewId 9999, the item's cell) or the Flight view's
  // layers over its ground grid (viewId 19, the whole client area; the map's state is left as
  // it was). False when nothing was drawn. UI thread, during the views area's paint.
  virtual bool PaintMapPart(Canvas& canvas, int viewId, const Rect& area) { return false; }
  // A calculator view's map (viewId 21 to 23) with its points drawn as `kind`, over the whole
  // canvas. False when nothing was drawn. UI thread, during the tools area's paint.
  virtual bool PaintCalculator(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) {
    return false;
  }
};

}  // namespace norvane
