/*
 * Holds the two checks that decide which messages reach the main window's work: a countdown that
 * passes one message in N, and a gate that filters by sentence kind, battery-save mode and view.
 */
#include "gps/sentence_gate.h"

#include "gps/gps_types.h"

namespace norvane {

bool PassesFrameSkip(int& countdown, int frameSkip) {
  if (frameSkip <= 0) return true;
  // Example with frameSkip 3 and countdown 0: the first message passes and the countdown resets to
  // 3; the next two make it 2 and 1 and are skipped; the third makes it 0 and passes.
  if (--countdown > 0) return false;
  countdown = frameSkip;
  return true;
}

bool ShouldProcessFix(const FixGateInput& in) {
  switch (in.batterySaveMode) {
    case 0:
      if (in.kind == kKindRmc && in.repeatKind == 2) return false;
      if (in.kind == kKindGga && in.repeatKind == 1) return false;
      break;
    case 1:
      if (in.kind == kKindRmc) return false;
      break;
    case 2:
      if (in.kind == kKindGga) return false;
      break;
    default:
      break;
  }
  if (in.platformOrSensorInterface) return true;
  if (in.kind == kKindRmc || in.kind == kKindGga) return true;
  return in.kind == kKindSatellites && in.satellitesViewShowing;
}

}  // namespace norvane
