#pragma once

#include <optional>
#include <string_view>

#include "platform/canvas.h"

namespace norvane {

// The program's icons, drawn from shapes rather than loaded: the program icon, the track state
// icons of the status row and the map's navigation buttons.
enum class Icon {
  App,  // ICON_1: the program (window, tray)
  Record,
  Play,
  Pause,
  Photo,
  ZoomIn,
  ZoomOut,
  Left,
  Right,
  Up,
  Down,
  ZUp,
  ZDown,
  XRRight,
  XRLeft,
  YRRight,
  YRLeft,
  ZRRight,
  ZRLeft,
};
inline constexpr int kIconCount = 19;

// The resource name ("ICON_1", "ICON_RECORD", ... "ICON_ZRLEFT").
const char* IconName(Icon icon);
std::optional<Icon> IconByName(std::string_view name);
// 32 x 32 for the program and track state icons, 24 x 24 for the zoom buttons, 16 x 16 for the
// strip buttons.
Size IconSize(Icon icon);

// Draws an icon at its size with its top-left corner at (left, top). The icon uses its own
// colours; it changes the canvas's pen, brush and font and leaves anti-aliasing off.
// No heap allocation.
void DrawIcon(Canvas& canvas, Icon icon, int left, int top);

}  // namespace norvane
