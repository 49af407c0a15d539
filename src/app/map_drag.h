#pragma once

#include "feature/map_geometry.h"

namespace norvane {

// Moves the map box by a drag of (dx, dy) pixels on a client area of width x height: the step
// is counted in units of client / 80 pixels (integer quotients; under 80 pixels the unit is 1),
// turned by the map rotation, and scaled to the box (180ths of its width, 90ths of its height).
// An axis whose box touches its world bound (west -180 or east 180, south -90 or north 90)
// does not move; an axis that moves is clamped back into the world.
void DragMapBox(MapBox& box, int dx, int dy, int width, int height);

}  // namespace norvane
