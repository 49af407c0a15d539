#include "app/views.h"

#include <array>
#include <iterator>

namespace norvane {

namespace {

using enum Switch;

// The view table. Titles are texts command + 100 of the string table; the views titled with the
// window caption have no text.
constexpr ViewInfo kViews[] = {
    {201, kViewGps, "NORV DEBUG", 0, 99, false, Off, Off},
    {204, kViewMap, "Map", 304, 99, false, Off, On},
    {205, kViewSatellites, "Satellite", 305, 99, false, Off, Off},
    {206, kViewTracks, "Tracks", 306, 95, true, On, Off},
    {207, kViewWaypoints, "Waypoints", 307, 93, true, On, Off},
    {209, kViewStatistics, "Statistics", 309, 99, false, On, Off},
    {210, kViewCustomMaps, "Custom Maps", 310, 97, true, On, Off},
    {211, kViewSun, "Sun", 311, 99, false, Off, Off},
    {212, kViewMoon, "Moon", 312, 99, false, Off, Off},
    {213, kViewPath, "Path", 313, 0, false, Off, On},
    {214, kViewCompass, "Compass", 314, 99, false, Off, Off},
    {215, kViewSpeedometer, "Speedometer", 315, 99, false, Off, Off},
    {216, kViewNearestWaypoints, "Nearest Waypoints", 316, 0, false, On, Off},
    {218, kViewSpaceWaypoints, "Astro Waypoints", 318, 83, true, On, Off},
    {219, kViewFlight, "NORV DEBUG", 0, 99, false, Off, Off},
    {221, kViewCalculator1D, "1D Calc", 321, 91, false, Off, On},
    {222, kViewCalculator2D, "2D Calc", 322, 91, false, Off, On},
    {223, kViewCalculator3D, "3D Calc", 323, 91, false, Off, On},
    {229, kViewDrive, "NORV DEBUG", 0, 99, false, Off, Off},
    {231, kViewSport, "Sports", 331, 81, false, On, Off},
    {232, kViewAccelerometer, "NORV DEBUG", 0, 99, false, Off, Off},
    {299, kViewMonitor, "Raw", 399, 0, false, On, Unchanged},
    {350, kViewMap, "Map", 304, 99, false, Off, On},
    {360, kViewMap, "Map", 304, 99, false, Off, On},
};

constexpr std::array<int, 17> kCycle = {201, 215, 205, 204, 350, 219, 229, 232, 206,
                                        207, 216, 214, 211, 212, 209, 231, 299};

}  // namespace

const ViewInfo* FindViewCommand(int command) {
  for (const ViewInfo& v : kViews)
    if (v.command == command) return &v;
  return nullptr;
}

const ViewInfo* FindView(int viewId) {
  for (const ViewInfo& v : kViews)
    if (v.viewId == viewId) return &v;
  return nullptr;
}

int ViewCycleCommand(int currentView, bool next, bool map3D, bool playing) {
  if (playing && next && currentView == kViewGps) return 213;
  if (playing && !next && currentView == kViewPath) return 201;
  // The path view shown during playback stands in the GPS view's place.
  if (playing && currentView == kViewPath) currentView = kViewGps;
  int n = int(kCycle.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kCycle[i] - 200 == currentView) {
      at = i;
      break;
    }
  if (at < 0) return next ? 201 : 299;  // a view outside the cycle starts it afresh
  if (!next) return at == 0 ? 299 : kCycle[at - 1];
  int i = at + 1;
  if (i < n && kCycle[i] == 350 && map3D) ++i;
  return i >= n ? 201 : kCycle[i];
}

}  // namespace norvane
