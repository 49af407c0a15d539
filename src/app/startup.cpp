#include "app/startup.h"

#include "app/views.h"

namespace norvane {

namespace {

// "-simtrack N" and "-simruntrack N": the track list, item N selected, loaded as simulation
// data; the run variant then plays it ("Run Straight").
void LoadSimulationTrack(Program& program, MainWindow& window, int track, bool run) {
  ListControl& list = program.platform.list;
  window.OnCommand(206, 0);
  auto select = [&] {
    for (int row : list.SelectedRows()) list.Select(row, false);
    if (track >= 0 && track < list.RowCount()) list.Select(track, true);
  };
  select();
  if (program.sim) program.sim->LoadFromTrack(track >= 0 && track < list.RowCount() ? track : -1, false);
  if (run) {
    select();
    window.OnCommand(1253, 0);
  }
}

}  // namespace

void StartRunning(Program& program, MainWindow& window, const CommandLine& commandLine) {
  GpsReceiverHooks receiverHooks = program.hooks.receiverHooks;
  window.FillReceiverHooks(receiverHooks);
  if (program.receiver) program.receiver->SetHooks(receiverHooks);
  StartTimers(program.platform.timers, program.settings);
  if (program.hooks.schemeChanged) program.hooks.schemeChanged(program.colourScheme);  // its background image
  if (!commandLine.raw.empty()) window.OnCommand(commandLine.command, 0);
  switch (commandLine.sim) {
    case CommandLine::Sim::Log:
      if (program.sim) {
        std::string why;
        if (!program.sim->LoadLogFile(commandLine.logFile, &why) && !why.empty())
          TellUser(program, "The -log file was not loaded: " + why + " The built-in simulation list is used.");
      }
      break;
    case CommandLine::Sim::Track:
      LoadSimulationTrack(program, window, commandLine.track, false);
      break;
    case CommandLine::Sim::RunTrack:
      LoadSimulationTrack(program, window, commandLine.track, true);
      break;
    case CommandLine::Sim::None:
      break;
  }
  if (program.hooks.refreshMapState) program.hooks.refreshMapState();
  if (program.settings.agc) window.OnCommand(102, 0);
  if (program.settings.sti) program.platform.tray.Show(kCaption);
}

}  // namespace norvane
