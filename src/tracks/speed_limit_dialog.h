#pragma once

#include "platform/dialog.h"

namespace norvane {

// DIALOG_SPEEDLIMIT2, "SL Waypoint": twelve buttons whose ids are their values, 30 to 140 km/h in
// steps of 10, and "CLOSE".
const DialogTemplate& SpeedLimitPointDialogTemplate();

inline constexpr int kSpeedLimitClose = IDCANCEL;

// A value button ends the dialog with its value; "CLOSE" (and Enter or Escape) with 0. UI thread.
class SpeedLimitPointDialog : public DialogLogic {
 public:
  void OnInit(DialogControls& controls) override {}
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;
};

}  // namespace norvane
