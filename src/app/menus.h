#pragma once

#include "platform/menu.h"

namespace norvane {

// The window menus: 99 the main menu (its first two submenus "Views" and "Tools" are also the
// popup menus of 7001 and 7002), 95 tracks, 93 waypoints, 83 space waypoints, 97 custom maps,
// 91 calculators, 81 sport, 90 picking ("OK", "Back"). An unknown id gives an empty menu.
Menu LoadMenu(int id);

}  // namespace norvane
