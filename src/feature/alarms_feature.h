#pragma once

#include "feature/feature.h"

namespace norvane {

inline constexpr int kCmdSoundOptions = 1914;
inline constexpr int kCmdWaypointAlarms = 1915;

inline constexpr CommandRange kAlarmsCommands[] = {{kCmdSoundOptions, kCmdWaypointAlarms}};

// The nearest waypoint, the waypoint alarms, the forbidden zones and the speed warnings. Its
// checks run in OnFix; the forbidden-zone sound on timer 2. UI thread.
class AlarmsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kAlarmsCommands; }

  // A double-click on the speed number of the GPS view while nothing records: DIALOG_SPEEDLIMIT.
  virtual void SpeedLimitDialog() {}
};

}  // namespace norvane
