/*
 * Runs the Distance Options dialog. DistanceOptionsTemplate lays out two combo boxes with OK and
 * Cancel. DistanceOptionsLogic fills each combo with three unit names from the text table, selects
 * the current unit, and on OK copies the selections into its own copy of the options.
 * EditDistanceOptions runs the dialog on that copy, so Cancel leaves the caller's options
 * unchanged. Only after OK are the new values copied back and passed to the stored callback.
 */
#include "core/dialogs/distance_options_dialog.h"

#include "platform/dialog.h"

namespace norvane {

namespace {

// Unit names are read as three consecutive texts starting at these ids, in the order of the
// setting codes: long unit code 1 is text 116.
constexpr unsigned kFirstLongUnitText = 115;   // "Kilometers", "Statute Miles", "Nautical Miles"
constexpr unsigned kFirstShortUnitText = 118;  // "Meters", "Inches", "Feet"
constexpr int kUnitCount = 3;

class DistanceOptionsLogic : public DialogLogic {
 public:
  DistanceOptionsLogic(const TextTable& texts, const DistanceOptions& options) : texts_(texts), options_(options) {}

  void OnInit(DialogControls& controls) override {
    Fill(controls, kLongDistanceCombo, kFirstLongUnitText, options_.longUnit);
    Fill(controls, kShortDistanceCombo, kFirstShortUnitText, options_.shortUnit);
  }

  // Cancel ends the dialog and then meets the IDOK test, which returns. Any other id, such as a
  // combo change, is ignored.
  void OnCommand(DialogControls& controls, int id, ControlEvent) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id != IDOK) return;
    Read(controls, kLongDistanceCombo, options_.longUnit);
    Read(controls, kShortDistanceCombo, options_.shortUnit);
    controls.End(IDOK);
  }

  const DistanceOptions& Options() const { return options_; }

 private:
  void Fill(DialogControls& controls, int id, unsigned firstText, int value) {
    std::vector<std::string> names;
    for (int i = 0; i < kUnitCount; ++i) names.push_back(texts_.Text(firstText + i));
    controls.SetItems(id, names);
    // a value outside the list (a hand-edited file) shows the first unit
    controls.SetSelection(id, value >= 0 && value < kUnitCount ? value : 0);
  }

  // A selection outside 0 to 2, for example when nothing is selected, keeps the value the dialog
  // opened with.
  static void Read(DialogControls& controls, int id, int& value) {
    const int chosen = controls.GetSelection(id);
    if (chosen >= 0 && chosen < kUnitCount) value = chosen;
  }

  const TextTable& texts_;
  DistanceOptions options_;
};

}  // namespace

DialogTemplate DistanceOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_DSTOPTIONS";
  t.caption = "Distance Options";
  t.width = 160, t.height = 90;
  t.controls = {
      MakeControl(-1, ControlKind::Static, "Long Distance in:", 7, 9, 70, 8),
      MakeControl(kLongDistanceCombo, ControlKind::ComboBox, "", 80, 7, 73, 60),
      MakeControl(-1, ControlKind::Static, "Short Distance in:", 7, 29, 70, 8),
      MakeControl(kShortDistanceCombo, ControlKind::ComboBox, "", 80, 27, 73, 60),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 68, 45, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 68, 45, 14),
  };
  return t;
}

bool EditDistanceOptions(Ui& ui, const TextTable& texts, DistanceOptions& options,
                         const std::function<void(const DistanceOptions&)>& stored) {
  DistanceOptionsLogic logic(texts, options);
  if (ui.RunDialog(DistanceOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  if (stored) stored(options);
  return true;
}

}  // namespace norvane
