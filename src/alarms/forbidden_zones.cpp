/*
 * Tests the fix's position against each layer marked as a forbidden zone and keeps whether it lies
 * inside any of them. Leaving all zones plays the OK cue once, and the zone tick repeats the
 * forbidden cue while the flag is set.
 */
#include "alarms/forbidden_zones.h"

#include "alarms/sound_cues.h"
#include "core/polygon.h"

namespace norvane {

void ForbiddenZones::Check(const GPS_CURRENT& fix, std::span<const POINTDRAWINGX> layers, SoundCues& cues) {
  const float px = static_cast<float>(fix.x), py = static_cast<float>(fix.y);
  bool inside = false;
  for (const POINTDRAWINGX& layer : layers) {
    if (layer.zoneType != kZoneForbidden) continue;
    scratch_.clear();
    for (const GPS_POSITION& p : layer.points) scratch_.push_back(NarrowPoint(p));
    // One containing zone is enough to set the flag, so the search ends at the first hit.
    if (PointInPolygon(scratch_, px, py)) {
      inside = true;
      break;
    }
  }
  if (!inside && inside_) cues.PlayCue(kCueOk);
  inside_ = inside;
}

void ForbiddenZones::OnZoneTick(SoundCues& cues) const {
  if (inside_) cues.PlayCue(kCueForbidden);
}

}  // namespace norvane
