// A map repaint allocates nothing per point: once the painter's scratch lists have grown to the
// longest list, a repaint of a long track with markers, zones and layers makes no heap
// allocation at all.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "maps/map_painter.h"

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace norvane {
namespace {

// A canvas that draws nothing and measures every text with a fixed size.
class NullCanvas : public Canvas {
 public:
  Size GetSize() const override { return {240, 320}; }
  void SetPen(Colour, int, PenStyle) override {}
  void SetBrush(Colour) override {}
  void SetHollowBrush() override {}
  void SetFont(const FontSpec&) override {}
  void SetTextColour(Colour) override {}
  void SetAntiAlias(bool) override {}
  void FillRect(const Rect&, Colour) override {}
  void Rectangle(const Rect&) override {}
  void Ellipse(const Rect&) override {}
  void Line(int, int, int, int) override {}
  void LineF(float, float, float, float) override {}
  void Polyline(std::span<const Point>) override {}
  void Polygon(std::span<const Point>) override {}
  void PolygonF(std::span<const PointF>) override {}
  int DrawText(const std::string&, const Rect&, unsigned) override { return 12; }
  Size TextExtent(const std::string& text) override { return {int(text.size()) * 7, 12}; }
  void DrawImage(const Image&, const Rect&, const Rect&) override {}
  int SaveArea(const Rect&) override { return 1; }
  void RestoreArea(int) override {}
};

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
      counting = true;
      allocations = 0;
      paint();
      counting = false;
      EXPECT_EQ(allocations, 0) << int(mode) << " view " << viewId;
    }
  }
}

}  // namespace
}  // namespace norvane
