/*
 * Runs the Speed Options dialog. SpeedOptionsTemplate lays out a unit combo, two check boxes and a
 * maximum-speed edit. SpeedOptionsLogic fills these from a private copy of SpeedOptions and reads
 * them back on OK. The four unit labels come from SpeedUnitLabel for codes 0 to 3.
 * EditSpeedOptions copies the edited options to the caller and calls stored only after OK.
 */
#include "core/dialogs/speed_options_dialog.h"

#include <charconv>
#include <string_view>

#include "core/units.h"
#include "platform/dialog.h"

namespace norvane {

namespace {

class SpeedOptionsLogic : public DialogLogic {
 public:
  explicit SpeedOptionsLogic(const SpeedOptions& options) : options_(options) {}

  void OnInit(DialogControls& controls) override {
    std::vector<std::string> labels;
    for (int smv = 0; smv < 4; ++smv) labels.push_back(SpeedUnitLabel(smv));
    controls.SetItems(kSpeedUnitCombo, labels);
    // A stored unit outside 0 to 3 shows the first label.
    controls.SetSelection(kSpeedUnitCombo, options_.speedUnit >= 0 && options_.speedUnit < 4 ? options_.speedUnit : 0);
    controls.SetCheck(kSpeedWarnCheck, options_.speedWarning);
    controls.SetText(kSpeedMaxEdit, std::to_string(options_.speedometerMax));
    controls.SetCheck(kSpeedAccelerationCheck, options_.drawAcceleration);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent) override {
    // Cancel ends the dialog, and the IDOK test below then returns without reading anything.
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id != IDOK) return;
    const int unit = controls.GetSelection(kSpeedUnitCombo);
    if (unit >= 0 && unit < 4) options_.speedUnit = unit;
    options_.speedWarning = controls.IsChecked(kSpeedWarnCheck);
    const std::string typed = controls.GetText(kSpeedMaxEdit);
    // Only leading spaces are skipped. from_chars stops at the first non-digit, so "150 km" reads
    // 150. "abc", or a value above INT_MAX, leaves maximum at 0.
    std::string_view text = typed;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int maximum = 0;  // stays 0 when the text is no number or too large
    std::from_chars(text.data(), text.data() + text.size(), maximum);
    // Zero or a negative number such as "-5" keeps the previous maximum.
    if (maximum > 0) options_.speedometerMax = maximum;
    options_.drawAcceleration = controls.IsChecked(kSpeedAccelerationCheck);
    controls.End(IDOK);
  }

  const SpeedOptions& Options() const { return options_; }

 private:
  SpeedOptions options_;
};

}  // namespace

DialogTemplate SpeedOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_SPDOPTIONS";
  t.caption = "Speed Options";
  t.width = 160, t.height = 120;
  t.controls = {
      MakeControl(-1, ControlKind::Static, "Speed shown in:", 7, 9, 70, 8),
      MakeControl(kSpeedUnitCombo, ControlKind::ComboBox, "", 80, 7, 73, 60),
      MakeControl(kSpeedWarnCheck, ControlKind::CheckBox, "Speed Warn", 7, 26, 146, 10),
      MakeControl(-1, ControlKind::Static, "Max Speed in Speedometer:", 7, 44, 100, 8),
      MakeControl(kSpeedMaxEdit, ControlKind::Edit, "", 110, 42, 43, 12),
      MakeControl(kSpeedAccelerationCheck, ControlKind::CheckBox, "Draw Acceleration", 7, 62, 146, 10),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 98, 45, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 98, 45, 14),
  };
  // The maximum-speed edit is the only control given the numeric flag.
  for (auto& c : t.controls)
    if (c.id == kSpeedMaxEdit) c.numeric = true;
  return t;
}

bool EditSpeedOptions(Ui& ui, SpeedOptions& options, const std::function<void(const SpeedOptions&)>& stored) {
  SpeedOptionsLogic logic(options);
  if (ui.RunDialog(SpeedOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  if (stored) stored(options);
  return true;
}

}  // namespace norvane
