#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/today_record.h"
#include "platform/platform.h"
#include "platform/window_events.h"
#include "platform/window_host.h"

namespace norvane {

class XMLDocument;

// What the entry point gets from the program.
struct MainWindowLogic {
  std::shared_ptr<void> state;  // what the members below use (the program); goes last
  // The main-window logic that the window forwards its events to.
  std::unique_ptr<WindowEvents> events;
  // The start-up once the window exists and OnCreate ran: timers, the command line,
  // auto-connect, the tray icon.
  std::function<void()> start;
  // The shutdown after the event loop (the main document is saved).
  std::function<void()> shutdown;
  // The values of the Today status record, asked on the UI thread for each request.
  std::function<TodayStatusInput()> todayInput;
};

// Makes the program for this run: the start-up before the window (settings from the program
// directory's norv.xml and so on) runs here, and the program's feature areas are put in place.
// `args` are the command-line arguments after the program name. `configure`, when given, runs
// once the main document is loaded, before anything connects (the entry point points the
// location service at the gpsd the settings name). `tell`, when given, is how the program tells
// the user about their files at start-up and exit (Program::tell).
MainWindowLogic MakeMainWindowLogic(Platform& platform, WindowHost& host, const std::string& programDir,
                                    const std::vector<std::string>& args,
                                    const std::function<void(const XMLDocument&)>& configure = {},
                                    std::function<void(const std::string&)> tell = {});

}  // namespace norvane
