#pragma once

#include <span>
#include <vector>

#include "core/geodesy.h"
#include "gps/gps_types.h"
#include "tracks/track_layers.h"

namespace norvane {

class SoundCues;

// The forbidden-zone watch: the added map layers whose zoneType is 2 (allowed zones are only
// drawn). The inside flag means "inside any forbidden zone": leaving the last of them sounds "OK"
// once, and while the flag is set every tick of the five-second timer sounds "FORBIDDEN".
//
// Threads: UI thread only (the layers belong to it). The check makes no heap allocation once its
// scratch buffer has grown to the largest zone.
class ForbiddenZones {
 public:
  // The per-message check against the fix's position.
  void Check(const GPS_CURRENT& fix, std::span<const POINTDRAWINGX> layers, SoundCues& cues);
  // Timer 2.
  void OnZoneTick(SoundCues& cues) const;
  bool Inside() const { return inside_; }

 private:
  bool inside_ = false;
  std::vector<POINTF3> scratch_;
};

}  // namespace norvane
