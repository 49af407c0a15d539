/*
 * Maps main-window command ids to the window's own handler kinds through a fixed table of id
 * ranges. A lookup scans the ranges in table order and returns the first range containing the id,
 * or nothing when the id belongs to a feature area instead.
 */
#include "app/command_routes.h"

#include "feature/gps_feature.h"

namespace norvane {

namespace {

using enum WindowCommand;

// Each id in one range only; the feature areas' tables hold none of them.
constexpr WindowCommandRange kWindowCommands[] = {
    {{kCmdPopupViews, kCmdPopupTools}, PopupMenu},
    {{kCmdScreenSizeFirst, kCmdScreenSizeLast}, ScreenSize},
    {{kCmdDayColours, kCmdCustomColourScheme}, Scheme},
    {{kCmdPowerHook, kCmdPowerHook}, Main},
    {{kCmdSupportForum, kCmdViewMonitor}, Main},
    {{kCmdMap3D, kCmdMap3D}, Main},
    {{kCmdMapPolar3D, kCmdMapPolar3D}, Main},
    {{kCmdDebugPoint, kCmdDebugPoint}, DebugPoint},
    {{kCmdDeviceKeyHook, kCmdDeviceKeyHook}, DeviceKey},
    {{kCmdCentreWaypoint, kCmdCentreWaypoint}, Pick},
    {{kCmdSaveTrackAsSimulation, kCmdLoadSimulationFromTrack}, Pick},
    {{kCmdNextView, kCmdPreviousView}, ViewCycle},
    {{kCmdToggleAntiAlias, kCmdToggleAntiAlias}, AntiAlias},
    {{kCmdHelp, kCmdHelp}, Help},
    {{kCmdPickOk, kCmdPickOk}, PickOk},
    {{kCmdBack, kCmdBack}, Back},
};

}  // namespace

std::span<const WindowCommandRange> WindowCommands() {
  return kWindowCommands;
}

// A linear scan over the table; single-id entries give both bounds the same id.
std::optional<WindowCommand> WindowCommandOf(int id) {
  for (const WindowCommandRange& r : kWindowCommands)
    if (r.range.Contains(id)) return r.command;
  // An id in no range gives nullopt, which leaves the command to the feature areas.
  return std::nullopt;
}

}  // namespace norvane
