#pragma once

#include "platform/dialog.h"

namespace norvane {

class XMLDocument;
struct SettingsValues;

enum PlayOptionsControl {
  kPlayRecalculate = 101,  // "Recalculate seconds:"
  kPlayMeters = 102,       // "Meters:"
  kPlaySeconds = 103,      // "Seconds:"
  kPlayAngle = 104,        // warning angle, degrees
  kPlayTurnUnits = 105,    // "Turn warn (units):"
  kPlayTurnSeconds = 106,  // "Turn warn (secs):"
  kPlayPathLine = 111,     // "PathLine:"
  kPlayMapLine = 112,      // "MapLine:"
  kPlayCentre = 201,       // "Current Position in Map Center"
  kPlaySoundTurns = 202,   // "Sound warn on turns:"
  kPlayCellMap = 203,      // "CellID track map."
  kPlayTurnUnitsSpin = 904,
};

// The values of the Play options dialog (cfg\norv).
struct PlayOptions {
  int rws = 3, wrm = 15, wrs = 10, muw = 300, msw = 10, swa = 45;
  bool cpc = true, swt = true, vci = true;
  int pls = 5, mls = 2;
  bool operator==(const PlayOptions&) const = default;
};

PlayOptions CurrentPlayOptions(const SettingsValues& settings);
// The repairs on OK: rws above 30 becomes 5, wrm 0 or less 15, wrs 0 or less 10, muw below 10
// 300, msw 0 or less or 1000 or more 10, swa 0 or less 30, pls above 30 5, mls above 30 2.
void RepairPlayOptions(PlayOptions& options);
// Into the settings variables and the main document (cfg\norv).
void StorePlayOptions(const PlayOptions& options, SettingsValues& settings, XMLDocument& document);

// DIALOG_PLAYOPTIONS, "Play options".
const DialogTemplate& PlayOptionsDialogTemplate();

// Shows the options; OK reads them back, repaired, and ends with IDOK. UI thread.
class PlayOptionsDialog : public DialogLogic {
 public:
  explicit PlayOptionsDialog(PlayOptions& options) : options_(options) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  PlayOptions& options_;
};

}  // namespace norvane
