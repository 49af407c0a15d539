#pragma once

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// Control ids of DIALOG_XYZ and DIALOG_AXYZ.
inline constexpr int kXyzEditX = 101, kXyzEditY = 102, kXyzEditZ = 103;
inline constexpr int kXyzLabelX = 701, kXyzLabelY = 702, kXyzLabelZ = 703;

// DIALOG_XYZ ("XYZ"), or for the space variant DIALOG_AXYZ ("Space XYZ") whose labels read
// "Declination:", "Right Asc." and "Distance:".
DialogTemplate XyzDialogTemplate(bool space);

// The small coordinate entry dialog. Each of x, y, z may be null: an absent value has its label
// and edit hidden. Present values open as "%.7f"; on OK x and y are read as coordinates
// (decimal or "D M S") and z as a decimal number, and all present values are written back.
// Returns false on Cancel, leaving the values untouched.
bool EnterXYZ(Ui& ui, double* x, double* y, double* z, bool space);

}  // namespace norvane
