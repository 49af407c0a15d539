/*
 * Builds the Today options dialog and its logic, and runs it against the stored options.
 * TodayDialog edits a pending copy: Enable, Disable and Auto change that copy at once and regray
 * the controls through Update. Only OK copies it into the caller's options, which
 * RunTodayOptionsDialog then saves.
 */
#include "app/today_dialog.h"

#include "platform/ui.h"

namespace norvane {

namespace {

// There is one label per line box, in flag-bit order from 0 to 6.
constexpr const char* kLineTexts[] = {"X,Y", "Speed", "Near Wp", "Playback", "Satellites", "Z,Bearing", "Cell ID"};

DialogTemplate MakeTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_TD";
  t.caption = "Today Plugin";
  t.width = 140;
  t.height = 160;
  t.controls.push_back(MakeControl(kTodayEnable, ControlKind::Button, "Enable", 6, 6, 60, 14));
  t.controls.push_back(MakeControl(kTodayDisable, ControlKind::Button, "Disable", 72, 6, 60, 14));
  t.controls.push_back(MakeControl(kTodayAuto, ControlKind::CheckBox, "Auto", 6, 26, 120, 10));
  for (int i = 0; i < 7; ++i)
    t.controls.push_back(
        MakeControl(kTodayLineFirst + i, ControlKind::CheckBox, kLineTexts[i], 6, 42 + 13 * i, 120, 10));
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 6, 138, 60, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 72, 138, 60, 14));
  return t;
}

}  // namespace

const DialogTemplate& TodayDialogTemplate() {
  // The template is built on the first call and shared by every call after that.
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

void TodayDialog::OnInit(DialogControls& controls) {
  controls.SetCheck(kTodayAuto, pending_.automatic);
  for (int id = kTodayLineFirst; id <= kTodayLineLast; ++id)
    controls.SetCheck(id, (pending_.lines >> (id - kTodayLineFirst)) & 1);
  Update(controls);
}

void TodayDialog::Update(DialogControls& controls) {
  controls.Enable(kTodayEnable, !pending_.enabled);
  controls.Enable(kTodayDisable, pending_.enabled);
  for (int id = kTodayLineFirst; id <= kTodayLineLast; ++id) controls.Enable(id, !pending_.automatic);
}

void TodayDialog::OnCommand(DialogControls& controls, int id, ControlEvent event) {
  switch (id) {
    case kTodayEnable:
    case kTodayDisable:
      pending_.enabled = id == kTodayEnable;
      Update(controls);
      // the grayed button cannot keep the focus
      controls.SetFocus(id == kTodayEnable ? kTodayDisable : kTodayEnable);
      break;
    case kTodayAuto:
      pending_.automatic = controls.IsChecked(kTodayAuto);
      Update(controls);
      break;
    case IDOK:
      pending_.automatic = controls.IsChecked(kTodayAuto);
      // lines is rebuilt only from the seven boxes, so any bit above 6 is cleared.
      pending_.lines = 0;
      for (int line = kTodayLineFirst; line <= kTodayLineLast; ++line)
        if (controls.IsChecked(line)) pending_.lines |= 1u << (line - kTodayLineFirst);
      // This writes through the reference into the caller's options. Cancel never reaches this
      // step, so with Cancel the options stay as they were loaded, including any Enable or Disable
      // clicks being dropped.
      options_ = pending_;
      controls.End(IDOK);
      break;
    case IDCANCEL:
      controls.End(IDCANCEL);
      break;
    default:
      break;
  }
}

bool RunTodayOptionsDialog(Ui& ui, XMLDocument& document) {
  TodayOptions options = LoadTodayOptions(document);
  TodayDialog logic(options);
  // logic holds options by reference, so after OK the options already carry the choices to save.
  if (ui.RunDialog(TodayDialogTemplate(), logic) != IDOK) return false;
  SaveTodayOptions(options, document);
  return true;
}

}  // namespace norvane
