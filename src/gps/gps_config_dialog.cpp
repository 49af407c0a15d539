/*
 * Builds the GPS Configuration dialog's layout once and runs its logic. OnInit fills the port and
 * baud lists, loads the stored gps settings into the controls, lets the first checked source
 * disable the other inputs, and checks the matching battery-save radio. OnCommand keeps the
 * sources exclusive and the radios single. ChooseSensor writes "sapiid" as soon as a sensor is
 * picked, while every other value reaches the document only through Store on OK, which then passes
 * the chosen mode to batterySaveModeChanged.
 */
#include "gps/gps_config_dialog.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "gps/sensor_fix.h"
#include "platform/dialog.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

namespace {

// The battery-save radio buttons and the "bsm" value of each.
struct SaveChoice {
  int id;
  int mode;
};
// Each mode appears once, so OnInit (last match by mode) and Store (first checked radio) map the
// same way; a stored mode found nowhere here shows as Auto.
constexpr SaveChoice kSaveChoices[] = {
    {kGpsCfgSaveRmc, 1}, {kGpsCfgSaveGga, 2}, {kGpsCfgSaveAuto, 0}, {kGpsCfgSaveNone, 3}};

DialogTemplate MakeTemplate() {
  using K = ControlKind;
  DialogTemplate t;
  t.name = "DIALOG_GPSCFG";
  t.caption = "GPS Configuration";
  t.width = 160;
  t.height = 150;
  t.controls = {
      MakeControl(-1, K::Static, "Port:", 6, 8, 30, 10),
      MakeControl(kGpsCfgPort, K::EditCombo, "", 40, 6, 114, 80),
      MakeControl(-1, K::Static, "Baud:", 6, 24, 30, 10),
      MakeControl(kGpsCfgBaud, K::EditCombo, "", 40, 22, 114, 80, {"1200", "2400", "4800", "9600", "19200", "38400"}),
      MakeControl(kGpsCfgSimulation, K::CheckBox, "Simulation", 6, 40, 148, 10),
      MakeControl(kGpsCfgSensorApi, K::CheckBox, "Sensor Api", 6, 52, 148, 10),
      MakeControl(kGpsCfgGpsApi, K::CheckBox, "GPS Api", 6, 64, 148, 10),
      MakeControl(-1, K::GroupBox, "Save Battery:", 6, 78, 148, 40),
      MakeControl(kGpsCfgSaveRmc, K::RadioButton, "RMC", 12, 90, 60, 10),
      MakeControl(kGpsCfgSaveGga, K::RadioButton, "GGA", 80, 90, 60, 10),
      MakeControl(kGpsCfgSaveAuto, K::RadioButton, "Auto", 12, 104, 60, 10),
      MakeControl(kGpsCfgSaveNone, K::RadioButton, "None", 80, 104, 60, 10),
      MakeControl(IDOK, K::DefaultButton, "OK", 24, 126, 50, 14),
      MakeControl(IDCANCEL, K::Button, "Cancel", 86, 126, 50, 14),
  };
  return t;
}

// A checked source turns the port, the baud rate and the other two sources off.
void EnableForSource(DialogControls& c, int checkedId, bool checked) {
  c.Enable(kGpsCfgPort, !checked);
  c.Enable(kGpsCfgBaud, !checked);
  for (int id : {kGpsCfgSimulation, kGpsCfgGpsApi, kGpsCfgSensorApi})
    if (id != checkedId) c.Enable(id, !checked);
}

// Exactly one radio ends checked; an id not in kSaveChoices leaves all of them unchecked.
void CheckSaveChoice(DialogControls& c, int id) {
  for (const SaveChoice& s : kSaveChoices) c.SetCheck(s.id, s.id == id);
}

}  // namespace

