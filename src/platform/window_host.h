#pragma once

#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/menu.h"

namespace norvane {

// Key codes are the virtual-key numbers the command code has always used (VK_SPACE 0x20,
// VK_LEFT 0x25 ... VK_DOWN 0x28, VK_RETURN 0x0D, VK_F1 0x70, digits '0'..'9', letters 'A'..'Z');
// the Qt window maps its keys to them.
namespace vk {
inline constexpr int kBack = 0x08, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kEscape = 0x1B, kSpace = 0x20;
inline constexpr int kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24;
inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr int kF1 = 0x70, kF2 = 0x71, kF3 = 0x72, kF4 = 0x73;
}  // namespace vk

enum KeyModifiers : unsigned { kModShift = 1, kModControl = 2, kModAlt = 4 };
enum class MouseButton { Left, Right, Middle };

// What the main-window logic needs of the real top-level window, beyond the Ui port (which
// gives the title, message boxes, prompts and repaints). The Qt main window implements it.
// UI thread only.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Replaces the window's menu bar.
  virtual void SetMenu(const Menu& menu) = 0;
  virtual Size ClientSize() const = 0;
  // Resizes the window so that its client area has this size (screen-size commands).
  virtual void SetClientSize(int width, int height) = 0;
  // Paints the current view now (immediate repaint), or schedules a paint (normal repaint).
  virtual void PaintNow() = 0;
  virtual void Invalidate() = 0;
  // Shows the window and brings it to the front (second instance, tray icon).
  virtual void BringToFront() = 0;
  // Ends the window (after the closing sequence has run); the message loop then ends.
  virtual void Destroy() = 0;
  // Registers or releases the map zoom hotkeys (F1, F2, F4 with Shift and Ctrl); while they are
  // registered the window reports them through OnHotkey with the command id as the hotkey id.
  virtual void SetZoomHotkeys(bool on) = 0;
  // Whether a key is held down now (Shift for the automatic simulation tap).
  virtual bool IsKeyDown(int vkCode) const = 0;
  // The cursor position in client coordinates (popup menus).
  virtual Point CursorPosition() const = 0;
  // Draws straight into the window over the picture on show, not through the back buffer (the
  // information box of a map tap, the lines of the track drawing mode); the next paint of the
  // view covers it. A host without this leaves such drawings out.
  virtual void PaintOverlay(const std::function<void(Canvas&)>& paint) {}
};

}  // namespace norvane
