#pragma once

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program.h"

namespace norvane {

// The start-up once the main window exists (after InitialiseProgram and OnCreate): the
// receiver's hooks, the timers, every feature area's Start (the areas load their data, the maps
// refresh their state), the background image of the scheme, the numeric command of the command
// line, "-log" / "-simtrack" / "-simruntrack", the automatic connection ("agc": command 102,
// whose failure shows "GPS Opening failed") and the tray icon ("sti"). Commands posted on the
// way run when the message loop starts.
void StartRunning(Program& program, MainWindow& window, const CommandLine& commandLine);

}  // namespace norvane
