/*
 * Picks the colour for a role from the day, night or custom table of the given scheme.
 */
#include "app/scheme_colours.h"

namespace norvane {

Colour SchemeColour(ColourRole role, int scheme, const CustomColours& custom) {
  static constexpr Colour kDay[] = {Rgb(0, 0, 0),       Rgb(233, 233, 233), Rgb(0, 0, 255),  Rgb(255, 0, 0),
                                    Rgb(150, 150, 150), Rgb(190, 190, 190), Rgb(255, 0, 255)};
  static constexpr Colour kNight[] = {Rgb(255, 255, 255), Rgb(0, 0, 0),    Rgb(0, 255, 0),  Rgb(255, 255, 0),
                                      Rgb(0, 128, 0),     Rgb(90, 90, 90), Rgb(255, 255, 0)};
  // The role's enum position indexes the seven-entry tables. Any scheme other than 1 or 2 uses the
  // day table.
  int i = int(role);
  if (scheme == 1) return kNight[i];
  if (scheme == 2) return custom.InRoleOrder()[i];
  return kDay[i];
}

}  // namespace norvane
