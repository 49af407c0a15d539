#pragma once

namespace norvane {

// The views of the main window by id (view commands are the id + 200, except the ones noted).
inline constexpr int kViewStart = 0;  // before the first view command: painted as the GPS view
inline constexpr int kViewGps = 1;
inline constexpr int kViewGpsAlike = 2;  // painted like the GPS view; no command selects it
inline constexpr int kViewMap = 4;       // also 350 and 360, the 3D modes
inline constexpr int kViewSatellites = 5;
inline constexpr int kViewTracks = 6;
inline constexpr int kViewWaypoints = 7;
inline constexpr int kViewStatistics = 9;
inline constexpr int kViewCustomMaps = 10;
inline constexpr int kViewSun = 11;
inline constexpr int kViewMoon = 12;
inline constexpr int kViewPath = 13;
inline constexpr int kViewCompass = 14;
inline constexpr int kViewSpeedometer = 15;
inline constexpr int kViewNearestWaypoints = 16;
inline constexpr int kViewSpaceWaypoints = 18;
inline constexpr int kViewFlight = 19;
inline constexpr int kViewCalculator1D = 21, kViewCalculator2D = 22, kViewCalculator3D = 23;
inline constexpr int kViewDrive = 29;
inline constexpr int kViewSport = 31;
inline constexpr int kViewAccelerometer = 32;
inline constexpr int kViewMonitor = 99;       // the NMEA monitor, command 299
inline constexpr int kViewUserScreen = 9999;  // user screens, commands 4000 to 4999

// The commands the window and the areas share: view commands the areas select, and "Back" (the
// list goes up a category, or a pick is cancelled).
inline constexpr int kCmdViewGps = 201, kCmdViewMap = 204, kCmdViewTracks = 206, kCmdViewWaypoints = 207;
inline constexpr int kCmdBack = 999;

// Calculator views 21 to 23.
constexpr bool IsCalculatorView(int viewId) {
  return viewId >= kViewCalculator1D && viewId <= kViewCalculator3D;
}
// Views whose pointer input is the map's: the map, the path and the calculators.
constexpr bool IsMapLikeView(int viewId) {
  return viewId == kViewMap || viewId == kViewPath || IsCalculatorView(viewId);
}

// The list-opening lParam values of a pick.
inline constexpr int kPickingRequest = 0xEEEE;
inline constexpr int kPickingForAlarms = 0x1EEEE;  // the waypoint alarms' pick: no view to return to

}  // namespace norvane
