/*
 * Draws the dials that the instrument views are built from: the compass rose with its course
 * needle, the speedometer, the map's own compass and the distance badge. Every needle point is
 * produced by ArrowPoints and turned by TurnAboutCentre; DrawArrow outlines it but fills it with
 * whatever brush the caller set just before, so each dial picks its brush and then calls it. The
 * ring colour follows the main track's state through RingColour. Texts go through a caller's
 * TextBuffer, cleared before each use, so drawing allocates nothing.
 */
#include "views/instruments.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace norvane {

namespace {

constexpr double kViewsPi = 3.14159265358979323846;
// Centred on both axes, one line, not clipped: each label is placed by the centre of its box.
constexpr unsigned kOneLine = kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip;

Point Rounded(PointF p) {
  return {int(std::lround(p.x)), int(std::lround(p.y))};
}

// The compass ring's pen by the main track's state: idle Info, recording Err, paused Gray,
// playing back OK.
Colour RingColour(const ViewPaint& p) {
  // Only states 1, 2 and 3 have their own colour; 0 and any other value take Info.
  switch (p.state.trackState) {
    case 1:
      return p.scheme.Err();
    case 2:
      return p.scheme.Gray();
    case 3:
      return p.scheme.OK();
    default:
      return p.scheme.Info();
  }
}

Rect Inset(const Rect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The two circles of a dial: the rectangle's ellipse and the one 5 pixels inside.
void DialCircles(const ViewPaint& p, const Rect& rect, bool hollow) {
  Canvas& c = p.canvas;
  c.SetPen(RingColour(p), 2);
  if (hollow)
    c.SetHollowBrush();
  else
    c.SetBrush(p.scheme.Bk());
  c.Ellipse(rect);
  c.SetHollowBrush();
  // The hollow brush keeps the inner circle from painting over the outer ellipse's fill.
  c.Ellipse(Inset(rect, 5));
}

}  // namespace

PointF TurnAboutCentre(PointF point, const Rect& rect, float radians) {
  // A zero turn returns the point exactly, without cos/sin rounding.
  if (radians == 0) return point;
  // The centre uses integer halving: left 0 and width 101 give cx 50.
  const float cx = float(rect.Width() / 2 + rect.left), cy = float(rect.Height() / 2 + rect.top);
  const float c = std::cos(radians), s = std::sin(radians);
  const float u = point.y - cy, v = point.x - cx;
  // Screen rotation with y downwards: the point r above the centre (v 0, u -r) turned by pi/2
  // lands at (cx + r, cy), so positive angles turn clockwise.
  return {cx + c * v - s * u, cy + c * u + s * v};
}

ArrowShape ArrowPoints(const Rect& rect, double angle, AngleKind kind, int tipOffset) {
  double radians = angle;
  // Degrees and DegreesCoarse convert with different factors, so the same angle gives slightly
  // different turns; Radians passes through unchanged.
  if (kind == AngleKind::Degrees) radians = angle * 0.017453292;
  if (kind == AngleKind::DegreesCoarse) radians = angle * 3.1415 / 180;
  const int l = rect.left, t = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
  const int c = tipOffset;
  // For an 80 x 80 rectangle at the origin with offset 0: centre (40,40), left foot (30,70), tip
  // (40,10), right foot (50,70); the tip offset lowers the tip and raises the feet by that many
  // pixels.
  ArrowShape shape{{{float(l + w / 2), float(t + h / 2)},
                    {float(l + 3 * w / 8), float(t + 7 * h / 8 - c)},
                    {float(l + w / 2), float(t + h / 8 + c)},
                    {float(l + 5 * w / 8), float(t + 7 * h / 8 - c)}}};
  for (PointF& point : shape.points) point = TurnAboutCentre(point, rect, float(radians));
  return shape;
}

void DrawArrow(Canvas& canvas, const Rect& rect, double angle, AngleKind kind, Colour idle, Colour active,
               int tipOffset, int trackState) {
  const ArrowShape shape = ArrowPoints(rect, angle, kind, tipOffset);
  // Only track state 0 takes the idle colour.
  canvas.SetPen(trackState == 0 ? idle : active, 2);
  canvas.PolygonF(shape.points);
}

void DrawCompass(const ViewPaint& p, TextBuffer& text, double course, const Rect& rect, bool transparent, int letters,
                 const CompassStyle& style) {
  // An empty or inverted rectangle draws nothing, not even the rings.
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  Canvas& c = p.canvas;
  DialCircles(p, rect, transparent || p.scheme.HasBackground());

  const float cx = float(rect.Width() / 2 + rect.left);
  // Eight 5-pixel ticks, one every 45 degrees, run inward from the outer edge and turn with the
  // sensor rotation.
  for (int k = 0; k < 8; ++k) {
    const float a = float(k * kViewsPi / 4) + style.rotation;
    const PointF from = TurnAboutCentre({cx, float(rect.top)}, rect, a);
    const PointF to = TurnAboutCentre({cx, float(rect.top + 5)}, rect, a);
    c.LineF(from.x, from.y, to.x, to.y);
  }

  // Letters are skipped only when the caller defers to the setting and the setting is off.
  if (letters != kLettersBySetting || style.lettersSetting) {
    c.SetFont(p.fonts.data);
    c.SetTextColour(p.FixColour());
    Size box{0, 0};
    // One box as large as the widest and the tallest letter, so every letter is centred in the
    // same box.
    for (const char* letter : {"W", "N", "E", "S", "W"}) {
      text.Clear().Add(letter);
      const Size s = c.TextExtent(text.Str());
      box = {std::max(box.width, s.width), std::max(box.height, s.height)};
    }
    // just inside the inner circle, so that the rings do not cross the letters
    const Rect ring = Inset(rect, 6 + box.height / 2);
    const char* names[] = {"N", "E", "S", "W"};
    for (int k = 0; k < 4; ++k) {
      const float a = float(k * kViewsPi / 2) + style.rotation;
      const PointF at = TurnAboutCentre({float(ring.Width() / 2 + ring.left), float(ring.top)}, ring, a);
      const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
      text.Clear().Add(names[k]);
      c.DrawText(
          text.Str(),
          {x - box.width / 2, y - box.height / 2, x + box.width - box.width / 2, y + box.height - box.height / 2},
          kOneLine);
    }
  }

  // The needle is filled only while a track plays back (state 3) and the style allows it.
  const bool solid = style.solid && p.state.trackState == 3;
  if (solid)
    c.SetBrush(p.FixColour());
  else if (transparent || p.scheme.HasBackground())
    c.SetHollowBrush();
  else
    c.SetBrush(p.scheme.Bk());
  DrawArrow(c, rect, course, AngleKind::Degrees, p.FixColour(), p.scheme.OK(), 0, p.state.trackState);
}

void MapCompassPainter::Draw(Canvas& canvas, const ColourScheme& scheme, const DisplayFonts& fonts, const Rect& square,
                             double angle, int mode, Colour first, Colour second, int trackState) {
  if (square.Width() <= 0 || square.Height() <= 0) return;
  canvas.SetPen(first, 2);
  canvas.SetHollowBrush();
  canvas.Ellipse(square);
  canvas.Ellipse(Inset(square, 5));
  canvas.SetFont(fonts.caption);
  canvas.SetTextColour(scheme.Info());
  const Size letter = canvas.TextExtent("W");
  const Rect ring = Inset(square, 6 + letter.height / 2);
  // Mode 2 gives radians as they are; every other mode gives degrees, converted here.
  const float turn = mode == 2 ? float(angle) : float(angle * kViewsPi / 180);
  const char* names[] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    // the rose turns with the map: north where the map's north is
    const PointF at =
        TurnAboutCentre({float(ring.Width() / 2 + ring.left), float(ring.top)}, ring, float(k * kViewsPi / 2));
    const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
    text_.Clear().Add(names[k]);
    // Each letter's box is two letter widths wide, centred on the ring point.
    canvas.DrawText(text_.Str(), {x - letter.width, y - letter.height / 2, x + letter.width, y + letter.height},
                    kOneLine);
  }
  canvas.SetHollowBrush();
  DrawArrow(canvas, square, turn, AngleKind::Radians, first, second, 0, trackState);
}

