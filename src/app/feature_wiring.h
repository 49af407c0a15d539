#pragma once

#include "feature/window_control.h"
#include "formats/formats.h"
#include "gps/gps_control.h"

namespace norvane {

struct Program;

// Puts the program's own feature areas in place of their empty shells, once the program is
// initialised (the receiver and the main document exist) and its window exists, before the
// window starts running.
void InstallFeatures(Program& program, WindowControl& window);

// The GPS area alone: the connection and the simulation behind the GPS menu.
GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options = {});

// The interchange formats (import and export commands 1301 to 1333) over the track and waypoint
// areas, which live as long as the program's features.
Formats& InstallFormats(Program& program, WindowControl& window, Tracks& tracks, Waypoints& waypoints);

}  // namespace norvane
