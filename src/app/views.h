#pragma once

#include <optional>
#include <string>
#include <vector>

#include "feature/view_ids.h"

namespace norvane {

// Whether a view command shows, hides or leaves alone the list control and the zoom hotkeys.
enum class Switch { Off, On, Unchanged };

// One row of the view table: the command that selects a view and what it sets.
struct ViewInfo {
  int command = 0;
  int viewId = 0;
  const char* title = "";  // the English title; the string table holds it as command + 100
  int titleText = 0;       // string id of the title, 0 for the window caption
  int menu = 0;            // 0: the menu stays
  bool pickMenu = false;   // shows menu 90 while picking
  Switch list = Switch::Off;
  Switch hotkeys = Switch::Off;
};

// The view command's row (201 to 232, 299, 350, 360), or none.
const ViewInfo* FindViewCommand(int command);
// The row of a view id (the first command that selects it), or none.
const ViewInfo* FindView(int viewId);

// The command the view cycle moves to from `currentView` (345 next, 346 previous).
// `viewCommand`: the command that selected the current view (0 when unknown); it places the map
// view in the cycle as 204 or 350, so that the cycle moves on from the 3D entry even while the
// map stays 2D. `map3D`: the map is already in a 3D mode (next from 204 skips 350); `playing`:
// the main track plays.
int ViewCycleCommand(int currentView, int viewCommand, bool next, bool map3D, bool playing);

// The columns of a list view's list, by its view command (none for a view without a list).
// `longDistanceUnit` ("dmvl") names the track list's distance column.
std::vector<std::string> ListColumns(int command, int longDistanceUnit);

}  // namespace norvane
