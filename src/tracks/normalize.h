#pragma once

#include <functional>

#include "tracks/track_types.h"

namespace norvane {

// Thinning a track: by distance, by direction, and optionally by removing loops. Any thread;
// the question is asked on the caller's thread.

struct NormalizeSettings {
  int ntm = 15;    // normalisation value, metres
  int angle = 10;  // direction tolerance, degrees ("angle" of cfg\track)
};

// Asked before a loop goes: text 407 with the number of points; true for Yes.
using LoopQuestion = std::function<bool(unsigned count)>;

// The distance pass (an interior point goes when it shares its cell with both neighbours and the
// three sides of their triangle add up to at most `ntm` metres), then the direction pass (an
// interior point goes when the bearings previous->point, point->next and previous->next agree
// within `angle` degrees as plain numbers in [0, 2*pi)), each re-examining a position after a
// removal; then, with `removeLoops`, loops go until none is left. Distances are 3D with `use3D`.
// Every point of a track of three or more points ends with course 0.
void NormalizeTrack(TRACK_PARAMS& track, bool removeLoops, bool use3D, const NormalizeSettings& settings,
                    const LoopQuestion& ask);

// One loop: the first pair (i, j), i ascending and then j ascending, with j at least six points
// after i and the two at most `ntm` metres apart, for which the question is answered Yes; the
// points i to j (both included) go. False when no loop went.
bool RemoveLoop(TRACK_PARAMS& track, bool use3D, const NormalizeSettings& settings, const LoopQuestion& ask);

}  // namespace norvane
