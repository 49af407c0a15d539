#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_routes.h"
#include "app/program.h"
#include "app/repaint_throttle.h"
#include "feature/window_control.h"
#include "platform/menu.h"
#include "platform/window_events.h"
#include "platform/window_host.h"

namespace norvane {

// The main window's logic: views, menus, picking, the colour schemes, the NMEA monitor, the
// per-fix work, keys, pointer, timers and painting. The real window (WindowHost) reports its
// events here; commands, views and steps of the feature areas go to the program's Features, and
// the areas reach the window back through WindowControl. UI thread only.
class MainWindow : public WindowEvents, public WindowControl {
 public:
  MainWindow(Program& program, WindowHost& host);

  // WindowEvents
  void OnCreate() override;
  void OnCommand(int id, intptr_t param) override { SendCommand(id, param); }
  void OnKeyDown(int vkCode, unsigned modifiers) override;
  void OnKeyUp(int vkCode, unsigned modifiers) override {}
  void OnMouseDown(MouseButton button, int x, int y, unsigned modifiers) override;
  void OnMouseUp(MouseButton button, int x, int y, unsigned modifiers) override;
  void OnMouseMove(int x, int y, unsigned modifiers, bool leftDown) override;
  void OnDoubleClick(int x, int y, unsigned modifiers) override;
  void OnWheel(int delta, unsigned modifiers) override;
  void OnHotkey(int id) override { SendCommand(id, 0); }
  void OnTimer(int id) override;
  void OnSize(int width, int height) override;
  void OnPaint(Canvas& canvas) override;
  bool OnClose() override;
  void OnTrayActivated() override { host_.BringToFront(); }
  void OnSecondInstance() override { host_.BringToFront(); }
  void OnListActivated(int row) override;
  void OnListClicked(int row, int x, int y) override;

  // WindowControl
  int CurrentView() const override { return currentView_; }
  int SendCommand(int id, intptr_t param = 0) override;
  void PostCommand(int id, intptr_t param = 0) override;
  void RequestRepaint(bool immediate = false) override;
  void ClearRepaintThrottle() override { throttle_.Clear(); }
  void StartPicking(int state, int listCommand, intptr_t param) override;
  void ShowUserScreen(const std::string& name) override;
  void ShowInfoBox(const std::string& text) override;
  bool IsKeyDown(int vkCode) const override { return host_.IsKeyDown(vkCode); }
  FixWorkState& FixWork() override { return fix_; }
  Point CursorPosition() const override { return host_.CursorPosition(); }

  // One message of the receiver: the per-fix work. UI thread, while the reader waits for the
  // messages of its block; it reads the message's snapshot of the fix, not the live receiver.
  void OnGpsData(const GpsMessage& message);
  // The receiver's hooks: the window's (onGpsData on the UI thread; requestRepaint, droppedChunk
  // post to it) and the feature areas' steps (perFixStep and afterChunk on the reader thread,
  // refreshStatistics posted to the UI thread).
  GpsReceiverHooks ReceiverHooks();

  // Shows menu 90 when picking, else `menuId`; stores the picking flag; clears the throttle.
  void SetViewMenu(int menuId, bool picking);
  void SetZoomHotkeys(bool on);

  int PreviousView() const { return previousView_; }
  bool Picking() const { return picking_; }
  int PickingState() const { return pickingState_; }
  int MenuId() const { return menuId_; }
  const std::string& Title() const { return title_; }
  bool ListVisible() const { return listVisible_; }

 private:
  using Handler = void (MainWindow::*)(int id, intptr_t param);
  static Handler HandlerOf(WindowCommand command);

  // Command handlers (main_window_commands.cpp).
  void PopupMenuCommand(int id, intptr_t param);
  void ScreenSizeCommand(int id, intptr_t param);
  void SchemeCommand(int id, intptr_t param);
  void MainCommand(int id, intptr_t param);
  void DebugPointCommand(int id, intptr_t param);
  void DeviceKeyCommand(int id, intptr_t param) {}  // the device key hook does nothing here
  void PickCommand(int id, intptr_t param);
  void CycleCommand(int id, intptr_t param) { CycleView(id == kCmdNextView); }
  void AntiAliasCommand(int id, intptr_t param);
  void HelpCommand(int id, intptr_t param);
  void PickOkCommand(int id, intptr_t param);
  void BackCommand(int id, intptr_t param);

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
  TrackState MainTrackState() const { return program_.features.tracks->State(); }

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
  bool powerFlag_ = false;
  std::optional<Menu> popupMenu_;  // menu 99, loaded once for 7001 and 7002
  FixWorkState fix_;

  // Pointer state.
  Point pressPosition_;
  bool repeating_ = false;
  std::optional<Point> dragOrigin_;
  bool dragMoved_ = false;  // the box moved since the button went down
  std::optional<Point> drawnPrevious_;
  bool infoBoxDrawn_ = false;
};

}  // namespace norvane
