// The map's hot paths: projecting points in each mode and a whole map repaint of a long track
// onto a canvas that draws nothing (the painter's own cost, without the platform's drawing).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "maps/map_painter.h"
#include "maps/map_transform.h"
#include "support/null_canvas.h"

namespace norvane {
namespace {

using test::NullCanvas;

std::vector<GPS_POSITION> Track(int points) {
  std::vector<GPS_POSITION> track;
  for (int i = 0; i < points; ++i)
    track.push_back({10 + i * 10.0 / points, 45 + std::sin(i * 0.01), 0, uint32_t(i / 500), 0});
  return track;
}

void BM_ProjectToScreen(benchmark::State& bench) {
  MapViewState state;
  state.south = 40, state.west = 9, state.north = 50, state.east = 21;
  state.mode = MapMode(bench.range(0));
  state.rotationDeg = 30;
  state.halfSpan = 5, state.eyeZ = -16, state.rotX = -1.2f;
  ProjectContext context;
  context.r = context.client = {0, 0, 480, 640};
  context.f = InsetFrame(context.r, 20);
  const std::vector<GPS_POSITION> track = Track(10000);
  for (auto _ : bench) {
    for (const GPS_POSITION& p : track)
      benchmark::DoNotOptimize(ProjectToScreen(state, context, p.x, p.y, p.z, ProjectKind::Layer, false));
  }
  bench.SetItemsProcessed(int64_t(bench.iterations()) * int64_t(track.size()));
}
BENCHMARK(BM_ProjectToScreen)->DenseRange(0, 3);

void BM_PaintMap(benchmark::State& bench) {
  NullCanvas canvas({480, 640});
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  MapPainter painter;
  const std::vector<GPS_POSITION> track = Track(int(bench.range(0)));
  MapViewState state;
  state.south = 40, state.west = 9, state.north = 50, state.east = 21;
  for (auto _ : bench) {
    MapPaint p(canvas, scheme, fonts, state);
    p.mainPath = track;
    p.position = {15, 45, 0};
    painter.PaintMap(p);
  }
  bench.SetItemsProcessed(int64_t(bench.iterations()) * bench.range(0));
}
BENCHMARK(BM_PaintMap)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace norvane

BENCHMARK_MAIN();
