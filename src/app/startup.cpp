/*
 * Runs, in order, the start-up steps that need the main window, and loads any simulation data
 * named on the command line. Most steps send commands to the window, so their effects follow once
 * the message loop runs.
 */
#include "app/startup.h"

#include "app/views.h"
#include "feature/tracks_feature.h"

namespace norvane {

namespace {

// "-simtrack N" and "-simruntrack N": the track list, item N selected, loaded as simulation
// data; the run variant then plays it ("Run Straight").
void LoadSimulationTrack(Program& program, MainWindow& window, int track, bool run) {
  ListControl& list = program.platform.list;
  // The track list is shown first, so that its rows are the tracks that N indexes.
  window.SendCommand(kCmdViewTracks, 0);
  auto select = [&] {
    for (int row : list.SelectedRows()) list.Select(row, false);
    // Every existing selection is cleared, then row N is selected only if it exists, so an
    // out-of-range N leaves nothing selected.
    if (track >= 0 && track < list.RowCount()) list.Select(track, true);
  };
  select();
  // An out-of-range N is passed on as -1.
  program.features.gps->LoadFromTrack(track >= 0 && track < list.RowCount() ? track : -1, false);
  if (run) {
    select();
    window.SendCommand(kCmdRunStraight, 0);
  }
}

}  // namespace

void StartRunning(Program& program, MainWindow& window, const CommandLine& commandLine) {
  // The receiver's hooks are set before the timers and the feature areas start.
  if (program.receiver) program.receiver->SetHooks(window.ReceiverHooks());
  StartTimers(program.platform.timers, program.settings);
  for (Feature* feature : program.features.All()) feature->Start();
  program.features.views->LoadBackground(program.scheme.Scheme());
  if (!commandLine.raw.empty()) window.SendCommand(commandLine.command, 0);
  switch (commandLine.sim) {
    case CommandLine::Sim::Log: {
      std::string why;
      // A failed load is told to the user only when a reason came back.
      if (!program.features.gps->LoadLogFile(commandLine.logFile, &why) && !why.empty())
        TellUser(program, "The -log file was not loaded: " + why + " The built-in simulation list is used.");
      break;
    }
    case CommandLine::Sim::Track:
      LoadSimulationTrack(program, window, commandLine.track, false);
      break;
    case CommandLine::Sim::RunTrack:
      LoadSimulationTrack(program, window, commandLine.track, true);
      break;
    case CommandLine::Sim::None:
      break;
  }
  if (program.settings.autoConnect) window.SendCommand(kCmdGpsConnect, 0);
  if (program.settings.trayIcon) program.platform.tray.Show(kCaption);
}

}  // namespace norvane
