#pragma once

#include "platform/dialog.h"

namespace norvane {

class XMLDocument;
struct SettingsValues;

enum RecordOptionsControl {
  kRecSpeed = 101,        // combo: "Do not record when speed below:"
  kRecAngle = 102,        // combo: "Do not record when turning angle is less than:"
  kRecNormalize = 103,    // edit: "Normalization Value (m):"
  kRecAltitude = 104,     // combo: "Record when altitude change is more than:"
  kRecEachCount = 105,    // edit beside 206
  kRecBackupCount = 106,  // edit beside 208
  kRecCellId = 201,
  kRecDrawPath = 202,
  kRecSpeedStored = 203,
  kRecTime = 204,
  kRecBearing = 205,
  kRecEach = 206,
  kRecOnClick = 207,
  kRecBackup = 208,
};

// The values of the Record Options dialog.
struct RecordOptions {
  int speed = 5, angle = 10, alt = 30;  // cfg\track
  int ntm = 15;
  bool rci = true, drp = true, rsc = false, rtc = false, rbc = false;
  int res = 0, bes = 0;
  bool recordOnClick = false;  // not stored: the switch of this run
};

// The options as the settings hold them now.
RecordOptions CurrentRecordOptions(const SettingsValues& settings, bool recordOnClick);
// The dialog's repairs: speed 0 becomes 5, angle 0 becomes 10, altitude 0 becomes 30, a
// normalisation value above 100 becomes 15.
void RepairRecordOptions(RecordOptions& options);
// Into the settings variables and the main document (cfg\track speed, angle, alt; cfg\norv ntm,
// rci, drp, rsc, rtc, rbc, res, bes).
void StoreRecordOptions(const RecordOptions& options, SettingsValues& settings, XMLDocument& document);

// DIALOG_RECORDOPTIONS, "Record Options".
const DialogTemplate& RecordOptionsDialogTemplate();

// The dialog's logic: shows the options (the edits 105 and 106 show 10 for a count of 0); OK
// reads them back, repaired, into the options (res and bes 0 unless their boxes are ticked) and
// ends with IDOK. UI thread.
class RecordOptionsDialog : public DialogLogic {
 public:
  explicit RecordOptionsDialog(RecordOptions& options) : options_(options) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  RecordOptions& options_;
};

}  // namespace norvane
