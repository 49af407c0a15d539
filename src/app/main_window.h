#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_routes.h"
#include "app/program.h"
#include "app/repaint_throttle.h"
#include "app/window_events.h"
#include "app/window_host.h"
#include "platform/menu.h"

namespace norvane {

// The per-fix bookkeeping of the main window.
struct FixWorkState {
  int frameSkipCountdown = 0;
  int overlayCountdown = 5;      // the map overlays show while above 0
  int doubleClickCountdown = 0;  // the user screens' click-only items
  bool newFix = false;           // read and cleared by the map's position marker
  // The previous fix for the distance totals; x exactly 0 means none yet.
  double prevX = 0, prevY = 0, prevZ = 0;
  uint32_t prevCellId = 0;
  int32_t prevMark = 0;
  double total2D = 0, total3D = 0;  // since start, in the long-distance unit
};

// The main window's logic: views, menus, the command dispatch, picking, the NMEA monitor, the
// per-fix work, keys, pointer, timers and painting. The real window (WindowHost) reports its
// events here; the features of other folders are reached through the program's hooks.
class MainWindow : public WindowEvents {
 public:
  MainWindow(Program& program, WindowHost& host);

  // WindowEvents
  void OnCreate() override;
  void OnCommand(int id, intptr_t param) override;
  void OnKeyDown(int vkCode, unsigned modifiers) override;
  void OnKeyUp(int vkCode, unsigned modifiers) override {}
  void OnMouseDown(MouseButton button, int x, int y, unsigned modifiers) override;
  void OnMouseUp(MouseButton button, int x, int y, unsigned modifiers) override;
  void OnMouseMove(int x, int y, unsigned modifiers, bool leftDown) override;
  void OnDoubleClick(int x, int y, unsigned modifiers) override;
  void OnWheel(int delta, unsigned modifiers) override;
  void OnHotkey(int id) override { OnCommand(id, 0); }
  void OnTimer(int id) override;
  void OnSize(int width, int height) override;
  void OnPaint(Canvas& canvas) override;
  bool OnClose() override;
  void OnTrayActivated() override { host_.BringToFront(); }
  void OnSecondInstance() override { host_.BringToFront(); }

  // One message of the receiver (on the UI thread, the reader waiting): the per-fix work.
  void OnGpsData(const GpsMessage& message);
  // Sets the receiver hooks that belong to the window (onGpsData, requestRepaint,
  // droppedChunk, afterChunk: the simulation's automatic tap) into `hooks`, leaving the others
  // (perFixStep, refreshStatistics, currentCellId) as they are.
  void FillReceiverHooks(GpsReceiverHooks& hooks);

  // Shared operations.
  // A repaint, at most one per 800 ms: now into the window (immediate) or through a paint.
  void RequestRepaint(bool immediate = false);
  void ClearRepaintThrottle() { throttle_.Clear(); }
  // Shows menu 90 when picking, else `menuId`; stores the picking flag; clears the throttle.
  void SetViewMenu(int menuId, bool picking);
  void SetZoomHotkeys(bool on);
  // Queues a command for the UI thread (the window's PostMessage).
  void PostCommand(int id, intptr_t param = 0);
  // Opens a list view for picking: `state` is the requesting command (0 for the calculators),
  // `listCommand` 206 or 207, `param` 0xEEEE (or 0x1EEEE for the waypoint alarms).
  void StartPicking(int state, int listCommand, intptr_t param);
  // Shows view 9999 with a user screen's name as the title.
  void ShowUserScreen(const std::string& name);
  // Draws a text box over the bottom of the window, removed by the next release's repaint.
  void ShowInfoBox(const std::string& text);

  int CurrentView() const { return currentView_; }
  int PreviousView() const { return previousView_; }
  bool Picking() const { return picking_; }
  int PickingState() const { return pickingState_; }
  int MenuId() const { return menuId_; }
  const std::string& Title() const { return title_; }
  bool ListVisible() const { return listVisible_; }
  bool AllOptionsOpen() const { return allOptionsOpen_; }
  FixWorkState& FixWork() { return fix_; }

 private:
  using Handler = void (MainWindow::*)(int id, intptr_t param);
  struct RouteHandler {
    CommandRoute route;
    Handler handler;
  };
  static const RouteHandler kHandlers[];

  // Command handlers by range (main_window_commands.cpp).
  void PopupMenuCommand(int id, intptr_t param);
  void SirfCommandRoute(int id, intptr_t param);
  void ScreenSizeCommand(int id, intptr_t param);
  void ContactsCommand(int id, intptr_t param) {}
  void DayColoursCommand(int id, intptr_t param);
  void MainCommand(int id, intptr_t param);
  void DebugPointCommand(int id, intptr_t param);
  void MapAndToolsCommand(int id, intptr_t param);
  void HelpCommand(int id, intptr_t param);
  void PickOkCommand(int id, intptr_t param);
  void BackCommand(int id, intptr_t param);
  void OptionsCommand(int id, intptr_t param);
  template <CommandOwner owner>
  void OwnerCommand(int id, intptr_t param) {
    Owner(owner, id, param);
  }
  int Owner(CommandOwner owner, int id, intptr_t param);

  // Views (main_window.cpp).
  void SelectView(int command, intptr_t param);
  void ShowViewState(int viewId, int menuId, const std::string& title);
  void ReturnToPreviousView();
  void SetListVisible(bool visible);
  void SetTitle(const std::string& title);
  void SetScheme(int scheme);
  void CycleView(bool next);
  void About();
  void CloseWindow();
  void AddMonitorLine(const std::string& line);

  // Input (main_window_input.cpp).
  void LeftButtonDown(int x, int y);
  void LeftDrag(int x, int y);
  int TrackState() const;
  bool Hook(const std::function<bool()>& hook) const { return hook && hook(); }

  Program& program_;
  WindowHost& host_;
  RepaintThrottle throttle_;
  int currentView_ = 0;
  int viewCommand_ = 0;   // the command that selected the current view, 0 when unknown
  int listRowsView_ = 0;  // the view whose rows the list holds
  int previousView_ = 0;
  bool picking_ = false;
  int pickingState_ = 0;
  int menuId_ = 0;
  std::string title_ = kCaption;
  bool listVisible_ = false;
  bool allOptionsOpen_ = false;
  bool powerFlag_ = false;
  std::optional<Menu> popupMenu_;  // menu 99, loaded once for 7001 and 7002
  FixWorkState fix_;

  // Pointer state.
  Point pressPosition_;
  bool repeating_ = false;
  std::optional<Point> dragOrigin_;
  std::optional<Point> drawnPrevious_;
  bool infoBoxDrawn_ = false;
};

}  // namespace norvane
