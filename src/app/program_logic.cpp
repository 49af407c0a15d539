// The program for the entry point: the program object, its main-window logic, the start-up and
// shutdown around the event loop and the values of the Today feed.
#include "app/command_line.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "app/main_window_logic.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/today_options.h"
#include "waypoints/waypoints.h"

namespace norvane {

namespace {

// The fix and the program's values as the Today record shows them.
// UI thread (the Today server asks for a record there). The nearest waypoint's name comes from
// the flat waypoint list the fix's index points into.
TodayStatusInput TodayInputOf(const Program& program, const WaypointList& waypoints) {
  GPS_CURRENT fix = program.receiver ? program.receiver->Fix() : GPS_CURRENT{};
  uint32_t flags = program.main.document ? LoadTodayFlags(*program.main.document) : 0;
  TodayStatusInput input = TodayInputFromFix(fix, program.settings.speedUnit, flags);
  WAYPOINT nearest;
  if (fix.nearestWaypoint > 0 && waypoints.Get(size_t(fix.nearestWaypoint - 1), nearest))
    input.nearestName = std::string(WaypointName(nearest));
  input.playing = program.features.tracks->State() == TrackState::Playing;
  input.playbackText = program.features.views->PlaybackText();
  return input;
}

}  // namespace

MainWindowLogic MakeMainWindowLogic(Platform& platform, WindowHost& host, const std::string& programDir,
                                    const std::vector<std::string>& args,
                                    const std::function<void(const XMLDocument&)>& configure,
                                    std::function<void(const std::string&)> tell) {
  auto program = std::make_shared<Program>(platform);
  program->tell = std::move(tell);
  InitialiseProgram(*program, programDir);
  if (configure && program->main.document) configure(*program->main.document);
  auto window = std::make_unique<MainWindow>(*program, host);
  MainWindow* logic = window.get();
  CommandLine commandLine = ParseCommandLine(args);
  WiringOptions wiring;
  wiring.simRunTrack = commandLine.sim == CommandLine::Sim::RunTrack;
  const WaypointList& waypoints = InstallFeatures(*program, *logic, wiring).waypoints.List();

  MainWindowLogic result;
  result.state = program;
  result.events = std::move(window);
  result.start = [program, logic, commandLine = std::move(commandLine)] {
    StartRunning(*program, *logic, commandLine);
  };
  result.shutdown = [program] { ShutdownProgram(*program); };
  result.todayInput = [program, &waypoints] { return TodayInputOf(*program, waypoints); };
  return result;
}

}  // namespace norvane
