/*
 * Carries the Record Options between the settings, the dialog and the main document.
 * CurrentRecordOptions copies the settings variables into a RecordOptions. RecordOptionsDialog
 * then shows that struct through its reference and, on OK, overwrites it with the repaired control
 * values. StoreRecordOptions writes the struct back into the variables and into the cfg\track and
 * cfg\norv entries of the document. The dialog template is built once, and OnInit takes the combo
 * lists from it.
 */
#include "tracks/record_options_dialog.h"

#include <string>
#include <vector>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/value_text.h"

namespace norvane {

namespace {

// Ten entries, "2" to "20" in steps of 2, shared by the speed and angle combos.
std::vector<std::string> EvenNumbers() {
  std::vector<std::string> items;
  for (int v = 2; v <= 20; v += 2) items.push_back(std::to_string(v));
  return items;
}

// Statics carry id -1 because nothing reads them; only the numbered controls are set or read by
// OnInit and OnCommand.
DialogTemplate MakeTemplate() {
  using K = ControlKind;
  DialogTemplate t;
  t.name = "DIALOG_RECORDOPTIONS";
  t.caption = "Record Options";
  t.width = 180;
  t.height = 214;
  t.controls = {
      MakeControl(-1, K::Static, "Do not record when speed below:", 6, 6, 168, 10),
      MakeControl(kRecSpeed, K::EditCombo, "", 6, 18, 60, 80, EvenNumbers()),
      MakeControl(-1, K::Static, "Km/H", 72, 20, 40, 10),
      MakeControl(-1, K::Static, "Do not record when turning angle is less than:", 6, 34, 168, 10),
      MakeControl(kRecAngle, K::EditCombo, "", 6, 46, 60, 80, EvenNumbers()),
      MakeControl(-1, K::Static, "Deg", 72, 48, 40, 10),
      MakeControl(-1, K::Static, "Record when altitude change is more than:", 6, 62, 168, 10),
      MakeControl(kRecAltitude, K::EditCombo, "", 6, 74, 60, 60, {"10", "30", "50"}),
      MakeControl(-1, K::Static, "Meters", 72, 76, 40, 10),
      MakeControl(-1, K::Static, "Normalization Value (m):", 6, 92, 110, 10),
      MakeControl(kRecNormalize, K::Edit, "", 120, 90, 50, 12),
      MakeControl(kRecCellId, K::CheckBox, "Record Cell-ID", 6, 106, 84, 10),
      MakeControl(kRecDrawPath, K::CheckBox, "Draw path to map", 92, 106, 84, 10),
      MakeControl(kRecSpeedStored, K::CheckBox, "Record Speed", 6, 118, 84, 10),
      MakeControl(kRecTime, K::CheckBox, "Record Time", 92, 118, 84, 10),
      MakeControl(kRecBearing, K::CheckBox, "Record Bearing", 6, 130, 84, 10),
      MakeControl(kRecEach, K::CheckBox, "Record Each X Messages:", 6, 144, 110, 10),
      MakeControl(kRecEachCount, K::Edit, "", 120, 142, 50, 12),
      MakeControl(kRecOnClick, K::CheckBox, "Record on Click", 6, 158, 110, 10),
      MakeControl(kRecBackup, K::CheckBox, "Backup Each X Minutes:", 6, 172, 110, 10),
      MakeControl(kRecBackupCount, K::Edit, "", 120, 170, 50, 12),
      MakeControl(IDOK, K::DefaultButton, "OK", 30, 192, 50, 14),
      MakeControl(IDCANCEL, K::Button, "Cancel", 100, 192, 50, 14),
  };
  // Sets the numeric flag on the three plain edits only, after the list is built; the combos and
  // checkboxes keep the default.
  for (auto& c : t.controls)
    if (c.id == kRecNormalize || c.id == kRecEachCount || c.id == kRecBackupCount) c.numeric = true;
  return t;
}

// Every number the dialog reads passes through ParseSettingInt, whatever the control kind.
int ReadNumber(DialogControls& c, int id) {
  return ParseSettingInt(c.GetText(id));
}

}  // namespace

// Copies field by field; recordOnClick comes from the caller because the settings hold no value
// for it.
RecordOptions CurrentRecordOptions(const SettingsValues& s, bool recordOnClick) {
  RecordOptions o;
  o.speed = s.track.minSpeed;
  o.angle = s.track.minAngle;
  o.alt = s.track.minAltitudeChange;
  o.ntm = s.normalizeMetres;
  o.rci = s.recordCell;
  o.drp = s.drawPath;
  o.rsc = s.recordSpeed;
  o.rtc = s.recordTime;
  o.rbc = s.recordBearing;
  o.res = s.recordEveryMessages;
  o.bes = s.backupEveryMinutes;
  o.recordOnClick = recordOnClick;
  return o;
}

// Only an exact 0 is repaired for speed, angle and altitude, so any other value passes as typed.
// The normalisation value is repaired only above 100: 150 becomes 15, while 100 or 0 stays.
void RepairRecordOptions(RecordOptions& o) {
  if (o.speed == 0) o.speed = 5;
  if (o.angle == 0) o.angle = 10;
  if (o.alt == 0) o.alt = 30;
  if (o.ntm > 100) o.ntm = 15;
}

// The variables are written first, then the document. recordOnClick is written to neither.
void StoreRecordOptions(const RecordOptions& o, SettingsValues& s, XMLDocument& document) {
  s.track.minSpeed = o.speed;
  s.track.minAngle = o.angle;
  s.track.minAltitudeChange = o.alt;
  s.normalizeMetres = o.ntm;
  s.recordCell = o.rci;
  s.drawPath = o.drp;
  s.recordSpeed = o.rsc;
  s.recordTime = o.rtc;
  s.recordBearing = o.rbc;
  s.recordEveryMessages = o.res;
  s.backupEveryMinutes = o.bes;
  SetSettingInt(kSectionTrack, "speed", o.speed, document);
  SetSettingInt(kSectionTrack, "angle", o.angle, document);
  SetSettingInt(kSectionTrack, "alt", o.alt, document);
  // The five bools convert to 1 or 0 in the int half of each pair, so every cfg\norv entry is
  // written as an integer.
  const std::pair<const char*, int> norv[] = {{"ntm", o.ntm}, {"rci", o.rci}, {"drp", o.drp}, {"rsc", o.rsc},
                                              {"rtc", o.rtc}, {"rbc", o.rbc}, {"res", o.res}, {"bes", o.bes}};
  for (auto [key, value] : norv) SetSettingInt(kSectionNorv, key, value, document);
}

const DialogTemplate& RecordOptionsDialogTemplate() {
  // A function-local static, built on the first call; later calls return the same object, so the
  // reference stays valid for the program's run.
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

void RecordOptionsDialog::OnInit(DialogControls& c) {
  const RecordOptions& o = options_;
  const DialogTemplate& t = RecordOptionsDialogTemplate();
  // The dropdown lists are taken from the template, so they match what MakeTemplate built.
  for (int id : {kRecSpeed, kRecAngle, kRecAltitude}) c.SetItems(id, t.Find(id)->items);
  c.SetText(kRecSpeed, FormatSettingInt(o.speed));
  c.SetText(kRecAngle, FormatSettingInt(o.angle));
  c.SetText(kRecAltitude, FormatSettingInt(o.alt));
  c.SetText(kRecNormalize, FormatSettingInt(o.ntm));
  c.SetCheck(kRecCellId, o.rci);
  c.SetCheck(kRecDrawPath, o.drp);
  c.SetCheck(kRecSpeedStored, o.rsc);
  c.SetCheck(kRecTime, o.rtc);
  c.SetCheck(kRecBearing, o.rbc);
  // A count of 0 shows an unticked box with 10 in the edit, so ticking the box offers 10 as the
  // starting count.
  c.SetCheck(kRecEach, o.res != 0);
  c.SetText(kRecEachCount, FormatSettingInt(o.res == 0 ? 10 : o.res));
  c.SetCheck(kRecOnClick, o.recordOnClick);
  c.SetCheck(kRecBackup, o.bes != 0);
  c.SetText(kRecBackupCount, FormatSettingInt(o.bes == 0 ? 10 : o.bes));
}

void RecordOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  // Cancel ends without touching options_, so the caller's struct keeps the values it had before
  // the dialog.
  if (id == IDCANCEL) {
    c.End(IDCANCEL);
    return;
  }
  // Checkbox clicks and edit changes arrive here too and are ignored. The event argument is never
  // read.
  if (id != IDOK) return;
  RecordOptions& o = options_;
  o.speed = ReadNumber(c, kRecSpeed);
  o.angle = ReadNumber(c, kRecAngle);
  o.alt = ReadNumber(c, kRecAltitude);
  o.ntm = ReadNumber(c, kRecNormalize);
  o.rci = c.IsChecked(kRecCellId);
  o.drp = c.IsChecked(kRecDrawPath);
  o.rsc = c.IsChecked(kRecSpeedStored);
  o.rtc = c.IsChecked(kRecTime);
  o.rbc = c.IsChecked(kRecBearing);
  // An unticked box gives 0 whatever its edit holds. A ticked box with "0" typed also gives 0,
  // which later reads as off.
  o.res = c.IsChecked(kRecEach) ? ReadNumber(c, kRecEachCount) : 0;
  o.bes = c.IsChecked(kRecBackup) ? ReadNumber(c, kRecBackupCount) : 0;
  o.recordOnClick = c.IsChecked(kRecOnClick);
  // The repair runs before the dialog ends, so a speed typed as 0 reaches the caller as 5.
  RepairRecordOptions(o);
  c.End(IDOK);
}

}  // namespace norvane
