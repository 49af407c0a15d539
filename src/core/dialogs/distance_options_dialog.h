#pragma once

#include <functional>

#include "core/text.h"
#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// The distance settings of cfg\norv that the Distance Options dialog edits.
struct DistanceOptions {
  int longUnit = 0;   // "dmvl", long distance: 0 kilometres, 1 statute miles, 2 nautical miles
  int shortUnit = 0;  // "dmvs", short length: 0 metres, 1 inches, 2 feet
};

// Control ids of DIALOG_DSTOPTIONS.
inline constexpr int kLongDistanceCombo = 101, kShortDistanceCombo = 102;

DialogTemplate DistanceOptionsTemplate();

// Shows the Distance Options dialog (unit names are texts 115 to 117 and 118 to 120) filled
// from `options`. On OK both values are written back and `stored` (when given) is called once
// with them; Cancel changes nothing and returns false.
bool EditDistanceOptions(Ui& ui, const TextTable& texts, DistanceOptions& options,
                         const std::function<void(const DistanceOptions&)>& stored = nullptr);

}  // namespace norvane
