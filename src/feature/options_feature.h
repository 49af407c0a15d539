#pragma once

#include "feature/feature.h"

namespace norvane {

inline constexpr int kCmdSpeedOptions = 1902, kCmdNorvOptions = 1903, kCmdDistanceOptions = 1905;
inline constexpr int kCmdTrackFile = 1916, kCmdTrackDirectory = 1917, kCmdTrackStorageDefault = 1918;
inline constexpr int kCmdLanguages = 1920;
inline constexpr int kCmdHiddenOption = 1998, kCmdAllOptions = 1999;

inline constexpr CommandRange kOptionsCommands[] = {
    {kCmdSpeedOptions, kCmdNorvOptions},      {kCmdDistanceOptions, kCmdDistanceOptions},
    {kCmdTrackFile, kCmdTrackStorageDefault}, {kCmdLanguages, kCmdLanguages},
    {kCmdHiddenOption, kCmdAllOptions},
};

// The general option dialogs of the Options menu (speed and distance units, the track storage,
// the hidden option, the all-options grid). UI thread.
class OptionsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kOptionsCommands; }

  // The all-options grid is open: the window ignores keys meanwhile.
  virtual bool GridOpen() const { return false; }
};

}  // namespace norvane