int SpeedometerTop(int sxv, double speed) {
  // A setting of zero or below starts at 1; with sxv 60 and speed 130 the top goes 60, 120, 240.
  // The loop stops at 2^40 and the result is capped at 2^30 so it fits an int.
  long long top = sxv > 0 ? sxv : 1;
  while (speed > double(top) && top < (1LL << 40)) top *= 2;
  return int(std::min<long long>(top, 1LL << 30));
}

double SpeedometerAngle(double speed, int top) {
  // -2.617994 radians is -150 degrees; a top of zero or below leaves the needle at this start.
  const double start = -2.617994;
  if (top <= 0) return start;
  // The scale spans 300 degrees: with top 240 and speed 120 the angle is 0, straight up.
  return start + 300.0 * kViewsPi / 180 * speed / top;
}

void DrawSpeedometer(const ViewPaint& p, TextBuffer& text, const Rect& rect, int sxv) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  Canvas& c = p.canvas;
  // Any unit index outside 0 .. 3 falls back to 0.
  const int smv = p.settings.units.smv >= 0 && p.settings.units.smv <= 3 ? p.settings.units.smv : 0;
  const double speed = SpeedInUnit(p.Fix(), smv);
  const int top = SpeedometerTop(sxv, speed);
  DialCircles(p, rect, p.scheme.HasBackground());

  // a small dial takes the smallest font, so that its values stay apart
  c.SetFont(rect.Width() < 160 ? p.fonts.satelliteLabel : p.fonts.caption);
  const Size label = c.TextExtent("123 Km/h");
  c.SetTextColour(p.scheme.Info());
  const float cx = float(rect.Width() / 2 + rect.left);
  const float cy = float(rect.Height() / 2 + rect.top);
  const float radius = float(std::min(rect.Width(), rect.Height())) / 2 - 5;
  for (int i = 0; i <= 10; ++i) {
    // Eleven ticks 30 degrees apart; sin and -cos make angle 0 point up on the screen.
    const double a = -2.617994 + 0.5235988 * i;
    const float sx = float(std::sin(a)), sy = -float(std::cos(a));
    c.SetPen(RingColour(p), 2);
    c.LineF(cx + sx * radius, cy + sy * radius, cx + sx * (radius - 8), cy + sy * (radius - 8));
    // Integer values: with top 240, tick 3 reads 72.
    const long long value = (long long)top * i / 10;
    if (value > top) continue;
    text.Clear().Unsigned(uint64_t(value));
    const Size s = c.TextExtent(text.Str());
    // the value sits inside the tick, its box pushed towards the centre by its own size
    const float lx = cx + sx * (radius - 10 - float(s.width) / 2),
                ly = cy + sy * (radius - 10 - float(label.height) / 2);
    const Point at = Rounded({lx, ly});
    c.DrawText(text.Str(),
               {at.x - s.width / 2, at.y - s.height / 2, at.x + s.width - s.width / 2, at.y + s.height - s.height / 2},
               kOneLine);
  }

  c.SetBrush(p.FixColour());
  // Both colours are FixColour, so the outline does not depend on the track; offset 1 shortens the
  // needle by a pixel at each end.
  DrawArrow(c, rect, SpeedometerAngle(speed, top), AngleKind::Radians, p.FixColour(), p.FixColour(), 1, 1);

  text.Clear().Add(SpeedUnitLabel(smv));
  // under the centre, below the needle's hub
  const int y = int(cy + radius * 0.4f);
  c.SetTextColour(p.FixColour());
  c.DrawText(text.Str(), {rect.left, y, rect.right, y + label.height}, kOneLine);
}

