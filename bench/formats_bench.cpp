// GPX export and import of a generated 1,000,000-point track, next to gpsbabel converting the
// same file (GPX to GPX). Each side runs in a child process of its own so that its peak memory
// (the child's maximum resident size) is its own; the counters give seconds, peak megabytes and
// the two ratios (gpsbabel's time over ours, our peak over gpsbabel's).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

extern char** environ;

namespace {

using norvane::GpxPoint;
using norvane::GpxWriter;

struct Run {
  double seconds = 0;
  double peakMb = 0;
  bool ok = false;
};

Run Finish(pid_t pid, std::chrono::steady_clock::time_point start) {
  int status = 0;
  rusage usage{};
  Run run;
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return run;
}

Run InChild(const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  return Finish(pid, start);
}

Run Command(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return Finish(pid, start);
}

constexpr size_t kPoints = 1000000;

// A walk 3 m a step with a time a second apart, written as the track export writes it.
bool Export(const std::string& path) {
  const auto saved = norvane::NewGpxDocument(path, [](GpxWriter& writer) {
    norvane::GpxTrackElement(
        writer, "Generated", kPoints,
        [](size_t k, GpxPoint& p) {
          p.x = 8.5 + 0.00003 * double(k) * std::cos(double(k) / 5000);
          p.y = 47.3 + 0.00002 * double(k % 100000);
          p.z = 400 + 50 * std::sin(double(k) / 3000);
          const uint32_t s = uint32_t(k);
          p.time = {2024,
                    5,
                    0,
                    uint16_t(1 + s / 86400 % 28),
                    uint16_t(s / 3600 % 24),
                    uint16_t(s / 60 % 60),
                    uint16_t(s % 60),
                    0};
          p.speed = 10.8f;
          p.course = float(k % 360);
        },
        1, true, 1);
  });
  return saved.ok;
}

// The import: the file read, its track built as the track store keeps it, the store's file written.
bool Import(const std::string& path, const std::string& store) {
  norvane::GpxContent content;
  if (!norvane::ReadGpx(path, content) || content.routes.empty()) return false;
  norvane::XMLDocument document;
  norvane::XMLElement* tracks = document.GetRoot()->AddElement("tracks");
  norvane::AppendTrackElement(*tracks, content, 0, "Generated");
  if (tracks->GetChild(0)->GetChildCount() != kPoints) return false;
  return document.Save(store);
}

void BM_GpxExportImportAgainstGpsbabel(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvane_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string gpx = (dir / "track.gpx").string(), store = (dir / "norvtrk.xml").string(),
                    babelOut = (dir / "babel.gpx").string();
  for (auto _ : state) {
    const Run exported = InChild([&] { return Export(gpx); });
    const Run imported = InChild([&] { return Import(gpx, store); });
    const Run babel = Command({"gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "gpx", "-F", babelOut});
    if (!exported.ok || !imported.ok || !babel.ok) {
      state.SkipWithError("a run failed (is gpsbabel installed?)");
      break;
    }
    const double ours = exported.seconds + imported.seconds;
    const double ourPeak = std::max(exported.peakMb, imported.peakMb);
    state.SetIterationTime(ours);
    state.counters["export_s"] = exported.seconds;
    state.counters["export_MB"] = exported.peakMb;
    state.counters["import_s"] = imported.seconds;
    state.counters["import_MB"] = imported.peakMb;
    state.counters["gpsbabel_s"] = babel.seconds;
    state.counters["gpsbabel_MB"] = babel.peakMb;
    state.counters["speedup"] = babel.seconds / ours;         // goal: 5 or more
    state.counters["memory_ratio"] = ourPeak / babel.peakMb;  // goal: 2 or less
    state.counters["file_MB"] = double(std::filesystem::file_size(gpx)) / 1e6;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GpxExportImportAgainstGpsbabel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
