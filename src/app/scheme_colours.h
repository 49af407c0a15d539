#pragma once

#include "platform/geometry.h"
#include "settings/settings_values.h"

namespace norvane {

// The colour roles of the three schemes (0 day, 1 night, 2 custom from cfg\cc).
enum class ColourRole { Info, Bk, OK, Err, Gray, LtGray, Zone };

Colour SchemeColour(ColourRole role, int scheme, const CustomColours& custom);

}  // namespace norvane
