#pragma once

#include <string>

#include "platform/dialog.h"

namespace norvane {

inline constexpr int kSimulationDataEdit = 101;

// DIALOG_SIMDATA, "Simulation data": one multi-line edit and no buttons; the close box ends it.
const DialogTemplate& SimulationDataDialogTemplate();

// Shows `text` in the edit and, when the dialog closes (close box, Escape or Enter alike),
// takes the edited text back into it and marks it closed.
class SimulationDataDialog : public DialogLogic {
 public:
  explicit SimulationDataDialog(std::string& text) : text_(text) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;
  bool Closed() const { return closed_; }

 private:
  std::string& text_;
  bool closed_ = false;
};

}  // namespace norvane
