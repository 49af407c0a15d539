// The command dispatch: the window's own commands by its table, every other id to the feature
// area that owns it.
#include <cstdio>

#include "app/command_routes.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "app/views.h"
#include "core/dialogs/xyz_dialog.h"

namespace norvane {

namespace {

constexpr const char* kSupportForumUrl = "https://norvane.example/forum";
constexpr const char* kDonateUrl = "https://norvane.example/donate";

}  // namespace

// Maps each window command to its member handler; a value outside the listed cases gives nullptr.
MainWindow::Handler MainWindow::HandlerOf(WindowCommand command) {
  switch (command) {
    case WindowCommand::PopupMenu:
      return &MainWindow::PopupMenuCommand;
    case WindowCommand::ScreenSize:
      return &MainWindow::ScreenSizeCommand;
    case WindowCommand::Scheme:
      return &MainWindow::SchemeCommand;
    case WindowCommand::Main:
      return &MainWindow::MainCommand;
    case WindowCommand::DebugPoint:
      return &MainWindow::DebugPointCommand;
    case WindowCommand::DeviceKey:
      return &MainWindow::DeviceKeyCommand;
    case WindowCommand::Pick:
      return &MainWindow::PickCommand;
    case WindowCommand::ViewCycle:
      return &MainWindow::CycleCommand;
    case WindowCommand::AntiAlias:
      return &MainWindow::AntiAliasCommand;
    case WindowCommand::Help:
      return &MainWindow::HelpCommand;
    case WindowCommand::PickOk:
      return &MainWindow::PickOkCommand;
    case WindowCommand::Back:
      return &MainWindow::BackCommand;
  }
  return nullptr;
}

// Ids that WindowCommandOf recognises run the window's own handler and always return 0; any other
// id goes to the feature area that CommandOwner names, and its result is returned, or 0 when no
// area owns the id.
int MainWindow::SendCommand(int id, intptr_t param) {
  if (std::optional<WindowCommand> own = WindowCommandOf(id)) {
    (this->*HandlerOf(*own))(id, param);
    return 0;
  }
  Feature* owner = program_.features.CommandOwner(id);
  return owner ? owner->OnCommand(id, param) : 0;
}

// Menu 99 is loaded on the first popup and kept. The views popup shows the submenu of its first
// item and the other popup that of its second; a menu with too few items shows nothing. A chosen
// id is posted to the UI thread rather than sent, and 0 (nothing chosen) is dropped.
void MainWindow::PopupMenuCommand(int id, intptr_t) {
  if (!popupMenu_) popupMenu_ = LoadMenu(99);
  size_t index = id == kCmdPopupViews ? 0 : 1;
  if (popupMenu_->items.size() <= index) return;
  Point at = host_.CursorPosition();
  int chosen = program_.platform.ui.PopupMenu(popupMenu_->items[index].submenu, at.x, at.y);
  if (chosen != 0) PostCommand(chosen);
}

void MainWindow::ScreenSizeCommand(int id, intptr_t) {
  // The id's offset from kCmdScreenSizeFirst picks the size, so the third command sets a 240 by
  // 240 client area; ids must lie within these five.
  static constexpr Size kSizes[] = {{240, 320}, {320, 240}, {240, 240}, {320, 320}, {480, 640}};
  Size s = kSizes[id - kCmdScreenSizeFirst];
  host_.SetClientSize(s.width, s.height);
}

void MainWindow::SchemeCommand(int id, intptr_t) {
  // The scheme number is the offset from kCmdDayColours, so the day colours command selects scheme
  // 0.
  SetScheme(id - kCmdDayColours);
}

void MainWindow::MainCommand(int id, intptr_t param) {
  Ui& ui = program_.platform.ui;
  switch (id) {
    // Only the flag is set; nothing else in the dispatch reads it.
    case kCmdPowerHook:
      powerFlag_ = true;
      return;  // the device power hook does nothing here
    case kCmdSupportForum:
      program_.platform.shell.Open(kSupportForumUrl);
      return;
    case kCmdDonate:
      program_.platform.shell.Open(kDonateUrl);
      return;
    case kCmdCheckUpdates:
      return;  // the update check is not part of this build
    case kCmdAbout:
      About();
      return;
    case kCmdShutdown:
      CloseWindow();
      return;
    case kCmdContacts:
      ui.MessageBox(program_.Text(602), kCaption, kMbOk);
      return;
    case kCmdMap3D:
    case kCmdMapPolar3D:
      // the 3D modes keep the path view; the maps area still hears the command
      if (currentView_ != kViewPath) return SelectView(id, param);
      // The previous view passed is the path view itself, since the view does not change.
      for (Feature* feature : program_.features.All()) feature->OnViewCommand(id, currentView_);
      return;
    default:
      SelectView(id, param);
  }
}

void MainWindow::DebugPointCommand(int, intptr_t) {
  double x = 0, y = 0, z = 0;
  if (!EnterXYZ(program_.platform.ui, &x, &y, &z, false)) return;
  std::optional<Point> p = program_.features.maps->WorldToScreen(x, y);
  if (!p) return;
  char text[64];
  std::snprintf(text, sizeof text, "%u , %u", unsigned(p->x), unsigned(p->y));
  program_.platform.ui.MessageBox(text, kCaption, kMbOk);
}

void MainWindow::PickCommand(int id, intptr_t) {
  // The centre-waypoint pick lists the waypoints and every other pick lists the tracks; the id
  // becomes pickingState_ and later reaches the areas as pick.state.
  StartPicking(id, id == kCmdCentreWaypoint ? kCmdViewWaypoints : kCmdViewTracks, kPickingRequest);
}

void MainWindow::AntiAliasCommand(int, intptr_t) {
  program_.settings.antiAlias = !program_.settings.antiAlias;
  ClearRepaintThrottle();
  RequestRepaint();
}

void MainWindow::HelpCommand(int, intptr_t) {
  program_.platform.shell.Open(program_.programDir + "/NORV.CHM");
}

void MainWindow::PickOkCommand(int, intptr_t) {
  if (!picking_) return;
  Pick pick;
  pick.state = pickingState_;
  pick.previousView = previousView_;
  // a pick from the track list takes its row; one from the waypoint list needs a waypoint
  bool trackPick = currentView_ == kViewTracks;
  if (!trackPick) {
    pick.waypoint = program_.features.waypoints->SelectedWaypoint();
    if (!pick.waypoint) return;
  }
  // The waypoint alarms' pick has no view to return to: it goes to the GPS view and resends the
  // picking state as a command carrying the waypoint's param, instead of asking the feature areas.
  if (previousView_ == -1 && pick.waypoint) {
    SendCommand(kCmdViewGps, 0);
    picking_ = false;
    pickingState_ = 0;
    SendCommand(pick.state, pick.waypoint->param);
    return;
  }
  std::vector<int> rows = program_.platform.list.SelectedRows();
  // Only the first selected row counts; -1 when nothing is selected.
  pick.row = rows.empty() ? -1 : rows.front();
  ReturnToPreviousView();
  pickingState_ = 0;
  bool taken = false;
  // OnPicked is called before the `||`, so every area hears the pick even after one has taken it;
  // the window repaints only when none did.
  for (Feature* feature : program_.features.All()) taken = feature->OnPicked(pick) || taken;
  if (!taken) RequestRepaint();
}

void MainWindow::BackCommand(int, intptr_t) {
  Feature* list = program_.features.ViewOwner(currentView_);
  // Outside picking, a list that climbs one level (ListGoUp true) keeps its view and skips the
  // reset below.
  if (!picking_ && list && list->ListGoUp(currentView_)) return;
  if (picking_)
    ReturnToPreviousView();
  else
    SelectView(kCmdViewGps, 0);
  picking_ = false;
  pickingState_ = 0;
  SetListVisible(false);
  RequestRepaint();
}

}  // namespace norvane
