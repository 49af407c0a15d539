#pragma once

#include <memory>

#include "feature/window_control.h"
#include "gps/gps_control.h"

namespace norvane {

struct Program;
class ViewsArea;
class ViewsLinks;

// Puts the program's own feature areas in place of their empty shells, once the program is
// initialised (the receiver and the main document exist) and its window exists, before the
// window starts running.
void InstallFeatures(Program& program, WindowControl& window);

// The GPS area alone: the connection and the simulation behind the GPS menu.
GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options = {});

// The views area alone: the painted views, the statistics and sport lists, the scheme's dialogs
// and the user screens, reading the other areas through `links` (none: the program's own, which
// asks the areas' interfaces).
ViewsArea& InstallViews(Program& program, WindowControl& window, std::unique_ptr<ViewsLinks> links = nullptr);

}  // namespace norvane
