/*
 * Draws every Icon from canvas shapes instead of loading images. kIcons maps each Icon to its
 * resource name and square size and is indexed by the enum value, so IconName and IconSize read it
 * directly while IconByName searches it. DrawIcon turns anti-aliasing on, dispatches on the icon
 * to small shape helpers whose points are offsets from the icon's top-left corner, and turns
 * anti-aliasing off again. Shape sets the brush and pen that the next filled primitive uses.
 */
#include "views/icons.h"

#include <cmath>
#include <string>
#include <utility>

namespace norvane {

namespace {

struct IconInfo {
  Icon icon;
  const char* name;
  int size;
};

// Indexed by int(icon), so entries must stay in enum order; kIconCount sizes the array, so a new
// Icon needs both a count change and an entry here.
constexpr IconInfo kIcons[kIconCount] = {
    {Icon::App, "ICON_1", 32},           {Icon::Record, "ICON_RECORD", 32},   {Icon::Play, "ICON_PLAY", 32},
    {Icon::Pause, "ICON_PAUSE", 32},     {Icon::Photo, "ICON_PHOTO", 32},     {Icon::ZoomIn, "ICON_ZIN", 24},
    {Icon::ZoomOut, "ICON_ZOUT", 24},    {Icon::Left, "ICON_LEFT", 16},       {Icon::Right, "ICON_RIGHT", 16},
    {Icon::Up, "ICON_UP", 16},           {Icon::Down, "ICON_DOWN", 16},       {Icon::ZUp, "ICON_ZUP", 16},
    {Icon::ZDown, "ICON_ZDOWN", 16},     {Icon::XRRight, "ICON_XRRIGHT", 16}, {Icon::XRLeft, "ICON_XRLEFT", 16},
    {Icon::YRRight, "ICON_YRRIGHT", 16}, {Icon::YRLeft, "ICON_YRLEFT", 16},   {Icon::ZRRight, "ICON_ZRRIGHT", 16},
    {Icon::ZRLeft, "ICON_ZRLEFT", 16},
};

constexpr Colour kArrow = Rgb(40, 70, 140);
constexpr Colour kArrowEdge = Rgb(20, 35, 80);
// A light rim around the strip buttons, so that they show on a dark (night) map as well.
constexpr Colour kHalo = Rgb(225, 232, 245);
constexpr Colour kInk = Rgb(40, 40, 40);

// Every Ellipse, Rectangle and Polygon after this call fills with `fill` and outlines with `edge`,
// until the next Shape or pen or brush change.
void Shape(Canvas& c, Colour fill, Colour edge, int width = 1) {
  c.SetBrush(fill);
  c.SetPen(edge, width);
}

// The three points are offsets, shifted by (left, top) before drawing.
void Triangle(Canvas& c, int left, int top, Point a, Point b, Point d) {
  const Point points[3] = {{left + a.x, top + a.y}, {left + b.x, top + b.y}, {left + d.x, top + d.y}};
  c.Polygon(points);
}

// Float centre and radius are rounded to a bounding box whose right and bottom get +1: centre 16,
// radius 1.5 gives lround(14.5)=15 and lround(17.5)+1=19.
void Circle(Canvas& c, float cx, float cy, float r) {
  c.Ellipse(
      {int(std::lround(cx - r)), int(std::lround(cy - r)), int(std::lround(cx + r)) + 1, int(std::lround(cy + r)) + 1});
}

// A blue disc with a lighter inner ring, a red upper and a white lower triangle meeting at the
// centre, and a dark dot over their joint.
void AppIcon(Canvas& c, int x, int y) {
  Shape(c, Rgb(30, 90, 160), Rgb(15, 45, 95));
  c.Ellipse({x + 1, y + 1, x + 31, y + 31});
  // The hollow brush makes the inner ellipse an outline only, so the disc's fill shows inside it.
  c.SetHollowBrush();
  c.SetPen(Rgb(170, 200, 235));
  c.Ellipse({x + 5, y + 5, x + 27, y + 27});
  Shape(c, Rgb(225, 40, 40), Rgb(140, 20, 20));
  Triangle(c, x, y, {16, 4}, {20, 16}, {12, 16});
  Shape(c, Rgb(245, 245, 245), Rgb(150, 150, 150));
  Triangle(c, x, y, {12, 16}, {20, 16}, {16, 28});
  Shape(c, Rgb(15, 45, 95), Rgb(15, 45, 95));
  Circle(c, x + 16, y + 16, 1.5f);
}

// Camera body and top bump share one colour; the lens has a 2 px light rim and the flash is a
// small yellow block.
void PhotoIcon(Canvas& c, int x, int y) {
  Shape(c, Rgb(75, 75, 85), Rgb(30, 30, 35));
  c.Rectangle({x + 10, y + 6, x + 20, y + 12});
  c.Rectangle({x + 3, y + 10, x + 29, y + 27});
  Shape(c, Rgb(170, 205, 235), Rgb(235, 235, 235), 2);
  Circle(c, x + 16, y + 18.5f, 5.5f);
  Shape(c, Rgb(245, 215, 110), Rgb(245, 215, 110));
  c.Rectangle({x + 23, y + 12, x + 27, y + 15});
}

void Magnifier(Canvas& c, int x, int y, bool plus) {
  // The thick handle is drawn first so that the lens drawn next covers its inner end.
  c.SetPen(kInk, 3);
  c.LineF(x + 14.5f, y + 14.5f, x + 21.0f, y + 21.0f);
  Shape(c, Rgb(225, 238, 250), kInk, 2);
  Circle(c, x + 10, y + 10, 7);
  c.SetPen(kArrowEdge, 2);
  c.LineF(x + 6.5f, y + 10, x + 13.5f, y + 10);
  // Only the zoom-in icon gets the vertical bar that turns the minus into a plus.
  if (plus) c.LineF(x + 10, y + 6.5f, x + 10, y + 13.5f);
}

// A circular arrow around the centre with the axis letter inside; clockwise for the "right"
// turns.
void RotationIcon(Canvas& c, int x, int y, char axis, bool clockwise) {
  // The arc runs from -2.4 to 2.4 radians, leaving an open gap of about 1.48 radians at the
  // bottom.
  constexpr float kRadius = 6.0f, kStart = -2.4f, kEnd = 2.4f;  // radians from straight up
  constexpr int kSteps = 12;
  const float cx = x + 8.0f, cy = y + 8.0f;
  // Sine for x and minus cosine for y put angle 0 straight up and make growing angles turn
  // clockwise on screen, where y grows downwards.
  auto at = [&](float a) { return PointF{cx + kRadius * std::sin(a), cy - kRadius * std::cos(a)}; };
  // The arc is drawn twice, a 4 px halo and then a 2 px line on top, so a light rim shows on both
  // sides.
  for (const auto& [colour, width] : {std::pair{kHalo, 4}, std::pair{kArrowEdge, 2}}) {
    c.SetPen(colour, width);
    PointF previous = at(kStart);
    // Twelve straight segments approximate the arc.
    for (int i = 1; i <= kSteps; ++i) {
      PointF next = at(kStart + (kEnd - kStart) * float(i) / kSteps);
      c.LineF(previous.x, previous.y, next.x, next.y);
      previous = next;
    }
  }
  // the head at the end the turn goes to, along the tangent
  const float a = clockwise ? kEnd : kStart;
  const PointF end = at(a);
  // The derivative of `at` is (cos a, sin a), so this tangent points the way the turn goes and is
  // negated for counter-clockwise; (sin a, -cos a) points outward from the centre.
  const float tx = clockwise ? std::cos(a) : -std::cos(a), ty = clockwise ? std::sin(a) : -std::sin(a);
  const float nx = std::sin(a), ny = -std::cos(a);
  // The tip lies 3.5 ahead along the tangent; the two base corners lie 3 either side of the arc
  // and 0.5 behind the end.
  const PointF head[3] = {{end.x + 3.5f * tx, end.y + 3.5f * ty},
                          {end.x + 3.0f * nx - 0.5f * tx, end.y + 3.0f * ny - 0.5f * ty},
                          {end.x - 3.0f * nx - 0.5f * tx, end.y - 3.0f * ny - 0.5f * ty}};
  Shape(c, kArrowEdge, kHalo);
  c.PolygonF(head);
  static const FontSpec kLetterFont{"DejaVu Sans", -8, 700};
  c.SetFont(kLetterFont);
  // X is red, Y green and any other axis blue.
  c.SetTextColour(axis == 'X' ? Rgb(200, 40, 40) : axis == 'Y' ? Rgb(30, 140, 40) : Rgb(40, 70, 210));
  // A null-terminated one-character string for DrawText.
  const char letter[2] = {axis, 0};
  c.DrawText(letter, {x + 3, y + 3, x + 14, y + 14}, kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
}

}  // namespace

// No range check: `icon` must be one of the enum's values.
const char* IconName(Icon icon) {
  return kIcons[int(icon)].name;
}

// Exact, case-sensitive comparison against each name in turn; nullopt when nothing matches.
std::optional<Icon> IconByName(std::string_view name) {
  for (const IconInfo& info : kIcons)
    if (name == info.name) return info.icon;
  return std::nullopt;
}

Size IconSize(Icon icon) {
  const int s = kIcons[int(icon)].size;
  return {s, s};
}

void DrawIcon(Canvas& c, Icon icon, int x, int y) {
  // Anti-aliasing is turned off at the end whatever it was before the call.
  c.SetAntiAlias(true);
  switch (icon) {
    case Icon::App:
      AppIcon(c, x, y);
      break;
    case Icon::Record:
      // A red disc with a small pale highlight towards its upper left.
      Shape(c, Rgb(220, 30, 30), Rgb(120, 0, 0));
      c.Ellipse({x + 5, y + 5, x + 27, y + 27});
      Shape(c, Rgb(245, 130, 130), Rgb(245, 130, 130));
      Circle(c, x + 12.5f, y + 12.5f, 2.5f);
      break;
    case Icon::Play:
      Shape(c, Rgb(30, 160, 60), Rgb(0, 90, 20));
      Triangle(c, x, y, {9, 5}, {27, 16}, {9, 27});
      break;
    case Icon::Pause:
      Shape(c, Rgb(60, 90, 160), kHalo);
      c.Rectangle({x + 8, y + 6, x + 14, y + 26});
      c.Rectangle({x + 18, y + 6, x + 24, y + 26});
      break;
    case Icon::Photo:
      PhotoIcon(c, x, y);
      break;
    case Icon::ZoomIn:
    case Icon::ZoomOut:
      Magnifier(c, x, y, icon == Icon::ZoomIn);
      break;
    case Icon::Left:
      // The 16 px arrows fill with kArrow and outline with kHalo so they show on dark maps.
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {2, 8}, {12, 2}, {12, 14});
      break;
    case Icon::Right:
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {14, 8}, {4, 2}, {4, 14});
      break;
    case Icon::Up:
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {8, 2}, {2, 12}, {14, 12});
      break;
    case Icon::Down:
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {8, 14}, {2, 4}, {14, 4});
      break;
    case Icon::ZUp:
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {8, 1}, {2, 8}, {14, 8});
      // The stem between head and bar is outlined in its own fill colour, so no halo line splits
      // the shape.
      Shape(c, kArrow, kArrow);
      c.Rectangle({x + 6, y + 8, x + 10, y + 11});
      Shape(c, kArrow, kHalo);
      c.Rectangle({x + 2, y + 11, x + 14, y + 16});
      break;
    case Icon::ZDown:
      Shape(c, kArrow, kHalo);
      c.Rectangle({x + 2, y + 0, x + 14, y + 5});
      Shape(c, kArrow, kArrow);
      c.Rectangle({x + 6, y + 5, x + 10, y + 8});
      Shape(c, kArrow, kHalo);
      Triangle(c, x, y, {8, 15}, {2, 8}, {14, 8});
      break;
    case Icon::XRRight:
    // The "Right" variants turn clockwise, the "Left" ones counter-clockwise.
    case Icon::XRLeft:
      RotationIcon(c, x, y, 'X', icon == Icon::XRRight);
      break;
    case Icon::YRRight:
    case Icon::YRLeft:
      RotationIcon(c, x, y, 'Y', icon == Icon::YRRight);
      break;
    case Icon::ZRRight:
    case Icon::ZRLeft:
      RotationIcon(c, x, y, 'Z', icon == Icon::ZRRight);
      break;
  }
  c.SetAntiAlias(false);
}

}  // namespace norvane
