#pragma once

#include <cstdint>

namespace norvane {

// The recording and playback state of the whole program: the `state` of the main track.
enum class TrackState : int32_t { Idle = 0, Recording = 1, Paused = 2, Playing = 3 };

}  // namespace norvane
