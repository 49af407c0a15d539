/*
 * Collects the in-view satellites of a fix into a fixed list and paints them two ways: as signal
 * bars in the bottom fifth of the canvas, and as dots on a circular sky plot above the bars. The
 * plot is turned by a rotation that the painter keeps between paints. The one-argument
 * DrawSatellites fills the painter's own list and passes it to the two-argument overload. That
 * overload paints in layers: the status background, the liveness mark, the bars with their PRN
 * labels, the plot with its crosshair and labelled dots, and the status icons last. The geometry
 * helpers and the painter all find a centre the same way (integer halves), so the rings, axes and
 * dots line up. The painter's text buffer is reused for every label.
 */
#include "views/satellites_view.h"

#include <algorithm>
#include <cmath>

#include "core/geodesy.h"
#include "views/status_icons.h"

namespace norvane {

namespace {

// A point turned about the centre of a rectangle (centre halves truncated), clockwise on the
// screen for a positive angle; an angle of exactly 0 leaves the point as it is.
PointF TurnAboutCentre(float x, float y, const Rect& r, float angle) {
  // Exact comparison is deliberate: a rotation of 0 returns the point untouched, with no rounding
  // from cos and sin.
  if (angle == 0) return {x, y};
  const float b = 2 * kPi - angle, c = std::cos(b), s = std::sin(b);
  // The half-width is an integer division, so a square from 0 to 101 has its centre at 50, not
  // 50.5; SkyPoint and the crosshair use the same rule.
  const float cx = float((r.right - r.left) / 2 + r.left), cy = float((r.bottom - r.top) / 2 + r.top);
  const float u = y - cy, v = x - cx;
  // Since cos(2 pi - a) = cos a and sin(2 pi - a) = -sin a, a point r above the centre (u = -r, v
  // = 0) turned by pi/2 lands at (cx + r, cy). Up turns to the right, which is clockwise on a
  // screen whose y grows downward.
  return {cx + s * u + c * v, cy + c * u - s * v};
}

// The etched edge of a bar: a groove of shadow and highlight lines.
void EtchedEdge(Canvas& c, const Rect& r) {
  // Below 2 pixels the inner lines would cross the outer ones, so no edge is drawn.
  if (r.Width() < 2 || r.Height() < 2) return;
  constexpr Colour kShadow = Rgb(128, 128, 128), kHighlight = Rgb(255, 255, 255);
  // rr and b are the last column and row inside the rectangle. The outer top-left and inner
  // bottom-right lines are shadow; the inner top-left and outer bottom-right lines are highlight.
  // Together they make a sunken groove.
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  c.SetPen(kShadow, 1);
  c.Line(l, b, l, t);
  c.Line(l, t, rr, t);
  c.Line(rr - 1, t + 1, rr - 1, b - 1);
  c.Line(l + 1, b - 1, rr - 1, b - 1);
  c.SetPen(kHighlight, 1);
  c.Line(l + 1, b - 1, l + 1, t + 1);
  c.Line(l + 1, t + 1, rr - 1, t + 1);
  c.Line(rr, t, rr, b);
  c.Line(l, b, rr + 1, b);
}

}  // namespace

void CollectSkySatellites(const FixSnapshot& snapshot, SkyList& list) {
  // The list is reset first, so a snapshot without a satellite record leaves an empty list.
  list.count = 0;
  if (!snapshot.hasSatellites) return;
  const GPS_SATELLITES& table = snapshot.satellites;
  int walked = kSatelliteSlots;
  // Under the platform GPS interface only the first inViewCount entries are walked; a count of 40
  // is clamped to kSatelliteSlots, and a negative count to 0.
  if (snapshot.protocol == kProtocolPlatformGps) walked = std::clamp(int(table.inViewCount), 0, kSatelliteSlots);
  // The walk also stops when the list is full.
  for (int i = 0; i < walked && list.count < SkyList::kCapacity; ++i) {
    const GPS_SATELLITE& e = table.entries[i];
    if (!e.inView) continue;
    // The table position i is kept as the sky plot's label. The trailing 0 marks the entry as GPS
    // (no system letter).
    list.items[list.count++] = {e.prn, i, e.elevation, e.azimuth, e.snr, e.used != 0, 0};
  }
  // Satellites of other systems (a table that lists them) join here with their system letter.
}

int BarAreaTop(Size client) {
  const double B = client.height;
  // With a height of 300 this gives 300 - 60 = 240; the result is truncated toward zero.
  return int(B - 0.2 * B);
}

Rect BarRect(Size client, int n, int k, float snr) {
  // The bar width is an integer division: W 240 and n 7 give 34, so the bars end at 238 and 2
  // pixels stay empty. An n of 0 or less gives zero-width bars.
  const int b = n > 0 ? client.width / n : 0;
  const double B = client.height;
  // Clamping keeps a bar inside the bar area. SNR 50 with B 300 gives a top of 300 - 60 * 50 / 100
  // = 270.
  const double level = std::clamp(double(snr), 0.0, 100.0);
  return {b * k, int(B - 0.2 * B * level / 100), b * (k + 1), client.height};
}

Rect SkySquare(Size client) {
  // The side is the smaller of the width and the bar area's top, and is never negative; W 240 and
  // H 300 give a side of 240 at left 0.
  const int side = std::max(0, std::min(client.width, BarAreaTop(client)));
  const int left = (client.width - side) / 2;
  return {left, 0, left + side, side};
}

PointF SkyPoint(const Rect& square, float elevation, float azimuth, float skyRotation) {
  const float r = float(square.Width()) / 2;
  const float cx = float((square.right - square.left) / 2 + square.left);
  const float cy = float((square.bottom - square.top) / 2 + square.top);
  // Elevation 90 puts the point at the centre and elevation 0 on the rim. With no rotation,
  // azimuth 90 then turns the point to the right-hand rim.
  return TurnAboutCentre(cx, cy - r * elevation / 90, square, azimuth * kPi / 180 + skyRotation);
}

void SatellitesPainter::TurnSky(float radians) {
  // fmod keeps the sign of the dividend, so -0.5 becomes -0.5 and is shifted to 2 pi - 0.5.
  float a = std::fmod(skyRotation_ + radians, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  skyRotation_ = a;
}

void SatellitesPainter::DrawSatellites(const ViewPaint& p) {
  // Without a satellite record nothing is painted, not even the status icons, and the record
  // icon's rectangle is emptied.
  if (!p.snapshot.hasSatellites) {
    recordIcon_ = {};
    return;
  }
  CollectSkySatellites(p.snapshot, list_);
  DrawSatellites(p, list_);
}

void SatellitesPainter::DrawSatellites(const ViewPaint& p, const SkyList& list) {
  Canvas& c = p.canvas;
  const Size client = c.GetSize();
  const int W = client.width, B = client.height;
  // The background first; the track state icons come last, over the bars.
  DrawStatusIcons(p, {0, 0, W, B}, text_, recordIcon_, kStatusBackground);

  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.FixColour());
  // This shows "[\]" on one paint and "[/]" on the next, because the mark alternates.
  text_.Clear().Add('[').Add(mark_.Next()).Add(']');
  c.DrawText(text_.Str(), {0, 0, W, 20}, kTextLeft | kTextSingleLine);

  // Signal bars.
  const int n = list.count;
  const int barTop = BarAreaTop(client);
  c.SetPen(p.scheme.Gray(), 1);
  c.Line(0, barTop, W, barTop);
  // The label height is measured in the caption font, which is still selected at this point.
  const int lineHeight = c.TextExtent("00").height;
  for (int k = 0; k < n; ++k) {
    const SkySatellite& s = list.items[k];
    const Rect bar = BarRect(client, n, k, s.snr);
    c.FillRect(bar, s.used ? p.scheme.OK() : p.scheme.LtGray());
    EtchedEdge(c, bar);
    text_.Clear();
    if (s.system) text_.Add(s.system);
    // A negative PRN shows as "00"; PRN 5 shows as "05".
    text_.Padded(uint32_t(std::max(0, int(s.prn))), 2);
    // The text colour contrasts with the bar: Err text on an OK bar for a used satellite, OK text
    // on a LtGray bar otherwise.
    c.SetTextColour(s.used ? p.scheme.Err() : p.scheme.OK());
    c.DrawText(text_.Str(), {bar.left, B - lineHeight, bar.right, B}, kTextCenter | kTextSingleLine | kTextNoClip);
  }

  // Sky plot.
  const Rect square = SkySquare(client);
  // The rotation is read once, so the axes and all the dots are drawn at the same angle.
  const float rotation = skyRotation_;
  c.SetAntiAlias(true);
  c.SetHollowBrush();
  c.SetPen(p.scheme.OK(), 1);
  c.Ellipse(square);
  // The inner ring lies 50 pixels inside each side and is drawn only when it has a positive size.
  if (square.Width() > 100) c.Ellipse({square.left + 50, square.top + 50, square.right - 50, square.bottom - 50});
  const float cx = float((square.right - square.left) / 2 + square.left);
  const float cy = float((square.bottom - square.top) / 2 + square.top);
  // The crosshair ends turn with the plot, so the diameters stay aligned with the dots.
  const PointF ends[4] = {TurnAboutCentre(float(square.left), cy, square, rotation),
                          TurnAboutCentre(float(square.right), cy, square, rotation),
                          TurnAboutCentre(cx, float(square.top), square, rotation),
                          TurnAboutCentre(cx, float(square.bottom), square, rotation)};
  // through the pixel centres, so that a level diameter is one sharp pixel wide
  c.LineF(ends[0].x + 0.5f, ends[0].y + 0.5f, ends[1].x + 0.5f, ends[1].y + 0.5f);
  c.LineF(ends[2].x + 0.5f, ends[2].y + 0.5f, ends[3].x + 0.5f, ends[3].y + 0.5f);

  c.SetFont(p.fonts.satelliteLabel);
  for (int k = 0; k < n; ++k) {
    const SkySatellite& s = list.items[k];
    text_.Clear();
    if (s.system) text_.Add(s.system);
    // The plot labels a dot with its table position, while the bar shows the PRN.
    text_.Unsigned(unsigned(s.tableIndex));
    const int labelHeight = c.TextExtent(text_.Str()).height;
    // A label height of 13 gives a radius of 7, so the dot's box is 15 pixels wide once the +1
    // closes the right and bottom edges.
    const float radius = float(labelHeight / 2 + 1);
    const PointF at = SkyPoint(square, s.elevation, s.azimuth, rotation);
    const Colour dot = s.used ? p.scheme.Err() : p.scheme.Gray();
    c.SetPen(dot, 1);
    c.SetBrush(dot);
    c.Ellipse({int(std::lround(at.x - radius)), int(std::lround(at.y - radius)), int(std::lround(at.x + radius)) + 1,
               int(std::lround(at.y + radius)) + 1});
    c.SetTextColour(s.used ? p.scheme.OK() : p.scheme.Info());
    const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
    // The 40-pixel box, two label heights tall and centred on the dot, puts the label on the dot
    // itself.
    c.DrawText(text_.Str(), {x - 20, y - labelHeight, x + 20, y + labelHeight},
               kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
  }
  // Anti-aliasing is switched off again before the icons are drawn over the plot.
  c.SetAntiAlias(false);
  DrawStatusIcons(p, {0, 0, W, B}, text_, recordIcon_, kStatusIcons);
}

}  // namespace norvane
