// The map's hot paths: projecting points in each mode, a whole map repaint of a long track onto
// a canvas that draws nothing (the painter's own cost, without the platform's drawing), and the
// same repaint through the Qt canvas into a 480 x 640 back buffer as the window paints it (the
// frame time a user dragging the map waits for: the goal is under 20 ms with 200,000 points).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "maps/map_painter.h"
#include "maps/map_transform.h"
#include "platform/qt/qt_canvas.h"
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

// A recorded route as long tracks are: a wandering line that crosses the box a few times, its
// points close together (hundreds to a screen pixel at this zoom), one segment id per 500 points.
std::vector<GPS_POSITION> Route(int points) {
  std::vector<GPS_POSITION> track;
  for (int i = 0; i < points; ++i) {
    const double t = 6 * 3.14159265 * i / points;
    track.push_back({15 + 5.5 * std::sin(t * 0.7) * std::cos(t * 0.13), 45 + 4.5 * std::sin(t * 1.1 + 0.4), 0,
                     uint32_t(i / 500), 0});
  }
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
  const std::vector<GPS_POSITION> track = bench.range(1) ? Track(int(bench.range(0))) : Route(int(bench.range(0)));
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
BENCHMARK(BM_PaintMap)->ArgsProduct({{1000, 200000}, {0, 1}})->ArgNames({"points", "scribble"});

// The Map view with the settings a user starts with (anti-aliasing, segment colouring, the map
// line 2 pixels wide): a recorded route (argument 0), or the worst case of a track that runs up
// and down the whole frame hundreds of times, every point on a pixel of its own (argument 1).
void BM_PaintMapQt(benchmark::State& bench) {
  QImage image(480, 640, QImage::Format_RGB32);
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  MapPainter painter;
  const std::vector<GPS_POSITION> track = bench.range(1) ? Track(int(bench.range(0))) : Route(int(bench.range(0)));
  MapViewState state;
  state.south = 40, state.west = 9, state.north = 50, state.east = 21;
  for (auto _ : bench) {
    image.fill(Qt::white);
    QtCanvas canvas(image);
    MapPaint p(canvas, scheme, fonts, state);
    p.mainPath = track;
    p.position = {15, 45, 0};
    painter.PaintMap(p);
  }
  bench.SetItemsProcessed(int64_t(bench.iterations()) * bench.range(0));
}
BENCHMARK(BM_PaintMapQt)
    ->ArgsProduct({{1000, 50000, 100000, 200000}, {0, 1}})
    ->ArgNames({"points", "scribble"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the fonts of the texts
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
