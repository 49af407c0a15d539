// A program wired as the executable wires it, on the fake platform, and the walk it records:
// shared by the tests of the track areas and of the map links.
#pragma once

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/feature_wiring.h"
#include "app/map_test_support.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "gps/simulation_list.h"

namespace norvane::test {

// A walk at 36 km/h in metres east and north of 10 E, 50 N, turning at every point so that each
// one passes the recording filter: 7 legs of 200 m.
struct WalkStep {
  double east, north, course;
};
inline constexpr WalkStep kWalk[] = {{0, 0, 0},     {0, 200, 90},   {0, 400, 0},   {200, 400, 90},
                                     {400, 400, 0}, {400, 600, 90}, {400, 800, 0}, {600, 800, 90}};
inline constexpr size_t kWalkPoints = std::size(kWalk);

inline double XAt(double east) {
  return 10.0 + east / (6371000.0 * 3.14159265358979 / 180.0 * std::cos(50.0 * 3.14159265358979 / 180.0));
}
inline double YAt(double north) {
  return 50.0 + north / (6371000.0 * 3.14159265358979 / 180.0);
}

inline std::vector<std::string> WalkSentences() {
  std::vector<std::string> sentences;
  SYSTEMTIME time{2026, 12, 0, 13, 9, 0, 0, 0};
  for (const WalkStep& s : kWalk) {
    sentences.push_back(TrackSentence(time, XAt(s.east), YAt(s.north), 0, s.course, 36));
    ++time.wSecond;
  }
  return sentences;
}

// One program in a given program folder, wired by InstallFeatures and started (StartRunning with
// `line`); with `maps` it has an image store (no decoder), so that the maps are installed too.
// The simulation plays in Timer mode on the test's thread, as the reader thread would play it.
// Shut down at the end.
struct WiredProgram {
  explicit WiredProgram(const TempHome& home, const CommandLine& line = {}, bool maps = false) {
    program = std::make_unique<Program>(platform.Get());
    if (maps) program->platform.images = &images;
    InitialiseProgram(*program, home.dir.string());
    window = std::make_unique<MainWindow>(*program, host);
    WiringOptions options;
    options.simRunTrack = line.sim == CommandLine::Sim::RunTrack;
    areas.emplace(InstallFeatures(*program, *window, options));
    window->OnCreate();
    Simulation& simulation = program->simulation;
    simulation.SetMode(kSimTimer);
    simulation.SetPace(std::chrono::milliseconds(0));
    program->receiver->ResetStream(/*trustedSource=*/true);  // as the connection opens the simulation
    StartRunning(*program, *window, line);
  }
  ~WiredProgram() { ShutdownProgram(*program); }

  MainWindow& W() { return *window; }
  MapsFeature& Maps() { return *program->features.maps; }
  TrackState State() const { return program->features.tracks->State(); }
  // The next `count` sentences of the simulation through the receiver.
  void Play(size_t count) {
    uint8_t buffer[512];
    for (size_t k = 0; k < count; ++k) {
      const int n = program->simulation.ReadChunk(buffer);
      program->receiver->FeedReceivedBytes(buffer, size_t(n));
    }
  }

  FakePlatform platform;
  NoImages images;
  FakeWindowHost host;
  std::unique_ptr<Program> program;
  std::unique_ptr<MainWindow> window;
  std::optional<TrackAreas> areas;
};

}  // namespace norvane::test
