#pragma once

#include <memory>
#include <optional>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "settings/settings_values.h"

namespace norvane {

struct GPS_CURRENT;

// The colour roles every painted view draws with, in the order of the custom keys c1 to c7.
enum class SchemeRole { Info, Bk, OK, Err, Gray, LtGray, Zone };
inline constexpr int kSchemeRoleCount = 7;

// The three schemes.
inline constexpr int kSchemeDay = 0, kSchemeNight = 1, kSchemeCustom = 2;

// Commands 321 "Day", 322 "Night" and 323 "Custom".
inline constexpr int kCmdSchemeDay = 321, kCmdSchemeNight = 322, kCmdSchemeCustom = 323;

// A role's colour in a scheme; any scheme number other than 1 and 2 is the day scheme.
Colour SchemeRoleColour(SchemeRole role, int scheme, const CustomColours& custom);
// The custom colours' slot of a role (c1 for Info ... c7 for Zone).
ColourRef& CustomSlot(CustomColours& custom, SchemeRole role);
ColourRef CustomSlot(const CustomColours& custom, SchemeRole role);
// The built-in colours of a scheme as a custom-colour record (what cfg\cc defaults to while
// that scheme is in force).
CustomColours BuiltInColours(int scheme);

// The scheme the program starts with at a local hour: night from 20:00 to 05:59, else day.
int StartingScheme(int localHour);
// The scheme a command selects (321 to 323), or none for any other command.
std::optional<int> SchemeOfCommand(int command);

// The program's colour scheme: which scheme is in force, the custom colours and the loaded
// background image of the scheme. UI thread only: the commands change it, the painters read it.
class ColourScheme {
 public:
  explicit ColourScheme(int scheme = kSchemeDay, const CustomColours& custom = {});

  int Scheme() const { return scheme_; }
  // Any number outside 0 to 2 is taken as day.
  void SetScheme(int scheme);
  const CustomColours& Custom() const { return custom_; }
  void SetCustom(const CustomColours& custom) { custom_ = custom; }

  Colour Get(SchemeRole role) const { return SchemeRoleColour(role, scheme_, custom_); }
  Colour Info() const { return Get(SchemeRole::Info); }
  Colour Bk() const { return Get(SchemeRole::Bk); }
  Colour OK() const { return Get(SchemeRole::OK); }
  Colour Err() const { return Get(SchemeRole::Err); }
  Colour Gray() const { return Get(SchemeRole::Gray); }
  Colour LtGray() const { return Get(SchemeRole::LtGray); }
  Colour Zone() const { return Get(SchemeRole::Zone); }
  // OK for a valid fix (fixStatus 1), Err otherwise.
  Colour FixColour(const GPS_CURRENT& fix) const;

  // The background image of the scheme in force; none when the scheme names no image or the
  // image did not load. While one is loaded the text boxes are not filled with Bk.
  const Image* Background() const { return background_.get(); }
  bool HasBackground() const { return background_ != nullptr; }
  void SetBackground(std::unique_ptr<Image> image) { background_ = std::move(image); }

 private:
  int scheme_ = kSchemeDay;
  CustomColours custom_;
  std::unique_ptr<Image> background_;
};

}  // namespace norvane
