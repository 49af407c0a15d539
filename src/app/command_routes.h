#pragma once

#include <span>

namespace norvane {

// Where a command id goes. The main window's dispatch tests the ranges in table order; the
// first range holding the id handles it.
enum class CommandRoute {
  Ignored,
  PopupMenu,     // 7001, 7002
  Sirf,          // 400 to 500
  ScreenSize,    // 801 to 805
  UserScreens,   // 4000 to 4999
  Calculators,   // 1101 to 1109
  Waypoints,     // 1230 to 1250
  Online,        // 1701 to 1799
  Contacts,      // 1501 to 1510: nothing on the desktop
  Tracks,        // 1201 to 1229, 1251 to 1290, 1401 to 1499
  CustomMaps,    // 1291 to 1299
  Associations,  // 1351 to 1370
  ImportExport,  // 1301 to 1398
  ViewWaypoint,  // 1399, 1400
  Sport,         // 1511 to 1599
  Map3D,         // 11001 to 11050
  DayColours,    // 321
  Main,          // 101 to 299
  DebugPoint,    // 900
  MapAndTools,   // 322 to 507
  LiveMap,       // 1891
  Help,          // 901
  PickOk,        // 998
  Back,          // 999
  Options,       // 1901 to 1999
};

struct CommandRange {
  int first, last;
  CommandRoute route;
};

// The ranges in the order they are tested.
std::span<const CommandRange> CommandRanges();
CommandRoute RouteOf(int id);

}  // namespace norvane
