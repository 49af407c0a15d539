#pragma once

#include "feature/window_control.h"
#include "gps/gps_control.h"
#include "online/online_services.h"

namespace norvane {

struct Program;

// Puts the program's own feature areas in place of their empty shells, once the program is
// initialised (the receiver and the main document exist) and its window exists, before the
// window starts running.
void InstallFeatures(Program& program, WindowControl& window);

// The GPS area alone: the connection and the simulation behind the GPS menu.
GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options = {});

// The online area (tracking, pursuit, SMS tracking, the live map). Its pursuit targets join the
// flat list of `waypoints`: the waypoint area takes the returned object as its
// WaypointsLinks::online, and, when it is made after this call, is handed over with
// OnlineServices::SetWaypoints (before the window runs).
OnlineServices& InstallOnline(Program& program, WindowControl& window, Waypoints* waypoints);

}  // namespace norvane
