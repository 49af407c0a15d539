#include "gps/simulation_data_dialog.h"

namespace norvane {

namespace {

DialogTemplate MakeTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_SIMDATA";
  t.caption = "Simulation data";
  t.width = 220;
  t.height = 160;
  ControlTemplate edit;
  edit.id = kSimulationDataEdit;
  edit.kind = ControlKind::MultiEdit;
  edit.x = 4;
  edit.y = 4;
  edit.width = 212;
  edit.height = 152;
  // No length limit: a list loaded from a long track must come back whole when the dialog is
  // only looked at and closed.
  t.controls.push_back(edit);
  return t;
}

}  // namespace

const DialogTemplate& SimulationDataDialogTemplate() {
  static const DialogTemplate tmpl = MakeTemplate();
  return tmpl;
}

void SimulationDataDialog::OnInit(DialogControls& controls) {
  controls.SetText(kSimulationDataEdit, text_);
}

void SimulationDataDialog::OnCommand(DialogControls& controls, int id, ControlEvent) {
  if (id != IDOK && id != IDCANCEL) return;
  text_ = controls.GetText(kSimulationDataEdit);
  closed_ = true;
  controls.End(id);
}

}  // namespace norvane
