#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace norvane {

// The per-fix bookkeeping of the main window, which the painters and the statistics read.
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

// What a feature may ask of the main window. UI thread only: a reader-thread step posts to the
// UI thread first (UiThread::Post).
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual int CurrentView() const = 0;
  // Runs a command now and gives its result; PostCommand queues it behind the running work.
  virtual int SendCommand(int id, intptr_t param = 0) = 0;
  virtual void PostCommand(int id, intptr_t param = 0) = 0;
  // A repaint, at most one per 800 ms: now into the window (immediate) or through a paint.
  virtual void RequestRepaint(bool immediate = false) = 0;
  // Lets the next repaint through at once.
  virtual void ClearRepaintThrottle() = 0;
  // Opens a list view for picking: `state` is the asking command (0 for the calculators),
  // `listCommand` 206 or 207, `param` kPickingRequest or kPickingForAlarms. The pick comes back
  // through Feature::OnPicked, or for kPickingForAlarms as command `state` with the waypoint.
  virtual void StartPicking(int state, int listCommand, intptr_t param) = 0;
  // Shows view 9999 with a user screen's name as the title.
  virtual void ShowUserScreen(const std::string& name) = 0;
  // A text box over the bottom of the window, gone with the next release's repaint.
  virtual void ShowInfoBox(const std::string& text) = 0;
  // Whether a key (a virtual-key code) is held down now.
  virtual bool IsKeyDown(int vkCode) const = 0;
  virtual FixWorkState& FixWork() = 0;
  // Where the pointer is, in client coordinates (the popup menus of the user screens open there).
  virtual Point CursorPosition() const { return {20, 20}; }
};

}  // namespace norvane
