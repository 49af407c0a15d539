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

int ViewCycleCommand(int currentView, int viewCommand, bool next, bool map3D, bool playing) {
  if (playing && next && currentView == kViewGps) return 213;
  if (playing && !next && currentView == kViewPath) return 201;
  // The path view shown during playback stands in the GPS view's place.
  if (playing && currentView == kViewPath) currentView = kViewGps;
  int n = int(kCycle.size());
  int at = -1;
  // The 3D map is view 4 like the map: the command that selected it tells the two entries apart.
  const ViewInfo* selectedBy = FindViewCommand(viewCommand);
  for (int i = 0; i < n && selectedBy && selectedBy->viewId == currentView; ++i)
    if (kCycle[i] == viewCommand) at = i;
  for (int i = 0; i < n && at < 0; ++i)
    if (kCycle[i] - 200 == currentView) at = i;
  if (at < 0) return next ? 201 : 299;  // a view outside the cycle starts it afresh
  if (!next) return at == 0 ? 299 : kCycle[at - 1];
  int i = at + 1;
  if (i < n && kCycle[i] == 350 && map3D) ++i;
  return i >= n ? 201 : kCycle[i];
}

std::vector<std::string> ListColumns(int command, int longDistanceUnit) {
  switch (command) {
    case 206: {
      static const char* const kUnits[] = {"Km", "Mi", "Nmi"};
      return {"#", "Name", "Pts", kUnits[longDistanceUnit >= 0 && longDistanceUnit <= 2 ? longDistanceUnit : 0],
              "Type"};
    }
    case 207:  // waypoints
    case 218:  // space waypoints
      return {"#", "N", "X", "Y", "Z"};
    case 209:  // a label and its value per row
      return {"Name", "Value"};
    case 210:  // the bounds of each raster map
      return {"#", "West, North", "East, South"};
    case 216:
      return {"#", "N", "Distance", "Bearing"};
    case 231:  // a label and three values; heading rows name the values
      return {"Name", "", "", ""};
    case 299:
      return {"Raw"};
    default:
      return {};
  }
}

}  // namespace norvane
