#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "platform/window_host.h"

namespace norvane {

// What the real window reports to the main-window logic, all on the UI thread. The logic
// implements it; the Qt main window forwards its events here.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The window exists: the logic sets the first menu, prepares the list control and so on.
  virtual void OnCreate() = 0;
  // A command id from a menu, a button, a key or the command line; param is the message's
  // extra value (0xEEEE for picking requests and the like).
  virtual void OnCommand(int id, intptr_t param) = 0;
  virtual void OnKeyDown(int vkCode, unsigned modifiers) = 0;
  virtual void OnKeyUp(int vkCode, unsigned modifiers) = 0;
  virtual void OnMouseDown(MouseButton button, int x, int y, unsigned modifiers) = 0;
  virtual void OnMouseUp(MouseButton button, int x, int y, unsigned modifiers) = 0;
  virtual void OnMouseMove(int x, int y, unsigned modifiers, bool leftDown) = 0;
  virtual void OnDoubleClick(int x, int y, unsigned modifiers) = 0;
  // Wheel delta in the usual units of 120 a notch; positive away from the user.
  virtual void OnWheel(int delta, unsigned modifiers) = 0;
  virtual void OnHotkey(int id) = 0;
  virtual void OnTimer(int id) = 0;
  virtual void OnSize(int width, int height) = 0;
  // Paints the current view into the back buffer (already the client size). Not called while the
  // list control covers the client area.
  virtual void OnPaint(Canvas& canvas) = 0;
  // The close box or command 199: runs the closing sequence; returns true when the window may be
  // destroyed.
  virtual bool OnClose() = 0;
  // The tray icon was clicked.
  virtual void OnTrayActivated() = 0;
  // A second instance started: answer it (the window comes to the front).
  virtual void OnSecondInstance() = 0;
  // Enter or a double-click on a row of the list control (0-based).
  virtual void OnListActivated(int row) {}
  // A left click on a row of the list control (0-based); x, y where the button went up, in client
  // coordinates.
  virtual void OnListClicked(int row, int x, int y) {}
};

}  // namespace norvane
