#pragma once

#include <cstdint>

namespace norvane {

// The GPS frame skip ("gfs" in cfg\norv): with N > 0 only one message in N is processed,
// counting every message. `countdown` starts at 0 and belongs to the main window.
bool PassesFrameSkip(int& countdown, int frameSkip);

struct FixGateInput {
  int32_t kind = 0;         // lastKind of the message
  int32_t repeatKind = 0;   // from the burst detection
  int batterySaveMode = 0;  // "bsm" in cfg\gps: 0 Auto, 1 RMC, 2 GGA, 3 None
  bool platformOrSensorInterface = false;
  bool satellitesViewShowing = false;
};

// Whether a message may trigger the rest of the main window's work (repaints, alarms,
// navigation display) after its bookkeeping: the battery-save mode skips the sentences of one
// kind, or in Auto the second position sentence of a burst; then only position messages pass,
// and satellite messages while the satellites view shows.
bool ShouldProcessFix(const FixGateInput& in);

}  // namespace norvane
