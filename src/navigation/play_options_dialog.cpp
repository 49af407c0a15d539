/*
 * Moves the Play options between three places: the settings variables, the dialog controls and the
 * stored document. CurrentPlayOptions copies the variables into a PlayOptions. PlayOptionsDialog
 * edits that value through its reference: OnInit fills the controls, and OK parses them back,
 * repairs them and ends the dialog. StorePlayOptions writes a PlayOptions into both the variables
 * and the document under one key per field.
 */
#include "navigation/play_options_dialog.h"

#include <string>
#include <utility>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/value_text.h"

namespace norvane {

namespace {

// Runs once, from PlayOptionsDialogTemplate; the angle list given here is also what OnInit loads
// into the combo.
DialogTemplate MakeTemplate() {
  using K = ControlKind;
  DialogTemplate t;
  t.name = "DIALOG_PLAYOPTIONS";
  t.caption = "Play options";
  t.width = 180;
  t.height = 208;
  t.controls = {
      MakeControl(-1, K::Static, "Recalculate seconds:", 6, 8, 100, 10),
      MakeControl(kPlayRecalculate, K::Edit, "", 120, 6, 50, 12),
      MakeControl(-1, K::GroupBox, "Waypoint considered reached in:", 4, 22, 172, 34),
      MakeControl(-1, K::Static, "Meters:", 10, 38, 34, 10),
      MakeControl(kPlayMeters, K::Edit, "", 46, 36, 36, 12),
      MakeControl(-1, K::Static, "Seconds:", 90, 38, 36, 10),
      MakeControl(kPlaySeconds, K::Edit, "", 128, 36, 36, 12),
      MakeControl(-1, K::Static, "Turn warn (units):", 6, 62, 100, 10),
      MakeControl(kPlayTurnUnits, K::Edit, "", 120, 60, 40, 12),
      MakeControl(kPlayTurnUnitsSpin, K::UpDown, "", 160, 60, 10, 12),
      MakeControl(-1, K::Static, "Turn warn (secs):", 6, 78, 100, 10),
      MakeControl(kPlayTurnSeconds, K::Edit, "", 120, 76, 50, 12),
      MakeControl(-1, K::Static, "Warning angle (deg):", 6, 94, 100, 10),
      MakeControl(kPlayAngle, K::EditCombo, "", 120, 92, 50, 80, {"15", "30", "45", "60", "90"}),
      MakeControl(kPlayCentre, K::CheckBox, "Current Position in Map Center", 6, 110, 168, 10),
      MakeControl(kPlaySoundTurns, K::CheckBox, "Sound warn on turns:", 6, 124, 168, 10),
      MakeControl(kPlayCellMap, K::CheckBox, "CellID track map.", 6, 138, 168, 10),
      MakeControl(-1, K::Static, "PathLine:", 6, 156, 40, 10),
      MakeControl(kPlayPathLine, K::Edit, "", 48, 154, 30, 12),
      MakeControl(-1, K::Static, "MapLine:", 92, 156, 40, 10),
      MakeControl(kPlayMapLine, K::Edit, "", 134, 154, 30, 12),
      MakeControl(IDOK, K::DefaultButton, "OK", 30, 184, 50, 14),
      MakeControl(IDCANCEL, K::Button, "Cancel", 100, 184, 50, 14),
  };
  // Only plain Edit controls get the numeric flag; the EditCombo angle does not, so typed angles
  // are parsed like the rest only on OK.
  for (auto& c : t.controls) {
    if (c.kind == K::Edit) c.numeric = true;
    // The spin allows 0 to 1000, but RepairPlayOptions turns anything below 10 into 300, so a spin
    // at 5 is stored as 300.
    if (c.id == kPlayTurnUnitsSpin) c.minimum = 0, c.maximum = 1000;
  }
  return t;
}

}  // namespace

PlayOptions CurrentPlayOptions(const SettingsValues& s) {
  // Aggregate initialisation is positional, so this order must follow the field order of
  // PlayOptions.
  return PlayOptions{s.rws, s.wrm, s.wrs, s.muw, s.msw, s.swa, s.cpc, s.swt, s.vci, s.pls, s.mls};
}

void RepairPlayOptions(PlayOptions& o) {
  // Boundary values show the exact tests: msw 999 is kept while 1000 becomes 10, and muw 10 is
  // kept while 9 becomes 300.
  if (o.rws > 30) o.rws = 5;
  if (o.wrm <= 0) o.wrm = 15;
  if (o.wrs <= 0) o.wrs = 10;
  if (o.muw < 10) o.muw = 300;
  if (o.msw <= 0 || o.msw >= 1000) o.msw = 10;
  if (o.swa <= 0) o.swa = 30;
  if (o.pls > 30) o.pls = 5;
  if (o.mls > 30) o.mls = 2;
}

void StorePlayOptions(const PlayOptions& o, SettingsValues& s, XMLDocument& document) {
  // The in-memory variables change first; the same values are then written to the document, the
  // bools as 0 or 1 through the int pairs.
  s.rws = o.rws;
  s.wrm = o.wrm;
  s.wrs = o.wrs;
  s.muw = o.muw;
  s.msw = o.msw;
  s.swa = o.swa;
  s.cpc = o.cpc;
  s.swt = o.swt;
  s.vci = o.vci;
  s.pls = o.pls;
  s.mls = o.mls;
  const std::pair<const char*, int> values[] = {{"rws", o.rws}, {"wrm", o.wrm}, {"wrs", o.wrs}, {"muw", o.muw},
                                                {"msw", o.msw}, {"swa", o.swa}, {"cpc", o.cpc}, {"swt", o.swt},
                                                {"vci", o.vci}, {"pls", o.pls}, {"mls", o.mls}};
  for (auto [key, value] : values) SetSettingInt(kSectionNorv, key, value, document);
}

const DialogTemplate& PlayOptionsDialogTemplate() {
  // A function-local static, built on first use and shared by every later call.
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

void PlayOptionsDialog::OnInit(DialogControls& c) {
  const PlayOptions& o = options_;
  // The combo's choices come from the template, so they are defined only in MakeTemplate, which
  // contains kPlayAngle.
  c.SetItems(kPlayAngle, PlayOptionsDialogTemplate().Find(kPlayAngle)->items);
  c.SetText(kPlayRecalculate, FormatSettingInt(o.rws));
  c.SetText(kPlayMeters, FormatSettingInt(o.wrm));
  c.SetText(kPlaySeconds, FormatSettingInt(o.wrs));
  c.SetText(kPlayTurnUnits, FormatSettingInt(o.muw));
  // The spin gets the same value as its buddy edit so that both start in agreement.
  c.SetValue(kPlayTurnUnitsSpin, o.muw);
  c.SetText(kPlayTurnSeconds, FormatSettingInt(o.msw));
  // The text is set after the items, so a stored angle that is not in the list, such as 20, still
  // shows.
  c.SetText(kPlayAngle, FormatSettingInt(o.swa));
  c.SetCheck(kPlayCentre, o.cpc);
  c.SetCheck(kPlaySoundTurns, o.swt);
  c.SetCheck(kPlayCellMap, o.vci);
  c.SetText(kPlayPathLine, FormatSettingInt(o.pls));
  c.SetText(kPlayMapLine, FormatSettingInt(o.mls));
}

void PlayOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  // A spin change only copies its value into the edit; on OK the edit is read, so a typed value
  // wins.
  if (id == kPlayTurnUnitsSpin && event == ControlEvent::SelectionChanged) {
    // the up-down control is the buddy of the turn-warning distance
    c.SetText(kPlayTurnUnits, FormatSettingInt(c.GetValue(kPlayTurnUnitsSpin)));
    return;
  }
  if (id == IDCANCEL) {
    c.End(IDCANCEL);
    return;
  }
  // Other notifications are ignored; nothing is read from the controls until OK.
  if (id != IDOK) return;
  PlayOptions& o = options_;
  auto read = [&c](int control) { return ParseSettingInt(c.GetText(control)); };
  o.rws = read(kPlayRecalculate);
  o.wrm = read(kPlayMeters);
  o.wrs = read(kPlaySeconds);
  o.muw = read(kPlayTurnUnits);
  o.msw = read(kPlayTurnSeconds);
  o.swa = read(kPlayAngle);
  o.cpc = c.IsChecked(kPlayCentre);
  o.swt = c.IsChecked(kPlaySoundTurns);
  o.vci = c.IsChecked(kPlayCellMap);
  o.pls = read(kPlayPathLine);
  o.mls = read(kPlayMapLine);
  // Repairing before End means the caller sees only repaired values after IDOK; on Cancel options_
  // keeps what OnInit showed.
  RepairPlayOptions(o);
  c.End(IDOK);
}

}  // namespace norvane
