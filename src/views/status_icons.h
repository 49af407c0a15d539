#pragma once

#include "platform/geometry.h"
#include "views/icons.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// One icon of a status row: where it goes.
struct IconPlacement {
  Icon icon = Icon::App;
  Rect rect;
  bool outlined = false;  // drawn with a rectangle around it (the zoom corners)
};

// The map's on-screen buttons in a map rectangle R: the zoom corners (24 x 24) at the bottom
// left and right, the left strip (x R.left + 1) with the pan buttons and, in the 3D modes, the
// camera height buttons, and the right strip (x R.right - 17) with the rotation buttons, which
// the Path view leaves out in the 3D modes. These are the map's tap zones.
struct MapIconLayout {
  static constexpr int kMaxIcons = 16;
  IconPlacement items[kMaxIcons];
  int count = 0;
};
MapIconLayout MapIcons(const Rect& r, bool mode3D, bool pathView);

// Views whose status row is the map's: the Map, the Path and the calculator views.
bool IsMapStatusView(int viewId);

// The status icons of a view in the rectangle R (only while "Show Icons" is on): on the map
// views the map's buttons, and the record icon while recording with a marker-only repaint; on
// the other views the background image over the whole canvas (views below 21, the map in
// Cartesian2D), then the track state icons and the recorded point count. `recordIcon` receives
// the record icon's square when it is drawn and is emptied otherwise. `text` is the painter's
// scratch text. No heap allocation.
//
// `layers` lets a view put the background under everything and the icons over its own
// drawing (the satellites view, whose bars would cover the icons); the default draws both.
enum StatusIconLayers : unsigned { kStatusBackground = 1, kStatusIcons = 2, kStatusAll = 3 };
void DrawStatusIcons(const ViewPaint& p, const Rect& r, TextBuffer& text, Rect& recordIcon,
                     unsigned layers = kStatusAll);

}  // namespace norvane
