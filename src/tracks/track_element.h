#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tracks/track_types.h"

namespace norvane {

class XMLElement;

// The stored form of a track: an element `t` (attributes `n` name, `norm` "1" after a
// normalisation) whose `p` children are the points, in order. Point attributes: `x`, `y`, `z`
// ("%f", always, first), `s` speed limit ("%u", when not 0), `c` cell ("%u", with "rci"),
// `spd` speed in km/h ("%.2f", with "rsc"), `time` local time ("%02u-%02u-%04u %02u:%02u:%02u",
// day first, with "rtc"), `br` course ("%.1f", with "rbc"), `m` mark ("%u", when not 0), `n`
// point name (written by imports). A `p` may hold an `ass` child whose entries name files by
// `f`. Points within ±0.001 of 0, 0 are neither written nor loaded.
//
// Any thread (pure functions of their arguments).

// A marked point of a loaded track, for the map's labels.
struct MarkedPointName {
  std::string name;  // the point's `n`, at most 100 characters
  double x = 0, y = 0, z = 0;
};

inline constexpr size_t kPointNameLength = 100;

// Fills the track from a stored `t`: its points (last first when reversed; every field other
// than the stored ones 0), its associations (with the points' indexes in the stored order, also
// when reversed), its name and its normalised flag. The track's earlier points and associations
// go. Marked points add their names to `markedNames` when it is given.
void LoadTrackElement(const XMLElement& t, TRACK_PARAMS& track, bool reversed,
                      std::vector<MarkedPointName>* markedNames = nullptr);

// What a recorded point carries besides x, y, z and the speed limit.
struct PointAttributes {
  bool cellId = false;   // "rci"
  bool speed = false;    // "rsc"
  bool time = false;     // "rtc"
  bool bearing = false;  // "rbc"
};

// The stored `t` of a recorded (or duplicated, joined, split, drawn) track: `n` when the name is
// given, then one `p` per point that is not at 0, 0, with the point's associations as `ass`
// entries (`n`="Item %u" with the association's 1-based place in the list, `f` the file), taken
// from the last association to the first; the associations written leave the track.
std::unique_ptr<XMLElement> RecordedTrackElement(TRACK_PARAMS& track, const std::string* name,
                                                 const PointAttributes& attributes);

// The points of a normalised track appended to `t`: `x`, `y`, `z`, then `s` when the speed limit
// is not 0, then `c` when `cellIds` is set; nothing else.
void AppendNormalizedPoints(XMLElement& t, const TRACK_PARAMS& track, bool cellIds);

}  // namespace norvane
