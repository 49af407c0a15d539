#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/today_record.h"
#include "app/window_events.h"
#include "app/window_host.h"
#include "platform/platform.h"

namespace norvane {

// What the entry point gets from the program: the main-window logic that the window forwards its
// events to, and the values the Today status record is built from (asked on the UI thread each
// time a display requests a record).
struct MainWindowLogic {
  std::unique_ptr<WindowEvents> events;
  std::function<TodayStatusInput()> todayInput;
};

// Makes the program for this run. `args` are the command-line arguments after the program name.
// The window calls OnCreate once it is on screen; the start-up steps that follow the window's
// creation (timers, the command line, auto-connect, the tray icon) run there.
MainWindowLogic MakeMainWindowLogic(Platform& platform, WindowHost& host, const std::vector<std::string>& args);

}  // namespace norvane
