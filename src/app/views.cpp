#include "app/views.h"

#include <array>
#include <iterator>

namespace norvane {

namespace {

using enum Switch;

// The view table. Titles are texts command + 100 of the string table; the views titled with the
// window caption have no text.
constexpr ViewInfo kViews[] = {
    {201, 1, "NORV DEBUG", 0, 99, false, Off, Off},
    {204, 4, "Map", 304, 99, false, Off, On},
    {205, 5, "Satellite", 305, 99, false, Off, Off},
    {206, 6, "Tracks", 306, 95, true, On, Off},
    {207, 7, "Waypoints", 307, 93, true, On, Off},
    {209, 9, "Statistics", 309, 99, false, On, Off},
    {210, 10, "Custom Maps", 310, 97, true, On, Off},
    {211, 11, "Sun", 311, 99, false, Off, Off},
    {212, 12, "Moon", 312, 99, false, Off, Off},
    {213, 13, "Path", 313, 0, false, Off, On},
    {214, 14, "Compass", 314, 99, false, Off, Off},
    {215, 15, "Speedometer", 315, 99, false, Off, Off},
    {216, 16, "Nearest Waypoints", 316, 0, false, On, Off},
    {218, 18, "Astro Waypoints", 318, 83, true, On, Off},
    {219, 19, "NORV DEBUG", 0, 99, false, Off, Off},
    {221, 21, "1D Calc", 321, 91, false, Off, On},
    {222, 22, "2D Calc", 322, 91, false, Off, On},
    {223, 23, "3D Calc", 323, 91, false, Off, On},
    {229, 29, "NORV DEBUG", 0, 99, false, Off, Off},
    {231, 31, "Sports", 331, 81, false, On, Off},
    {232, 32, "NORV DEBUG", 0, 99, false, Off, Off},
    {299, 99, "Raw", 399, 0, false, On, Unchanged},
    {350, 4, "Map", 304, 99, false, Off, On},
    {360, 4, "Map", 304, 99, false, Off, On},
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

bool IsCalculatorView(int viewId) {
  return viewId >= 21 && viewId <= 23;
}

bool IsMapLikeView(int viewId) {
  return viewId == 4 || viewId == 13 || IsCalculatorView(viewId);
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

std::vector<std::string> ListColumns(int command, int dmvl) {
  switch (command) {
    case 206: {
      static const char* const kUnits[] = {"Km", "Mi", "Nmi"};
      return {"#", "Name", "Pts", kUnits[dmvl >= 0 && dmvl <= 2 ? dmvl : 0], "Type"};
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

PainterKind PainterOf(int viewId) {
  switch (viewId) {
    case 9999:
      return PainterKind::UserScreen;
    case 1:
    case 2:
      return PainterKind::GpsData;
    case 15:
      return PainterKind::Speedometer;
    case 5:
      return PainterKind::Satellites;
    case 14:
      return PainterKind::Compass;
    case 4:
    case 13:
      return PainterKind::Map;
    case 21:
    case 22:
    case 23:
      return PainterKind::Calculator;
    case 11:
      return PainterKind::Sun;
    case 12:
      return PainterKind::Moon;
    case 19:
      return PainterKind::Flight;
    case 29:
      return PainterKind::Drive;
    case 32:
      return PainterKind::Accelerometer;
    default:
      return PainterKind::None;
  }
}

}  // namespace norvane
