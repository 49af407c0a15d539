// Normalising a recorded track of 100,000 points with loop removal, and the stored form of such a
// track (building its element, loading it back).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tracks/normalize.h"
#include "tracks/track_element.h"
#include "xml/xml_element.h"

namespace {

using norvane::TrackPoint;

// A walk of `count` points about 3 m apart: long straight stretches east, gentle bends, a small
// circle (about 40 points) every 500 points that comes back to where it began, and a few metres of
// receiver noise. The walk moves to another radio cell every 10,000 points.
std::vector<TrackPoint> Walk(int count) {
  std::vector<TrackPoint> points;
  points.reserve(size_t(count));
  const double metre = 1.0 / 111195.0;  // degrees of latitude
  double x = 8.5, y = 47.3, heading = 0;
  uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (double(seed >> 8) / double(1u << 24) - 0.5) * 0.6;  // +-0.3 m
  };
  for (int k = 0; k < count; ++k) {
    const int phase = k % 500;
    if (phase >= 460) {
      heading += 2 * 3.14159265358979 / 40;  // the circle
    } else if (phase == 100) {
      heading += 0.3;  // a bend, and back
    } else if (phase == 300) {
      heading -= 0.3;
    }
    x += std::sin(heading) * 3 * metre / std::cos(y * 3.14159265358979 / 180) + noise() * metre;
    y += std::cos(heading) * 3 * metre + noise() * metre;
    TrackPoint p;
    p.fixStatus = 1;
    p.x = x;
    p.y = y;
    p.z = 400 + 5 * std::sin(k / 300.0);
    p.course = std::fmod(heading * 180 / 3.14159265358979 + 3600, 360);
    p.currentCellId = uint32_t(k / 10000);
    points.push_back(p);
  }
  return points;
}

void BM_NormalizeWithLoops(benchmark::State& state) {
  const std::vector<TrackPoint> walk = Walk(int(state.range(0)));
  size_t left = 0, loops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    norvane::TRACK_PARAMS track;
    track.points = walk;
    loops = 0;
    state.ResumeTiming();
    norvane::NormalizeTrack(track, true, false, {15, 10}, [&loops](unsigned) {
      ++loops;
      return true;
    });
    left = track.points.size();
    benchmark::DoNotOptimize(track.points.data());
  }
  state.counters["points_left"] = double(left);
  state.counters["loops_removed"] = double(loops);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NormalizeWithLoops)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NormalizeWithLoops3D(benchmark::State& state) {
  const std::vector<TrackPoint> walk = Walk(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    norvane::TRACK_PARAMS track;
    track.points = walk;
    state.ResumeTiming();
    norvane::NormalizeTrack(track, true, true, {15, 10}, [](unsigned) { return true; });
    benchmark::DoNotOptimize(track.points.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NormalizeWithLoops3D)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StoreAndLoadTrackElement(benchmark::State& state) {
  norvane::TRACK_PARAMS recorded;
  recorded.points = Walk(int(state.range(0)));
  const norvane::PointAttributes all{true, true, true, true};
  for (auto _ : state) {
    norvane::TRACK_PARAMS copy;
    copy.points = recorded.points;
    auto t = norvane::RecordedTrackElement(copy, nullptr, all);
    norvane::TRACK_PARAMS loaded;
    norvane::LoadTrackElement(*t, loaded, false);
    benchmark::DoNotOptimize(loaded.points.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StoreAndLoadTrackElement)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
