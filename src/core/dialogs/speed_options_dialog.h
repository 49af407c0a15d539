#pragma once

#include <functional>

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// The speed settings of cfg\norv that the Speed Options dialog edits, with their defaults.
struct SpeedOptions {
  int speedUnit = 0;             // "smv": 0 km/h, 1 knots, 2 m/s, 3 mph
  bool speedWarning = false;     // "slw": speed warning sounds
  int speedometerMax = 200;      // "sxv": top of the speedometer scale
  bool drawAcceleration = true;  // "dam"
};

// Control ids of DIALOG_SPDOPTIONS.
inline constexpr int kSpeedUnitCombo = 101, kSpeedMaxEdit = 102, kSpeedWarnCheck = 203, kSpeedAccelerationCheck = 204;

DialogTemplate SpeedOptionsTemplate();

// Shows the Speed Options dialog filled from `options`. On OK every value is written back to
// `options` and `stored` (when given) is called once with the new values: the settings store
// persists them there and redraws the current view. Cancel changes nothing and returns false.
// A maximum speed that is not a positive whole number keeps the previous maximum (the
// speedometer divides by it).
bool EditSpeedOptions(Ui& ui, SpeedOptions& options, const std::function<void(const SpeedOptions&)>& stored = nullptr);

}  // namespace norvane