const DialogTemplate& GpsConfigDialogTemplate() {
  // Built on the first call and reused; OnInit also takes the baud items from it, so both baud
  // lists stay the same.
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

void GpsConfigDialog::OnInit(DialogControls& c) {
  const XMLDocument& doc = context_.document;
  c.SetItems(kGpsCfgPort, context_.serialPorts.List());
  c.SetItems(kGpsCfgBaud, GpsConfigDialogTemplate().Find(kGpsCfgBaud)->items);
  GpsSettings gps = ReadGpsSettings(doc);
  c.SetText(kGpsCfgPort, gps.port);
  // the speed as stored, whatever its text
  c.SetText(kGpsCfgBaud, GetSettingString(kSectionGps, "speed", DefaultText(kSectionGps, "speed"), doc));
  const std::pair<int, bool> sources[] = {
      {kGpsCfgSimulation, gps.simulation}, {kGpsCfgGpsApi, gps.platformGps}, {kGpsCfgSensorApi, gps.sensor}};
  for (auto [id, on] : sources) c.SetCheck(id, on);
  // Only the first checked source, in the array's order, sets the enables; a later source that is
  // also stored as on stays checked but is disabled.
  for (auto [id, on] : sources)
    if (on) {
      EnableForSource(c, id, true);
      break;
    }
  int mode = gps.batterySaveMode;
  int radio = kGpsCfgSaveAuto;
  // For example, mode 3 checks None, and mode 7 matches nothing and keeps Auto.
  for (const SaveChoice& s : kSaveChoices)
    if (s.mode == mode) radio = s.id;
  CheckSaveChoice(c, radio);
}

void GpsConfigDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  switch (id) {
    case kGpsCfgSimulation:
      EnableForSource(c, id, c.IsChecked(id));
      break;
    case kGpsCfgGpsApi:
      // This source is always refused and unchecked at once.
      context_.ui.MessageBox("GPS Api is only supported in WM5+", kCaption, kMbOk);
      c.SetCheck(id, false);
      break;
    case kGpsCfgSensorApi:
      // Checking starts the sensor choice, which may uncheck the box again; unchecking only
      // re-enables the other inputs.
      if (c.IsChecked(id))
        ChooseSensor(c);
      else
        EnableForSource(c, id, false);
      break;
    case kGpsCfgSaveRmc:
    case kGpsCfgSaveGga:
    case kGpsCfgSaveAuto:
    case kGpsCfgSaveNone:
      CheckSaveChoice(c, id);
      break;
    case kGpsCfgScan:
      // Text that atoi cannot read gives 0, and the clamp turns a negative number into 0 too:
      // "abc" and "-5" both pass 0, while "9600" passes 9600.
      if (context_.scan) context_.scan(unsigned(std::max(0, std::atoi(c.GetText(kGpsCfgBaud).c_str()))));
      break;
    case IDOK:
      // Store runs before End, so the document changes only on OK.
      Store(c);
      c.End(IDOK);
      break;
    case IDCANCEL:
      c.End(IDCANCEL);
      break;
    default:
      break;
  }
}

void GpsConfigDialog::ChooseSensor(DialogControls& c) {
  if (!context_.location.Available()) {
    // The service knows why it does not answer ("No gpsd at localhost:2947: ..."): that is the
    // reason to show, not the platform's.
    std::string why = context_.location.LastError();
    context_.ui.MessageBox(why.empty() ? "The Sensor API is only supported in Windows 7+." : why, kCaption, kMbOk);
    c.SetCheck(kGpsCfgSensorApi, false);
    return;
  }
  std::vector<std::string> items;
  for (const LocationSensor& s : context_.location.Sensors()) items.push_back(SensorItemText(s));
  if (items.empty()) {
    context_.ui.MessageBox("No GPS sensors are installed and/or you do not have access to them.", kCaption, kMbOk);
    c.SetCheck(kGpsCfgSensorApi, false);
    return;
  }
  std::vector<bool> marked(items.size(), false);
  // The first sensor is preselected. chosen becomes the first marked index; if the choice is
  // cancelled or nothing is marked, it stays -1 and the box is unchecked.
  marked[0] = true;
  int chosen = -1;
  if (context_.ui.ChooseFromList("GPS Configuration", "Select the GPS Sensor to use:", items, marked, false)) {
    for (size_t i = 0; i < marked.size() && i < items.size() && chosen < 0; ++i)
      if (marked[i]) chosen = int(i);
  }
  if (chosen < 0) {
    c.SetCheck(kGpsCfgSensorApi, false);
    return;
  }
  // The item's display text is stored at once, even if the dialog is later cancelled.
  SetSettingString(kSectionGps, "sapiid", items[size_t(chosen)], context_.document);
  EnableForSource(c, kGpsCfgSensorApi, true);
}

void GpsConfigDialog::Store(DialogControls& c) {
  XMLDocument& doc = context_.document;
  SetSettingString(kSectionGps, "port", c.GetText(kGpsCfgPort), doc);
  SetSettingString(kSectionGps, "speed", c.GetText(kGpsCfgBaud), doc);
  SetSettingInt(kSectionGps, "simu", c.IsChecked(kGpsCfgSimulation) ? 1 : 0, doc);
  SetSettingInt(kSectionGps, "gapi", c.IsChecked(kGpsCfgGpsApi) ? 1 : 0, doc);
  SetSettingInt(kSectionGps, "sapi", c.IsChecked(kGpsCfgSensorApi) ? 1 : 0, doc);
  // With no radio checked, "bsm" is stored as 0, the Auto mode.
  int mode = 0;
  for (const SaveChoice& s : kSaveChoices)
    if (c.IsChecked(s.id)) {
      mode = s.mode;
      break;
    }
  SetSettingInt(kSectionGps, "bsm", mode, doc);
  // The callback runs after "bsm" is written, so the receiver follows the mode without waiting for
  // the next connect.
  if (context_.batterySaveModeChanged) context_.batterySaveModeChanged(mode);
}

}  // namespace norvane
