// A map repaint allocates nothing per point: once the painter's scratch lists have grown to the
// longest list, a repaint of a long track with markers, zones and layers makes no heap
// allocation at all.

#include <gtest/gtest.h>

#include <cmath>

#include "maps/map_painter.h"
#include "support/allocation_count.h"
#include "support/null_canvas.h"

namespace norvane {
namespace {

using test::NullCanvas;

class WaypointList : public MapMarkerSource {
 public:
  std::vector<GPS_POSITION> points;
  std::span<const GPS_POSITION> Waypoints() const override { return points; }
};

TEST(MapAllocation, RepaintOfLongListsAllocatesNothing) {
  NullCanvas canvas;
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  MapPainter painter;
  std::vector<GPS_POSITION> path;
  for (int i = 0; i < 5000; ++i) path.push_back({10 + i * 0.002, 45 + std::sin(i * 0.01), 0, uint32_t(i / 100), i % 7});
  TrackMapLayers layers;
  layers.overlays.push_back({});
  layers.overlays.back().kind = 5;
  layers.overlays.back().points = {{11, 41}, {19, 41}, {19, 49}};
  layers.overlays.push_back({});
  layers.overlays.back().kind = 6;
  layers.overlays.back().points = path;
  WaypointList waypoints;
  waypoints.points.assign(path.begin(), path.begin() + 300);
  MapTapList taps;

  for (MapMode mode : {MapMode::Cartesian2D, MapMode::Polar2D, MapMode::Cartesian3D, MapMode::Polar3D}) {
    for (int viewId : {kMapsViewMap, kMapsViewPath}) {
      MapViewState state;
      state.south = 40, state.west = 9, state.north = 50, state.east = 21;
      state.mode = mode;
      auto paint = [&] {
        taps.clear();
        MapPaint p(canvas, scheme, fonts, state);
        p.viewId = viewId;
        p.mainPath = path;
        p.layers = &layers;
        p.markerSource = &waypoints;
        p.taps = &taps;
        p.position = {15, 45, 0};
        painter.PaintMap(p);
      };
      paint();  // the scratch lists grow here
      EXPECT_EQ(test::CountAllocations(paint), 0u) << int(mode) << " view " << viewId;
    }
  }

  // the Flight view's layers through the following camera, centred on the position
  MapViewState state;
  state.south = 44, state.west = 14, state.north = 46, state.east = 16;
  state.halfSpan = 1, state.eyeZ = -3.2f, state.rotX = -1.2f, state.rotationDeg = -30;
  auto flight = [&] {
    MapPaint p(canvas, scheme, fonts, state);
    p.viewId = kMapsViewFlight;
    p.mainPath = path;
    p.layers = &layers;
    p.markerSource = &waypoints;
    p.position = {15, 45, 0};
    painter.PaintFlight(p);
  };
  flight();
  EXPECT_EQ(test::CountAllocations(flight), 0u) << "flight";
}

}  // namespace
}  // namespace norvane
