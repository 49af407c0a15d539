#pragma once

#include <functional>

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// The general settings of cfg\norv that the NORV Options dialog edits, with their defaults.
struct NorvOptions {
  bool autoConnect = false;      // "agc": connect to the GPS at start
  bool solidCompass = true;      // "ics"
  bool compassLetters = true;    // "scl"
  bool trayIcon = true;          // "sti": the program's icon in the notification area
  bool keepBacklightOn = true;   // "kbo"
  bool bigWaypoints = false;     // "bwd"
  bool contactWaypoints = true;  // "scw"
  bool saveOnLowBattery = true;  // "ssl"
  bool ledFont = false;          // "ulf" (the running value: off until this dialog turns it on)
  int utmType = 0;               // "cut": the ellipsoid of the UTM display
  float fontSizeFactor = 1.0f;   // "fsf"
  int frameSkip = 0;             // "gfs": one GPS message in N is handled
};

// Control ids of DIALOG_NORVOPTIONS.
inline constexpr int kNorvAutoConnectCheck = 201, kNorvSolidCompassCheck = 202, kNorvLettersCheck = 203,
                     kNorvTrayIconCheck = 204, kNorvBacklightCheck = 205, kNorvBigWaypointsCheck = 206,
                     kNorvContactWaypointsCheck = 207, kNorvLowBatteryCheck = 208, kNorvLedFontCheck = 209;
inline constexpr int kNorvFontFactorEdit = 101, kNorvFrameSkipEdit = 102, kNorvUtmCombo = 401;

DialogTemplate NorvOptionsTemplate();

// Shows the NORV Options dialog filled from `options` (the UTM combo box lists the ellipsoids in
// table order). On OK every value is written back to `options` and `stored` (when given) is
// called once with the new values. Cancel changes nothing and returns false. A font size factor
// or frame skip that is not a number keeps the previous value; out of range they are repaired as
// the start-up read repairs them (a factor not in (0, 5] becomes 1, a skip above 10 becomes 0).
// UI thread.
bool EditNorvOptions(Ui& ui, NorvOptions& options, const std::function<void(const NorvOptions&)>& stored = nullptr);

}  // namespace norvane
