/*
 * Holds the built-in day and night colours of each role and resolves a role's colour for the day,
 * night or custom scheme. The custom colours come from a CustomColours record through CustomSlot.
 * The file also maps scheme commands and the local hour to a scheme number, and ColourScheme keeps
 * its scheme number within 0 to 2.
 */
#include "views/colour_scheme.h"

#include "gps/gps_types.h"

namespace norvane {

namespace {

// The table entries follow SchemeRole order: Info, Bk, OK, Err, Gray, LtGray, Zone.
constexpr Colour kDay[kSchemeRoleCount] = {Rgb(0, 0, 0),       Rgb(233, 233, 233), Rgb(0, 0, 255),  Rgb(255, 0, 0),
                                           Rgb(150, 150, 150), Rgb(190, 190, 190), Rgb(255, 0, 255)};
constexpr Colour kNight[kSchemeRoleCount] = {Rgb(255, 255, 255), Rgb(0, 0, 0),    Rgb(0, 255, 0),  Rgb(255, 255, 0),
                                             Rgb(0, 128, 0),     Rgb(90, 90, 90), Rgb(255, 255, 0)};

}  // namespace

ColourRef& CustomSlot(CustomColours& custom, SchemeRole role) {
  switch (role) {
    case SchemeRole::Info:
      return custom.info;
    case SchemeRole::Bk:
      return custom.background;
    case SchemeRole::OK:
      return custom.ok;
    case SchemeRole::Err:
      return custom.error;
    case SchemeRole::Gray:
      return custom.gray;
    case SchemeRole::LtGray:
      return custom.lightGray;
    case SchemeRole::Zone:
      // Zone, and any value outside the enumerators, falls through to the zone slot.
      break;
  }
  return custom.zone;
}

ColourRef CustomSlot(const CustomColours& custom, SchemeRole role) {
  // The const_cast only reaches the mutable overload; its result is returned by value, so custom
  // is not changed.
  return CustomSlot(const_cast<CustomColours&>(custom), role);
}

Colour SchemeRoleColour(SchemeRole role, int scheme, const CustomColours& custom) {
  const int i = int(role);
  // A role outside the table gets the day Info colour.
  if (i < 0 || i >= kSchemeRoleCount) return kDay[0];
  if (scheme == kSchemeNight) return kNight[i];
  if (scheme == kSchemeCustom) return CustomSlot(custom, role);
  return kDay[i];
}

CustomColours BuiltInColours(int scheme) {
  // Any scheme but night, the custom one included, gets the day table.
  const Colour* table = scheme == kSchemeNight ? kNight : kDay;
  CustomColours c;
  for (int i = 0; i < kSchemeRoleCount; ++i) CustomSlot(c, SchemeRole(i)) = table[i];
  return c;
}

int StartingScheme(int localHour) {
  // Night for the hours 20 to 23 and 0 to 5, so 19 is day and 20 is night.
  return localHour > 19 || localHour < 6 ? kSchemeNight : kSchemeDay;
}

std::optional<int> SchemeOfCommand(int command) {
  // 321 gives 0 (day), 322 gives 1 (night) and 323 gives 2 (custom), matching the scheme numbers.
  if (command >= kCmdSchemeDay && command <= kCmdSchemeCustom) return command - kCmdSchemeDay;
  return std::nullopt;
}

ColourScheme::ColourScheme(int scheme, const CustomColours& custom) : custom_(custom) {
  SetScheme(scheme);
}

void ColourScheme::SetScheme(int scheme) {
  scheme_ = scheme >= kSchemeDay && scheme <= kSchemeCustom ? scheme : kSchemeDay;
}

Colour ColourScheme::FixColour(const GPS_CURRENT& fix) const {
  // Every fixStatus other than 1 gives Err.
  return fix.fixStatus == 1 ? OK() : Err();
}

}  // namespace norvane
