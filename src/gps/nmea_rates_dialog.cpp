/*
 * Builds the NMEA Rates dialog from one table of rows, each a label and a numeric edit box with
 * its default, and turns what the user enters into a NmeaRatesRecord. The template is built once
 * on the first request and reused. OnInit puts the table's defaults back into the edits. On OK,
 * OnCommand checks the baud rate first, then writes the seven rates and the baud rate into the
 * caller's record and ends the dialog.
 */
#include "gps/nmea_rates_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "gps/nmea_text.h"

namespace norvane {

namespace {

struct RateField {
  int id;
  const char* label;
  const char* initial;
};

// Order matters: the first seven entries are the rates in the record's order, and the baud rate is
// last. OnCommand reads kFields[0..6] as rates[0..6].
constexpr RateField kFields[] = {
    {kRatesGga, "GGA", "10"}, {kRatesGll, "GLL", "0"}, {kRatesGsa, "GSA", "10"}, {kRatesGsv, "GSV", "10"},
    {kRatesRmc, "RMC", "1"},  {kRatesVtg, "VTG", "0"}, {kRatesMss, "MSS", "0"},  {kRatesBaud, "BAUD", "9600"},
};

DialogTemplate MakeTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_BACKNMEA";
  t.caption = "NMEA Rates";
  t.width = 120;
  t.height = 150;
  int y = 6;
  for (const RateField& f : kFields) {
    t.controls.push_back(MakeControl(-1, ControlKind::Static, f.label, 6, y + 2, 40, 10));
    // Each row is 15 units tall, and the label sits 2 lower so its text lines up with the edit.
    // Eight rows put the buttons at y = 6 + 8 * 15 + 4 = 130, inside the dialog's height of 150.
    ControlTemplate edit = MakeControl(f.id, ControlKind::Edit, f.initial, 50, y, 60, 12);
    edit.numeric = true;
    t.controls.push_back(edit);
    y += 15;
  }
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 6, y + 4, 50, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 62, y + 4, 50, 14));
  return t;
}

}  // namespace

const DialogTemplate& NmeaRatesDialogTemplate() {
  // A function-local static, built on the first call; every later call returns the same object.
  static const DialogTemplate kTemplate = MakeTemplate();
  return kTemplate;
}

bool IsSirfBaudRate(long baud) {
  switch (baud) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 19200:
    case 38400:
    case 57600:
      return true;
    default:
      return false;
  }
}

void NmeaRatesDialog::OnInit(DialogControls& controls) {
  for (const RateField& f : kFields) controls.SetText(f.id, f.initial);
}

void NmeaRatesDialog::OnCommand(DialogControls& controls, int id, ControlEvent event) {
  if (id == IDCANCEL) {
    controls.End(IDCANCEL);
    return;
  }
  if (id != IDOK) return;
  int baud = NmeaInt(controls.GetText(kRatesBaud));
  // The record stays untouched and the dialog stays open with the baud field focused, so the user
  // can correct it.
  if (!IsSirfBaudRate(baud)) {
    controls.SetFocus(kRatesBaud);
    return;
  }
  // Blank or non-numeric text reads as 0, which turns the sentence off. "-3" becomes 0 and "300"
  // becomes 255.
  for (int i = 0; i < 7; ++i) record_.rates[i] = uint8_t(std::clamp(NmeaInt(controls.GetText(kFields[i].id)), 0, 255));
  record_.baud = uint16_t(baud);
  controls.End(IDOK);
}

}  // namespace norvane
