/*
 * Builds the speed-limit waypoint dialog once: twelve buttons whose ids are 30 to 140, plus CLOSE.
 * The dialog ends with the value of the chosen button, or with 0.
 */
#include "tracks/speed_limit_dialog.h"

#include <string>

namespace norvane {

namespace {

// True exactly for 30, 40, ..., 140, the ids of the value buttons.
bool IsLimitButton(int id) {
  return id >= 30 && id <= 140 && id % 10 == 0;
}

DialogTemplate MakeTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_SPEEDLIMIT2";
  t.caption = "SL Waypoint";
  t.width = 132;
  t.height = 104;
  // Four buttons per row, 30 apart, so k from 0 to 11 fills three rows at y 6, 28 and 50, above
  // CLOSE at 76.
  for (int value = 30, k = 0; value <= 140; value += 10, ++k)
    t.controls.push_back(
        MakeControl(value, ControlKind::Button, std::to_string(value), 6 + (k % 4) * 30, 6 + (k / 4) * 22, 28, 20));
  t.controls.push_back(MakeControl(kSpeedLimitClose, ControlKind::Button, "CLOSE", 36, 76, 60, 20));
  return t;
}

}  // namespace

const DialogTemplate& SpeedLimitPointDialogTemplate() {
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

// Any other id is ignored and leaves the dialog open.
void SpeedLimitPointDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  if (IsLimitButton(id)) {
    c.End(id);
  } else if (id == kSpeedLimitClose || id == IDOK) {
    c.End(0);
  }
}

}  // namespace norvane
