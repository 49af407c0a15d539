#pragma once

#include "feature/feature.h"
#include "feature/view_ids.h"

namespace norvane {

inline constexpr int kCmdImageForPosition = 505;
inline constexpr int kCmdCameraOptions = 1913;

inline constexpr CommandRange kToolsCommands[] = {
    {501, 502},    // camera shot and image with coordinates
    {504, 507},    // pictures for the position, stamping
    {1101, 1109},  // calculators
    {kCmdCameraOptions, kCmdCameraOptions},
};
inline constexpr int kToolsViews[] = {kViewCalculator1D, kViewCalculator2D, kViewCalculator3D};

// The measuring calculators (their views and the points picked for them) and the pictures
// stamped with the position. UI thread.
class ToolsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kToolsCommands; }
  std::span<const int> Views() const override { return kToolsViews; }
};

}  // namespace norvane
