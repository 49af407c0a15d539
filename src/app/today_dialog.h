#pragma once

#include "app/today_options.h"
#include "platform/dialog.h"

namespace norvane {

class Ui;
class XMLDocument;

enum TodayDialogControl {
  kTodayEnable = 201,
  kTodayDisable = 202,
  kTodayAuto = 203,
  kTodayLineFirst = 301,  // 301 to 307: the lines of flag bits 0 to 6
  kTodayLineLast = 307,
};

// DIALOG_TD, "Today Plugin".
const DialogTemplate& TodayDialogTemplate();

// "Enable" and "Disable" switch the feed (the button of the state in force is grayed); "Auto"
// sends every line and grays the line boxes. OK writes the choices into the record; Cancel
// leaves it as it was.
class TodayDialog : public DialogLogic {
 public:
  explicit TodayDialog(TodayOptions& options) : options_(options), pending_(options) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  void Update(DialogControls& controls);

  TodayOptions& options_;
  TodayOptions pending_;
};

// Runs the dialog on the stored options and stores them on OK; true on OK.
bool RunTodayOptionsDialog(Ui& ui, XMLDocument& document);

}  // namespace norvane
