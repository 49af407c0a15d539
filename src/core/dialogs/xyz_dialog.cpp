/*
 * Runs the small coordinate entry dialog in its plain or space form. EnterXYZ records which of x,
 * y and z were given as a bit mask and copies their values into XyzDialogLogic. That logic hides
 * the label and edit of each absent value and shows present ones with seven decimals. On OK the
 * first two edits are read with ParseCoordinate and the third with ParseDecimal. Only after OK are
 * the present values written back through the caller's pointers.
 */
#include "core/dialogs/xyz_dialog.h"

#include "core/coordinate_text.h"
#include "core/number_text.h"
#include "platform/dialog.h"

namespace norvane {

namespace {

constexpr size_t kMaxEditText = 100;
constexpr int kEdits[3] = {kXyzEditX, kXyzEditY, kXyzEditZ};
constexpr int kLabels[3] = {kXyzLabelX, kXyzLabelY, kXyzLabelZ};

class XyzDialogLogic : public DialogLogic {
 public:
  // present: bit 0 x, bit 1 y, bit 2 z
  XyzDialogLogic(unsigned present, const double (&values)[3]) : present_(present) {
    for (int i = 0; i < 3; ++i) values_[i] = values[i];
  }

  void OnInit(DialogControls& controls) override {
    for (int i = 0; i < 3; ++i) {
      if (Has(i)) {
        controls.SetText(kEdits[i], FixedText(values_[i], 7));
      } else {
        controls.Show(kLabels[i], false);
        controls.Show(kEdits[i], false);
      }
    }
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id != IDOK) return;
    for (int i = 0; i < 3; ++i) {
      if (!Has(i)) continue;
      const std::string text = controls.GetText(kEdits[i]).substr(0, kMaxEditText);
      // ParseCoordinate returns a float, so x and y keep only single precision even when typed as
      // plain decimals. z is read in double precision.
      values_[i] = i < 2 ? double(ParseCoordinate(text)) : ParseDecimal(text);
    }
    controls.End(IDOK);
  }

  // Bit i of present_ is set for each non-null pointer, so x and z alone give binary 101 and
  // Has(1) is false.
  bool Has(int i) const { return present_ & (1u << i); }
  double Value(int i) const { return values_[i]; }

 private:
  unsigned present_;
  double values_[3] = {};
};

}  // namespace

DialogTemplate XyzDialogTemplate(bool space) {
  DialogTemplate t;
  t.name = space ? "DIALOG_AXYZ" : "DIALOG_XYZ";
  t.caption = space ? "Space XYZ" : "XYZ";
  t.width = 160, t.height = 110;
  const char* const labels[3] = {
      space ? "Declination:" : "X:", space ? "Right Asc." : "Y:", space ? "Distance:" : "Z:"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 16 dialog units apart, each label 2 units lower than its edit: the z edit sits at y
    // 39 and its label at 41.
    t.controls.push_back(MakeControl(kLabels[i], ControlKind::Static, labels[i], 7, 9 + 16 * i, 48, 8));
    t.controls.push_back(MakeControl(kEdits[i], ControlKind::Edit, "", 58, 7 + 16 * i, 95, 12));
  }
  t.controls.push_back(MakeControl(
      -1, ControlKind::Static, "You can use decimal (ex. 1.021) or\r\n H D M format (ex. 0 0 0.425)", 7, 56, 146, 18));
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 88, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 88, 45, 14));
  return t;
}

bool EnterXYZ(Ui& ui, double* x, double* y, double* z, bool space) {
  double* targets[3] = {x, y, z};
  unsigned present = 0;
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!targets[i]) continue;
    present |= 1u << i;
    values[i] = *targets[i];
  }
  XyzDialogLogic logic(present, values);
  if (ui.RunDialog(XyzDialogTemplate(space), logic) != IDOK) return false;
  for (int i = 0; i < 3; ++i)
    if (targets[i]) *targets[i] = logic.Value(i);
  return true;
}

}  // namespace norvane
