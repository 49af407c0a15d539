/*
 * Builds the three alarm dialogs (waypoint alarms, speed limits, sound options) and handles their
 * control events. Each template is built once, on the first call to its accessor, and its control
 * ids are the ones the OnCommand handlers switch on. The waypoint alarm dialog reads and edits the
 * alarm elements of the main document directly. The speed limit dialog changes the SpeedLimits
 * object as each button is pressed. The sound dialog copies its edits into files_ only on OK, and
 * the caller reads them after RunDialog returns.
 */
#include "alarms/alarms_dialogs.h"

#include <vector>

#include "alarms/speed_limits.h"
#include "alarms/waypoint_alarms.h"
#include "core/number_text.h"
#include "core/text.h"
#include "platform/ui.h"
#include "settings/main_document.h"
#include "settings/value_text.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

// The text id of the warning shown before "From GPS" copies the receiver's position.
inline constexpr unsigned kTextInvalidPosition = 701;
inline constexpr const char* kSoundFilter = "Sound files|*.WAV;*.MID;*.MP3";
// The up-down controls rest in the middle of their range, so that both arrows always move.
inline constexpr int kSpinRest = 50;

using K = ControlKind;

// Controls with id -1 are labels that no handler reacts to.
DialogTemplate MakeWyAlarms() {
  DialogTemplate t;
  t.name = "DIALOG_WYALARMS";
  t.caption = "Waypoint alarms";
  t.width = 220;
  t.height = 236;
  t.controls = {
      MakeControl(kWyList, K::ListView, "", 4, 4, 212, 90),
      MakeControl(kWyRemove, K::Button, "Remove selected", 4, 96, 80, 14),
      MakeControl(-1, K::Static, "Name:", 4, 116, 40, 10),
      MakeControl(kWyName, K::Edit, "", 48, 114, 168, 12),
      MakeControl(-1, K::Static, "X:", 4, 130, 40, 10),
      MakeControl(kWyX, K::Edit, "", 48, 128, 70, 12),
      MakeControl(-1, K::Static, "Y:", 4, 144, 40, 10),
      MakeControl(kWyY, K::Edit, "", 48, 142, 70, 12),
      MakeControl(-1, K::Static, "Z:", 4, 158, 40, 10),
      MakeControl(kWyZ, K::Edit, "", 48, 156, 70, 12),
      MakeControl(kWyFromGps, K::Button, "From GPS", 124, 128, 44, 14),
      MakeControl(kWyFromWaypoint, K::Button, "From Wpt", 172, 128, 44, 14),
      MakeControl(-1, K::Static, "If Z is not 0, Wp will  be considered 3D.", 124, 146, 92, 20),
      MakeControl(-1, K::Static, "Distance:", 4, 172, 40, 10),
      MakeControl(kWyDistance, K::Edit, "", 48, 170, 70, 12),
      MakeControl(-1, K::Static, "Sound:", 4, 186, 40, 10),
      MakeControl(kWySound, K::Edit, "", 48, 184, 148, 12),
      MakeControl(kWyBrowse, K::Button, "...", 200, 184, 16, 12),
      MakeControl(kWyAdd, K::DefaultButton, "Add", 48, 206, 60, 14),
      MakeControl(IDCANCEL, K::Button, "Close", 120, 206, 60, 14),
  };
  return t;
}

DialogTemplate MakeSpeedLimits() {
  DialogTemplate t;
  t.name = "DIALOG_SPEEDLIMIT";
  t.caption = "Speed Limits";
  t.width = 160;
  t.height = 120;
  t.controls = {
      MakeControl(-1, K::Static, "Low", 6, 4, 70, 10),
      MakeControl(kSlLowText, K::Static, "0", 6, 16, 70, 30),
      MakeControl(kSlLowUp, K::Button, "Up", 6, 50, 34, 16),
      MakeControl(kSlLowDown, K::Button, "Down", 42, 50, 34, 16),
      MakeControl(kSlLowSpin, K::UpDown, "", 6, 70, 70, 14),
      MakeControl(-1, K::Static, "High", 84, 4, 70, 10),
      MakeControl(kSlHighText, K::Static, "0", 84, 16, 70, 30),
      MakeControl(kSlHighUp, K::Button, "Up", 84, 50, 34, 16),
      MakeControl(kSlHighDown, K::Button, "Down", 120, 50, 34, 16),
      MakeControl(kSlHighSpin, K::UpDown, "", 84, 70, 70, 14),
      MakeControl(IDOK, K::DefaultButton, "OK", 20, 96, 50, 16),
      MakeControl(IDCANCEL, K::Button, "Cancel", 90, 96, 50, 16),
  };
  return t;
}

