#pragma once

#include <optional>
#include <span>

#include "feature/feature.h"
#include "feature/view_ids.h"

namespace norvane {

// The commands the main window runs itself: its views, menus, picking, colour schemes and window
// sizes. Every other command belongs to the feature area whose table
// holds it (Features::CommandOwner); an id nobody owns is ignored.
enum class WindowCommand {
  PopupMenu,   // 7001, 7002
  ScreenSize,  // 801 to 805
  Scheme,      // 321 day, 322 night, 323 custom
  Main,        // 105, 195 to 199, the views 201 to 299, 350, 360
  DebugPoint,  // 900
  DeviceKey,   // 329
  Pick,        // 337, 387, 388: a list opened for picking
  ViewCycle,   // 345, 346
  AntiAlias,   // 355
  Help,        // 901
  PickOk,      // 998
  Back,        // 999
};

struct WindowCommandRange {
  CommandRange range;
  WindowCommand command;
};

inline constexpr int kCmdPopupViews = 7001, kCmdPopupTools = 7002;
inline constexpr int kCmdPowerHook = 105;
inline constexpr int kCmdSupportForum = 195, kCmdDonate = 196, kCmdCheckUpdates = 197, kCmdAbout = 198;
inline constexpr int kCmdShutdown = 199;
inline constexpr int kCmdContacts = 217;
inline constexpr int kCmdViewMonitor = 299;
inline constexpr int kCmdMap3D = 350, kCmdMapPolar3D = 360;
inline constexpr int kCmdDayColours = 321, kCmdNightColours = 322, kCmdCustomColourScheme = 323;
inline constexpr int kCmdDeviceKeyHook = 329;
inline constexpr int kCmdCentreWaypoint = 337;
inline constexpr int kCmdNextView = 345, kCmdPreviousView = 346;
inline constexpr int kCmdToggleAntiAlias = 355;
inline constexpr int kCmdScreenSizeFirst = 801, kCmdScreenSizeLast = 805;
inline constexpr int kCmdDebugPoint = 900, kCmdHelp = 901;
inline constexpr int kCmdPickOk = 998;

std::span<const WindowCommandRange> WindowCommands();
// The window's own command of an id, or nothing.
std::optional<WindowCommand> WindowCommandOf(int id);

}  // namespace norvane
