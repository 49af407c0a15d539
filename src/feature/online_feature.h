#pragma once

#include "feature/feature.h"

namespace norvane {

inline constexpr int kCmdLivePosition = 1891;
inline constexpr int kCmdTrackingOptions = 1906, kCmdPursueOptions = 1910, kCmdSmsTrackingOptions = 1912;

inline constexpr CommandRange kOnlineCommands[] = {
    {1701, 1799},
    {kCmdLivePosition, kCmdLivePosition},
    {kCmdTrackingOptions, kCmdTrackingOptions},
    {kCmdPursueOptions, kCmdPursueOptions},
    {kCmdSmsTrackingOptions, kCmdSmsTrackingOptions},
};

// Internet tracking, pursuit, SMS tracking and the live map. Timers 3, 5 and 6 start their work
// (the worker threads it starts share nothing with the UI thread but copies). UI thread.
class OnlineFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kOnlineCommands; }
};

}  // namespace norvane