DialogTemplate MakeSoundOptions() {
  DialogTemplate t;
  t.name = "DIALOG_SOUNDOPTIONS";
  t.caption = "Sound Options";
  t.width = 200;
  t.height = 124;
  const char* labels[] = {"Speed:", "OK:", "Error:", "Turn:", "Zone:"};
  // Row k sits at y = 6 + 16k, so rows start at y 6, 22, 38, 54 and 70. Its edit is kSoSpeed + k
  // and its browse button kSoBrowseFirst + k, so a button maps to its edit by the same offset. The
  // label order must match the CueFiles order used on OK.
  for (int k = 0; k < 5; ++k) {
    const int y = 6 + k * 16;
    t.controls.push_back(MakeControl(-1, K::Static, labels[k], 4, y + 2, 36, 10));
    t.controls.push_back(MakeControl(kSoSpeed + k, K::Edit, "", 42, y, 132, 12));
    t.controls.push_back(MakeControl(kSoBrowseFirst + k, K::Button, "...", 178, y, 18, 12));
  }
  t.controls.push_back(MakeControl(IDOK, K::DefaultButton, "OK", 40, 100, 50, 16));
  t.controls.push_back(MakeControl(IDCANCEL, K::Button, "Cancel", 110, 100, 50, 16));
  return t;
}

// Fixed text with six decimals for coordinates and radii.
std::string Number(double value) {
  return FixedText(value, 6);
}

}  // namespace

// --- Waypoint alarms ---

const DialogTemplate& WaypointAlarmsDialogTemplate() {
  static const DialogTemplate kTemplate = MakeWyAlarms();
  return kTemplate;
}

void WaypointAlarmsDialog::OnInit(DialogControls& c) {
  // Seven columns, matching the seven cells Fill builds per row.
  c.SetColumns(kWyList, {"#", "Name", "x", "y", "z", "d", "s"});
  Fill(c);
  // Set when the dialog is opened with a picked waypoint. Only the name and X, Y, Z are filled;
  // distance and sound stay empty.
  if (initial_) {
    c.SetText(kWyName, std::string(WaypointName(*initial_)));
    c.SetText(kWyX, Number(initial_->x));
    c.SetText(kWyY, Number(initial_->y));
    c.SetText(kWyZ, Number(initial_->z));
  }
}

void WaypointAlarmsDialog::Fill(DialogControls& c) {
  std::vector<std::vector<std::string>> rows;
  unsigned k = 0;
  // The list is read from the document each time rather than from Alarms' copy, so it reflects
  // adds and removes at once. Row numbers start at 1, but row positions follow the element order.
  for (const WAYPOINTALARM& a : LoadAlarms(*context_.main.document)) {
    rows.push_back({std::to_string(++k), a.name, Number(a.x), Number(a.y), Number(a.z), Number(a.radius), a.sound});
  }
  c.SetRows(kWyList, rows);
}

void WaypointAlarmsDialog::Add(DialogControls& c) {
  // Name, X, Y and distance are required, and focus moves to the first empty one. Z and sound may
  // stay empty.
  for (int id : {kWyName, kWyX, kWyY, kWyDistance}) {
    if (c.GetText(id).empty()) {
      c.SetFocus(id);
      return;
    }
  }
  const std::string name = c.GetText(kWyName);
  AddAlarmElement(*context_.main.document, name, ParseSettingFloat(c.GetText(kWyX)), ParseSettingFloat(c.GetText(kWyY)),
                  ParseSettingFloat(c.GetText(kWyZ)), ParseSettingFloat(c.GetText(kWyDistance)), c.GetText(kWySound));
  // The name field is kept after an add, while the position, distance and sound fields are cleared
  // for the next entry.
  SaveMainDocument(context_.main);
  for (int id : {kWyX, kWyY, kWySound, kWyDistance, kWyZ}) c.SetText(id, "");
  if (context_.reload) context_.reload();
  Fill(c);
}

void WaypointAlarmsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  if (event != ControlEvent::Clicked) return;
  switch (id) {
    case kWyRemove: {
      const int row = c.GetSelection(kWyList);
      if (row < 0) return;
      // The selected row position is the element index, because Fill lists the elements in
      // document order.
      WyAlarmsElement(*context_.main.document).RemoveElement(static_cast<size_t>(row));
      if (context_.reload) context_.reload();
      Fill(c);
      return;
    }
    case kWyFromGps: {
      // The default button is No, so only an explicit Yes copies the position. With no currentFix
      // link, a zeroed fix fills in zeros.
      const int answer = context_.ui.MessageBox(context_.texts.Text(kTextInvalidPosition), kCaption,
                                                kMbYesNo | kMbIconWarning | kMbDefaultButton2);
      if (answer != IDYES) return;
      const GPS_CURRENT fix = context_.currentFix ? context_.currentFix() : GPS_CURRENT{};
      c.SetText(kWyX, Number(fix.x));
      c.SetText(kWyY, Number(fix.y));
      c.SetText(kWyZ, Number(fix.z));
      return;
    }
    case kWyFromWaypoint:
      // The dialog ends with kWyPickWaypoint; AlarmsArea then starts waypoint picking, and the
      // pick returns as command 1915 with that waypoint.
      c.End(kWyPickWaypoint);
      return;
    case kWyBrowse:
      if (auto file = ChooseSoundFile(context_.ui)) c.SetText(kWySound, *file);
      return;
    case kWyAdd:
    // OK, the default on Enter, adds an alarm like the Add button and leaves the dialog open.
    case IDOK:
      Add(c);
      return;
    case IDCANCEL:
      c.End(IDCANCEL);
      return;
    default:
      return;
  }
}

// --- Speed limits ---

const DialogTemplate& SpeedLimitsDialogTemplate() {
  static const DialogTemplate kTemplate = MakeSpeedLimits();
  return kTemplate;
}

void SpeedLimitsDialog::Show(DialogControls& c) {
  c.SetText(kSlLowText, std::to_string(limits_.Low()));
  c.SetText(kSlHighText, std::to_string(limits_.High()));
}

// Limits are clamped at 0 from below only. For example, low 3 stepped by -5 gives -2, which is
// kept as 0.
void SpeedLimitsDialog::Step(bool high, int delta) {
  const int value = (high ? limits_.High() : limits_.Low()) + delta;
  const int kept = value < 0 ? 0 : value;
  high ? limits_.SetHigh(kept) : limits_.SetLow(kept);
}

void SpeedLimitsDialog::OnInit(DialogControls& c) {
  c.SetValue(kSlLowSpin, kSpinRest);
  c.SetValue(kSlHighSpin, kSpinRest);
  // The last seen values start at the rest value, so the first arrow press already differs from
  // it.
  lowSpin_ = highSpin_ = kSpinRest;
  Show(c);
}

void SpeedLimitsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  switch (id) {
    case kSlLowUp:
    case kSlLowDown:
    case kSlHighUp:
    case kSlHighDown:
      if (event != ControlEvent::Clicked) return;
      Step(id == kSlHighUp || id == kSlHighDown, id == kSlLowUp || id == kSlHighUp ? 5 : -5);
      break;
    case kSlLowSpin:
    case kSlHighSpin: {
      if (event != ControlEvent::SelectionChanged) return;
      // the up arrow raises the limit by 5, the down arrow lowers it
      int& last = id == kSlLowSpin ? lowSpin_ : highSpin_;
      const int value = c.GetValue(id);
      if (value == last) return;
      Step(id == kSlHighSpin, value > last ? 5 : -5);
      c.SetValue(id, kSpinRest);
      last = kSpinRest;
      break;
    }
    case IDOK:
    case IDCANCEL:
      c.End(id);
      return;
    default:
      return;
  }
  // Reached only after a step, so the texts show the new limits.
  Show(c);
}

// --- Sound options ---

const DialogTemplate& SoundOptionsDialogTemplate() {
  static const DialogTemplate kTemplate = MakeSoundOptions();
  return kTemplate;
}

std::optional<std::string> ChooseSoundFile(Ui& ui) {
  return ui.OpenFile("", kSoundFilter);
}

void SoundOptionsDialog::OnInit(DialogControls& c) {
  c.SetText(kSoSpeed, files_.speed);
  c.SetText(kSoOk, files_.ok);
  c.SetText(kSoError, files_.error);
  c.SetText(kSoTurn, files_.turn);
  c.SetText(kSoZone, files_.zone);
}

void SoundOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  // The five browse buttons form a contiguous id range, and each fills the edit at the same offset
  // from kSoSpeed.
  if (id >= kSoBrowseFirst && id < kSoBrowseFirst + 5) {
    if (event != ControlEvent::Clicked) return;
    if (auto file = ChooseSoundFile(ui_)) c.SetText(kSoSpeed + (id - kSoBrowseFirst), *file);
    return;
  }
  if (id == IDCANCEL) {
    c.End(IDCANCEL);
  } else if (id == IDOK) {
    // Field order speed, ok, error, turn, zone is the CueFiles member order that Alarms copies
    // into the settings.
    files_ =
        CueFiles{c.GetText(kSoSpeed), c.GetText(kSoOk), c.GetText(kSoError), c.GetText(kSoTurn), c.GetText(kSoZone)};
    c.End(IDOK);
  }
}

}  // namespace norvane
