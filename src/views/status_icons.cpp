/*
 * Lays out and draws a view's status icons. On the map views it places the map buttons in a
 * fixed-size layout, which is also used as the tap zones. On the other views it draws the scheme's
 * background image, then the track state icons and the recorded point count. The `layers` bits let
 * a caller split the background from the icons. recordIcon is emptied whenever the icon layer is
 * requested, and is set again only if the record icon is drawn.
 */
#include "views/status_icons.h"

namespace norvane {

namespace {

// These are the tops of the strips' rows, 17 pixels apart; six rows fit the longest strip.
constexpr int kStripTops[] = {16, 33, 50, 67, 84, 101};

void Add(MapIconLayout& layout, Icon icon, int x, int y, bool outlined = false) {
  // Icons beyond the capacity are dropped; the fullest layout uses 2 + 6 + 6 = 14 of the 16 slots.
  if (layout.count >= MapIconLayout::kMaxIcons) return;
  const Size s = IconSize(icon);
  layout.items[layout.count++] = {icon, {x, y, x + s.width, y + s.height}, outlined};
}

}  // namespace

bool IsMapStatusView(int viewId) {
  return viewId == 4 || viewId == 13 || (viewId >= 21 && viewId <= 23);
}

MapIconLayout MapIcons(const Rect& r, bool mode3D, bool pathView) {
  MapIconLayout layout;
  Add(layout, Icon::ZoomIn, r.left, r.bottom - 24, true);
  Add(layout, Icon::ZoomOut, r.right - 24, r.bottom - 24, true);
  const int left = r.left + 1, right = r.right - 17;
  const Icon leftStrip[] = {Icon::Left, Icon::Right, Icon::Up, Icon::Down, Icon::ZUp, Icon::ZDown};
  // The 2D mode shows the four pan buttons; the 3D modes add ZUp and ZDown.
  for (int i = 0; i < (mode3D ? 6 : 4); ++i) Add(layout, leftStrip[i], left, r.top + kStripTops[i]);
  // The Path view drops the rotation strip in the 3D modes; in 2D the strip shows only the XR
  // pair.
  if (!(pathView && mode3D)) {
    const Icon rightStrip[] = {Icon::XRRight, Icon::XRLeft, Icon::YRRight, Icon::YRLeft, Icon::ZRRight, Icon::ZRLeft};
    for (int i = 0; i < (mode3D ? 6 : 2); ++i) Add(layout, rightStrip[i], right, r.top + kStripTops[i]);
  }
  return layout;
}

void DrawStatusIcons(const ViewPaint& p, const Rect& r, TextBuffer& text, Rect& recordIcon, unsigned layers) {
  // The rectangle is emptied even when icons are turned off, so a stale tap zone never stays.
  if (layers & kStatusIcons) recordIcon = {};
  if (!p.settings.showIcons) return;
  Canvas& c = p.canvas;
  const ViewState& state = p.state;
  const Rect bottomLeft{r.left, r.bottom - 32, r.left + 32, r.bottom};

  if (IsMapStatusView(state.viewId)) {
    // The map views draw no background, so a background-only call draws nothing on them.
    if (!(layers & kStatusIcons)) return;
    const MapIconLayout layout = MapIcons(r, state.map3D, state.viewId == 13);
    for (int i = 0; i < layout.count; ++i) {
      const IconPlacement& icon = layout.items[i];
      DrawIcon(c, icon.icon, icon.rect.left, icon.rect.top);
      if (icon.outlined) {
        c.SetHollowBrush();
        c.SetPen(p.scheme.Gray(), 1);
        c.Rectangle(icon.rect);
      }
    }
    if (state.trackState == 1 && state.markerOnlyUpdate) {
      DrawIcon(c, Icon::Record, bottomLeft.left, bottomLeft.top);
      recordIcon = bottomLeft;
    }
    return;
  }

  const Image* image = p.scheme.Background();
  // The background is drawn only for views below 21 while the map is in Cartesian2D.
  if ((layers & kStatusBackground) && image && state.viewId < 21 && state.mapCartesian2D) {
    const Size size = c.GetSize();
    c.DrawImage(*image, {0, 0, size.width, size.height}, {});
  }
  if (!(layers & kStatusIcons)) return;
  // Track state 3 shows Play, 1 shows Record, and both 1 and 2 show Pause, Photo and the point
  // count.
  if (state.trackState == 3) DrawIcon(c, Icon::Play, bottomLeft.left, bottomLeft.top);
  if (state.trackState == 1) {
    DrawIcon(c, Icon::Record, bottomLeft.left, bottomLeft.top);
    recordIcon = bottomLeft;
  }
  if (state.trackState == 1 || state.trackState == 2) {
    DrawIcon(c, Icon::Pause, 35, r.bottom - 32);
    DrawIcon(c, Icon::Photo, r.right - 35, r.bottom - 32);
    text.Clear().Unsigned(state.trackPoints);
    // A point limit of 0 shows the bare count, as "1234"; otherwise it shows "1234/5000".
    if (state.pointLimit != 0) text.Add('/').Unsigned(state.pointLimit);
    // the smallest font, unclipped: "1234/5000" is wider than the strip between the icons
    c.SetFont(p.fonts.satelliteLabel);
    c.SetTextColour(p.scheme.Info());
    // The text box is 46 pixels wide and sits just left of the Photo icon.
    c.DrawText(text.Str(), {r.right - 77, r.bottom - 32, r.right - 31, r.bottom},
               kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
  }
}

}  // namespace norvane