void DistanceBadgeText(TextBuffer& text, double d, const UnitSettings& units) {
  text.Clear();
  // Any long-unit index outside 0 .. 2 falls back to kilometres.
  const int dmvl = units.dmvl >= 0 && units.dmvl <= 2 ? units.dmvl : 0;
  // Metric when the long unit is kilometres, or when the short unit setting is 0 and the distance
  // is under 1: with miles and dmvs 0, d 0.42 gives "420m"; with dmvs set it gives inches instead.
  if (dmvl == 0 || (units.dmvs == 0 && d < 1)) {
    if (d < 1)
      text.Truncated(d * 1000).Add('m');
    else
      text.Fixed(d, 2).Add("Km");
  } else if (dmvl == 1) {
    if (d >= 1)
      text.Fixed(d, 2).Add("mi");
    else
      text.Truncated(d * kInchesPerStatuteMile).Add('i');
  } else {
    if (d >= 1)
      text.Fixed(d, 2).Add("Nmi");
    else
      text.Truncated(d * kFeetPerNauticalMile).Add('f');
  }
}

void DrawDistanceBadge(const ViewPaint& p, TextBuffer& text, const Rect& rect, double d, Colour colour) {
  // The text is built before the font is set, so the badge uses the caption font whatever was set
  // before.
  DistanceBadgeText(text, d, p.settings.units);
  p.canvas.SetFont(p.fonts.caption);
  p.canvas.SetTextColour(colour);
  p.canvas.DrawText(text.Str(), rect, kOneLine);
}

}  // namespace norvane
