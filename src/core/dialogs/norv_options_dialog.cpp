/*
 * Runs the NORV Options dialog. NorvOptionsTemplate lays out nine check boxes, a UTM ellipsoid
 * combo, two edits, and OK and Cancel. NorvOptionsLogic moves values between a private copy of
 * NorvOptions and those controls. The kChecks table pairs each check box with a bool member, so
 * OnInit and OnCommand walk the same list in opposite directions. On OK the two edits are parsed
 * with ParseWhole and range-checked before they are stored. EditNorvOptions copies the result back
 * and calls stored only after OK.
 */
#include "core/dialogs/norv_options_dialog.h"

#include <charconv>
#include <string>
#include <string_view>

#include "core/utm.h"

namespace norvane {

namespace {

// A check box id and a pointer to the bool member it shows. A new boolean setting needs one row in
// kChecks and one control in the template.
struct CheckField {
  int id;
  bool NorvOptions::*value;
};

constexpr CheckField kChecks[] = {
    {kNorvAutoConnectCheck, &NorvOptions::autoConnect},
    {kNorvSolidCompassCheck, &NorvOptions::solidCompass},
    {kNorvLettersCheck, &NorvOptions::compassLetters},
    {kNorvTrayIconCheck, &NorvOptions::trayIcon},
    {kNorvBacklightCheck, &NorvOptions::keepBacklightOn},
    {kNorvBigWaypointsCheck, &NorvOptions::bigWaypoints},
    {kNorvContactWaypointsCheck, &NorvOptions::contactWaypoints},
    {kNorvLowBatteryCheck, &NorvOptions::saveOnLowBattery},
    {kNorvLedFontCheck, &NorvOptions::ledFont},
};

// Only spaces are stripped, not tabs, so a tab around the number makes ParseWhole fail.
std::string_view Trimmed(const std::string& text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// True with the whole text read as a number.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars must consume every character, so "2.5x" or "3 4" fails and leaves out untouched. An
  // empty or all-blank text fails before parsing.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  out = value;
  return true;
}

// Shortest round-trip text of the factor, so 1.5f gives "1.5". If to_chars fails, "1" is shown.
std::string FactorText(float factor) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, factor);
  return ec == std::errc() ? std::string(text, end) : "1";
}

class NorvOptionsLogic : public DialogLogic {
 public:
  explicit NorvOptionsLogic(const NorvOptions& options) : options_(options) {}

  void OnInit(DialogControls& controls) override {
    for (const CheckField& c : kChecks) controls.SetCheck(c.id, options_.*c.value);
    std::vector<std::string> names;
    for (const Ellipsoid& e : Ellipsoids()) names.emplace_back(e.name);
    controls.SetItems(kNorvUtmCombo, names);
    // A utmType outside the ellipsoid table shows the first ellipsoid, and pressing OK then stores
    // 0.
    const bool known = options_.utmType >= 0 && options_.utmType < kEllipsoidCount;
    controls.SetSelection(kNorvUtmCombo, known ? options_.utmType : 0);
    controls.SetText(kNorvFontFactorEdit, FactorText(options_.fontSizeFactor));
    controls.SetText(kNorvFrameSkipEdit, std::to_string(options_.frameSkip));
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id != IDOK) return;
    // Every check box is read back, so OK overwrites all nine bools even when none was touched.
    for (const CheckField& c : kChecks) options_.*c.value = controls.IsChecked(c.id);
    const int utm = controls.GetSelection(kNorvUtmCombo);
    if (utm >= 0 && utm < kEllipsoidCount) options_.utmType = utm;
    float factor = 0;
    // A parsed factor of 0, a negative one, or one above 5 becomes 1.0: "7" stores 1.0, while
    // "2.5" stores 2.5. Text that does not parse leaves the old factor.
    if (ParseWhole(controls.GetText(kNorvFontFactorEdit), factor))
      options_.fontSizeFactor = factor > 0 && factor <= 5 ? factor : 1.0f;
    int skip = 0;
    // The skip is repaired the same way: "12" or "-1" stores 0, "3" stores 3, and "abc" keeps the
    // previous skip.
    if (ParseWhole(controls.GetText(kNorvFrameSkipEdit), skip)) options_.frameSkip = skip >= 0 && skip <= 10 ? skip : 0;
    controls.End(IDOK);
  }

  const NorvOptions& Options() const { return options_; }

 private:
  NorvOptions options_;
};

}  // namespace

DialogTemplate NorvOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_NORVOPTIONS";
  t.caption = "NORV Options";
  t.width = 160, t.height = 196;
  t.controls = {
      MakeControl(kNorvAutoConnectCheck, ControlKind::CheckBox, "Auto connect", 7, 7, 146, 10),
      MakeControl(kNorvSolidCompassCheck, ControlKind::CheckBox, "Solid Compass", 7, 19, 146, 10),
      MakeControl(kNorvLettersCheck, ControlKind::CheckBox, "Show Compass Letters", 7, 31, 146, 10),
      MakeControl(kNorvTrayIconCheck, ControlKind::CheckBox, "Show Today Icon", 7, 43, 146, 10),
      MakeControl(kNorvBacklightCheck, ControlKind::CheckBox, "Keep backlight on", 7, 55, 146, 10),
      MakeControl(kNorvBigWaypointsCheck, ControlKind::CheckBox, "Big waypoint display", 7, 67, 146, 10),
      MakeControl(kNorvContactWaypointsCheck, ControlKind::CheckBox, "Show contact waypoints", 7, 79, 146, 10),
      MakeControl(kNorvLowBatteryCheck, ControlKind::CheckBox, "Save stuff on low battery", 7, 91, 146, 10),
      MakeControl(kNorvLedFontCheck, ControlKind::CheckBox, "Use Led font", 7, 103, 146, 10),
      MakeControl(-1, ControlKind::Static, "UTM type", 7, 119, 50, 8),
      MakeControl(kNorvUtmCombo, ControlKind::ComboBox, "", 60, 117, 93, 80),
      MakeControl(-1, ControlKind::Static, "Font Size Factor:", 7, 137, 90, 8),
      MakeControl(kNorvFontFactorEdit, ControlKind::Edit, "", 110, 135, 43, 12),
      MakeControl(-1, ControlKind::Static, "GPS Frame Skip:", 7, 155, 90, 8),
      MakeControl(kNorvFrameSkipEdit, ControlKind::Edit, "", 110, 153, 43, 12),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 176, 45, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 176, 45, 14),
  };
  // Only the frame skip edit gets the numeric flag. The font factor edit, which holds fractions
  // such as 1.5, does not.
  for (auto& c : t.controls)
    if (c.id == kNorvFrameSkipEdit) c.numeric = true;
  return t;
}

bool EditNorvOptions(Ui& ui, NorvOptions& options, const std::function<void(const NorvOptions&)>& stored) {
  NorvOptionsLogic logic(options);
  if (ui.RunDialog(NorvOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  if (stored) stored(options);
  return true;
}

}  // namespace norvane
