/*
 * Paints the instruments under the GPS view's speed panel through DrawInstruments, and the
 * full-canvas compass, accelerometer, flight, drive and path views. Every text goes through the
 * shared buffer `text_`, and speed panels are delegated to a GpsViewPainter. State kept between
 * paints: the compass rotation set by TurnCompass, the last course and altitude from which
 * TakeAttitude derives the flight view's bank and horizon, the compass and record icon areas, and
 * `playbackText_`, which holds the text the path overlay drew.
 */
#include "views/instrument_views.h"

#include <algorithm>
#include <cmath>

#include "core/bearing.h"
#include "core/geodesy.h"
#include "core/units.h"
#include "views/status_icons.h"

namespace norvane {

namespace {

constexpr double kViewsPi = 3.14159265358979323846;
constexpr unsigned kOneLine = kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip;
constexpr unsigned kLeftLine = kTextLeft | kTextSingleLine | kTextNoClip;
// A bar's half fills completely at 5 m/s²; 2.5 m/s² fills half of it, and larger values are
// clamped.
constexpr float kFullAcceleration = 5;  // m/s^2 at the end of an acceleration bar

// The same fallback as DrawSpeedPanel, so a number and its unit label use the same code.
int SpeedUnitOf(const ViewPaint& p) {
  return p.settings.units.smv >= 0 && p.settings.units.smv <= 3 ? p.settings.units.smv : 0;
}

// The same unit choice as the GPS view's Z box: dmvs 1 inches, 2 feet, otherwise metres.
double AltitudeInShortUnit(const ViewPaint& p) {
  switch (p.settings.units.dmvs) {
    case 1:
      return p.Fix().z * kInchesPerMetre;
    case 2:
      return p.Fix().z * kFeetPerMetre;
    default:
      return p.Fix().z;
  }
}

const char* AltitudeWord(int dmvs) {
  return dmvs == 1 ? "Inches" : dmvs == 2 ? "Feet" : "Meters";
}

// The largest square in a rectangle, centred.
Rect SquareIn(const Rect& r) {
  const int side = std::max(0, std::min(r.Width(), r.Height()));
  const int left = r.left + (r.Width() - side) / 2, top = r.top + (r.Height() - side) / 2;
  return {left, top, left + side, top + side};
}

// Moves every side inward by `by`; a negative value grows the rectangle.
Rect Inset(const Rect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Brings any angle into -180 to 180: 350 gives -10 and -370 gives -10.
double WrapDegrees180(double d) {
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace

// The central box is two thirds of each side, centred. The horizon moves from mid-height by the
// altitude change clamped to ±50, with 50 moving it half the box height; for H 300 (box 200) and
// change 25, horizonY is 150 + 50 = 200.
FlightLayout FlightLayoutOf(Size client, double altitudeChange) {
  FlightLayout layout;
  const int W = client.width, H = client.height;
  const int boxWidth = 2 * W / 3, boxHeight = 2 * H / 3;
  layout.centralBox = {(W - boxWidth) / 2, (H - boxHeight) / 2, (W - boxWidth) / 2 + boxWidth,
                       (H - boxHeight) / 2 + boxHeight};
  const double change = std::clamp(altitudeChange, -50.0, 50.0);
  layout.horizonY = H / 2 + int(boxHeight / 2 * change / 50);
  return layout;
}

// fmod keeps the sign of its first argument, so negative results get one full turn added to stay
// in [0, 2π): 0.5 turned by -1 gives about 5.78.
void InstrumentViews::TurnCompass(float radians) {
  const float turn = float(2 * kViewsPi);
  compassRotation_ = std::fmod(compassRotation_ + radians, turn);
  if (compassRotation_ < 0) compassRotation_ += turn;
}

CompassStyle InstrumentViews::Style(const ViewPaint& p) const {
  return {compassRotation_, p.settings.compassLetters, p.settings.solidCompass};
}

// The square is kept as the compass's area only after drawing into it.
void InstrumentViews::Compass(const ViewPaint& p, const Rect& square, int letters) {
  DrawCompass(p, text_, p.Fix().course, square, false, letters, Style(p));
  compassArea_ = square;
}

// Fills the area DrawGpsView passes in. Each optional strip (unit line, acceleration bar,
// navigation panels) is taken from the dial before the dial's square is computed.
void InstrumentViews::DrawInstruments(const ViewPaint& p, const InstrumentArea& area) {
  const GpsViewSettings& s = p.settings;
  Rect dial = area.dial;
  // Keeps the dial clear of the unit text that DrawSpeedPanel puts under the number in this state.
  if (p.state.trackState == 3 && !area.speedometer) {  // the speed unit went under the number
    p.canvas.SetFont(p.fonts.caption);
    dial.top += p.canvas.TextExtent("Km/H").height;
  }
  // A 6 px bar for the along-track acceleration, with 10 px taken from the dial's top.
  if (s.drawAcceleration && !area.speedometer) {
    AccelerationBars(p, {dial.left + 4, dial.top + 2, dial.right - 4, dial.top + 8}, false);
    dial.top += 10;
  }
  // While navigating, two caption lines plus 4 px at the bottom of the whole area hold the panels,
  // and the dial ends above them.
  const bool navigating = p.state.trackState == 3 && p.state.navigation.active;
  Rect panels;
  if (navigating) {
    p.canvas.SetFont(p.fonts.caption);
    const int line = p.canvas.TextExtent("0.0").height;
    panels = {area.area.left, area.area.bottom - 2 * line - 4, area.area.right, area.area.bottom};
    dial.bottom = panels.top;
  }
  // compassZ insets the square and compassX and compassY shift it; nothing keeps the result inside
  // the dial.
  Rect square = Inset(SquareIn(dial), s.compassZ);
  square = {square.left + s.compassX, square.top + s.compassY, square.right + s.compassX, square.bottom + s.compassY};
  if (area.speedometer) {
    DrawSpeedometer(p, text_, square, s.speedometerMax);
    // On the speedometer view no compass area is remembered.
    compassArea_ = {};
  } else {
    Compass(p, square, kLettersBySetting);
  }
  if (navigating) {
    // A third of the dial's shorter side, at least 40 px, in the dial's bottom-right corner with a
    // 2 px margin.
    const int side = std::max(40, std::min(dial.Width(), dial.Height()) / 3);
    NavigationCircle(p, {dial.right - side - 2, dial.bottom - side - 2, dial.right - 2, dial.bottom - 2});
    NavigationPanels(p, panels);
  }
}

void InstrumentViews::NavigationCircle(const ViewPaint& p, const Rect& square) {
  Canvas& c = p.canvas;
  const NavigationStatus& n = p.state.navigation;
  c.SetPen(p.scheme.OK(), 2);
  if (p.scheme.HasBackground())
    c.SetHollowBrush();
  else
    c.SetBrush(p.scheme.Bk());
  c.Ellipse(square);
  // The bearing to the target relative to the course; DrawArrow is told it is in radians.
  const float bearing =
      RelativeBearing(CoursePoint{p.Fix().x, p.Fix().y, p.Fix().course}, CoursePoint{n.targetX, n.targetY, 0});
  c.SetBrush(p.scheme.OK());
  DrawArrow(c, square, bearing, AngleKind::Radians, p.scheme.OK(), p.scheme.OK(), 0, p.state.trackState);
  // The distance badge fills the bottom quarter of the circle.
  const int h = square.Height() / 4;
  DrawDistanceBadge(p, text_, {square.left, square.bottom - h - 2, square.right, square.bottom - 2}, n.targetDistance,
                    p.scheme.Err());
}

// The adaptive distance with the time to cover it: "%um\r\n%s", "%.2fKm\r\n%s" ... and the
// time "%02u:%02u:%02u" at the fix's speed (empty when standing).
void InstrumentViews::AddNavigationFigures(const ViewPaint& p, double d) {
  TextBuffer& t = text_;
  // A dmvl outside 0 to 2 counts as 0.
  const int dmvl = p.settings.units.dmvl >= 0 && p.settings.units.dmvl <= 2 ? p.settings.units.dmvl : 0;
  // Short distances switch to the small unit, truncated: 0.75 in km reads "750m", 3.456 reads
  // "3.46Km".
  if (dmvl == 0)
    d < 1 ? t.Truncated(d * 1000).Add('m') : t.Fixed(d, 2).Add("Km");
  else if (dmvl == 1)
    d < 0.5 ? t.Truncated(d * kInchesPerStatuteMile).Add('i') : t.Fixed(d, 2).Add("mi");
  else
    d < 0.5 ? t.Truncated(d * kFeetPerNauticalMile).Add('f') : t.Fixed(d, 2).Add("Nmi");
  t.Add("\r\n");
  // The distance converted to km for SecondsToCover; a negative result leaves the time line out.
  const double km = d / KmInUnit(1, dmvl, dmvl);
  const int seconds = SecondsToCover(km, p.Fix().speedMs);
  if (seconds >= 0) {
    const unsigned s = unsigned(seconds);
    // Hours are not wrapped at 24: 3725 seconds reads "01:02:05".
    t.Padded(s / 3600, 2).Add(':').Padded(s / 60 % 60, 2).Add(':').Padded(s % 60, 2);
  }
}

void InstrumentViews::NavigationPanels(const ViewPaint& p, const Rect& strip) {
  Canvas& c = p.canvas;
  const NavigationStatus& n = p.state.navigation;
  if (!p.scheme.HasBackground()) c.FillRect(strip, p.scheme.Bk());
  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.FixColour());
  // Distance to the target goes left-aligned in the left half, distance to the end right-aligned
  // in the right half.
  const int half = strip.left + strip.Width() / 2;
  text_.Clear();
  AddNavigationFigures(p, n.targetDistance);
  c.DrawText(text_.Str(), {strip.left + 2, strip.top, half, strip.bottom}, kTextLeft | kTextNoClip);
  text_.Clear();
  AddNavigationFigures(p, n.endDistance);
  c.DrawText(text_.Str(), {half, strip.top, strip.right - 2, strip.bottom}, kTextRight | kTextNoClip);
}

// Without `values`, one row shows only the along-track figure; with them, two rows show along and
// across, each with its number in a 50 px column before the bar.
void InstrumentViews::AccelerationBars(const ViewPaint& p, const Rect& area, bool values) {
  Canvas& c = p.canvas;
  const float figures[2] = {p.state.acceleration.along, p.state.acceleration.across};
  const int rows = values ? 2 : 1;
  const int rowHeight = area.Height() / rows;
  c.SetFont(p.fonts.caption);
  for (int i = 0; i < rows; ++i) {
    const Rect row{area.left, area.top + i * rowHeight, area.right, area.top + (i + 1) * rowHeight};
    Rect bar = row;
    if (values) {
      text_.Clear().Fixed(figures[i], 2);
      c.SetTextColour(p.FixColour());
      c.DrawText(text_.Str(), {row.left, row.top, row.left + 50, row.bottom}, kOneLine);
      bar.left += 52;
      bar.top += 4, bar.bottom -= 4;
    }
    c.SetPen(p.scheme.Gray(), 1);
    c.SetHollowBrush();
    c.Rectangle(bar);
    const int mid = bar.left + bar.Width() / 2;
    const float share = std::clamp(figures[i] / kFullAcceleration, -1.0f, 1.0f);
    // The fill starts at the bar's centre: positive values go right in OK, negative values go left
    // in Err. A 200 px bar with 2.5 m/s² gives share 0.5 and an end 49 px right of the middle.
    const int end = mid + int(share * float(bar.Width() / 2 - 1));
    const Colour fill = share >= 0 ? p.scheme.OK() : p.scheme.Err();
    // Nothing is filled when the value rounds to zero length; the centre line is drawn either way.
    if (end != mid) c.FillRect({std::min(mid, end), bar.top + 1, std::max(mid, end), bar.bottom - 1}, fill);
    c.SetPen(p.scheme.Info(), 1);
    c.Line(mid, bar.top, mid, bar.bottom);
  }
}

void InstrumentViews::DrawCompassView(const ViewPaint& p) {
  const Size size = p.canvas.GetSize();
  const int W = size.width, H = size.height;
  DrawStatusIcons(p, {0, 0, W, H}, text_, recordIcon_);
  // The bars sit above a 36 px bottom margin, at least 30 px high; the compass takes the largest
  // square above them.
  const int barsHeight = std::max(30, H / 8);
  const Rect bars{4, H - barsHeight - 36, W - 4, H - 36};
  Compass(p, Inset(SquareIn({0, 0, W, bars.top - 4}), 8), 0);
  AccelerationBars(p, bars, true);
}

void InstrumentViews::DrawAccelerometerView(const ViewPaint& p, GpsViewPainter& gps) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  const int W = size.width, H = size.height;
  DrawStatusIcons(p, {0, 0, W, H}, text_, recordIcon_);
  c.SetFont(p.fonts.big);
  const int h = c.TextExtent("abc012").height;
  gps.DrawSpeedPanel(p, {5, 2, W, 2 + h});
  // The same layout as the compass view with a speed panel on top and a speedometer dial, and bars
  // at least 40 px high.
  const int barsHeight = std::max(40, H / 6);
  const Rect bars{4, H - barsHeight - 36, W - 4, H - 36};
  DrawSpeedometer(p, text_, Inset(SquareIn({0, h + 4, W, bars.top - 4}), 6), p.settings.speedometerMax);
  AccelerationBars(p, bars, true);
}

// The first call only records the values. After that, a course or altitude difference of exactly
// zero keeps the previous change, so repainting the same fix does not reset bank or horizon.
// Course change is wrapped, so 350 to 10 counts as +20, not -340.
void InstrumentViews::TakeAttitude(const GPS_CURRENT& fix) {
  if (haveLast_) {
    const double dc = WrapDegrees180(fix.course - lastCourse_);
    if (dc != 0) courseChange_ = dc;
    const double dz = fix.z - lastAltitude_;
    if (dz != 0) altitudeChange_ = std::clamp(dz, -50.0, 50.0);
  }
  haveLast_ = true;
  lastCourse_ = fix.course;
  lastAltitude_ = fix.z;
}

// The meridians and parallels of the whole world (12 divisions each) on the ground plane around
// the position, seen from a camera above it looking along the course; the picture is turned
// about the area's centre by -bank. The tilt follows the horizon's line.
void InstrumentViews::GroundGrid(const ViewPaint& p, const Rect& area, int horizonY, float bank) {
  // Perspective drawing of the latitude/longitude grid in degrees around the current position.
  Canvas& c = p.canvas;
  c.SetPen(p.scheme.LtGray(), 1);
  const double x0 = p.Fix().x, y0 = p.Fix().y;
  const double heading = p.Fix().course * kViewsPi / 180;
  const double ch = std::cos(heading), sh = std::sin(heading);
  // cos(latitude) has a floor of 0.05, so east distances never collapse to zero near the poles.
  const double cosLat = std::max(0.05, std::cos(y0 * kViewsPi / 180));
  const float cx = float(area.left + area.Width() / 2);
  const float focal = float(area.Width()) / 2;
  const double height = 6.0;  // the camera's height over the plane, in degrees of latitude
  // A ground point as a screen point; false behind the camera.
  auto project = [&](double lon, double lat, PointF& out) {
    double east = lon - x0;
    while (east > 180) east -= 360;
    while (east < -180) east += 360;
    east *= cosLat;
    const double north = lat - y0;
    // The offset is turned by the course so that `ahead` points along it: course 0 makes north
    // ahead and east to the right.
    const double ahead = east * sh + north * ch, right = east * ch - north * sh;
    // Points closer than 0.05 ahead are dropped, and line segments touching them are skipped.
    if (ahead < 0.05) return false;
    // Screen y comes closer to the horizon as `ahead` grows: with focal 120 and `ahead` 6 a point
    // lies 120 px below the horizon.
    const PointF flat{cx + float(focal * right / ahead), float(horizonY) + float(focal * height / ahead)};
    out = TurnAboutCentre(flat, area, -bank);
    return true;
  };
  // Each grid line is sampled at 49 points; 13 meridians every 30° and 13 parallels every 15°,
  // ends included.
  constexpr int kSteps = 48;
  auto line = [&](auto point) {
    PointF from{}, to{};
    bool fromOk = false;
    for (int i = 0; i <= kSteps; ++i) {
      double lon = 0, lat = 0;
      point(double(i) / kSteps, lon, lat);
      const bool ok = project(lon, lat, to);
      if (ok && fromOk) c.LineF(from.x, from.y, to.x, to.y);
      from = to, fromOk = ok;
    }
  };
  for (int m = 0; m <= 12; ++m) {
    const double lon = -180 + 30.0 * m;
    line([&](double t, double& x, double& y) { x = lon, y = -90 + 180 * t; });
  }
  for (int q = 0; q <= 12; ++q) {
    const double lat = -90 + 15.0 * q;
    line([&](double t, double& x, double& y) { x = -180 + 360 * t, y = lat; });
  }
  // the horizon itself
  const PointF a = TurnAboutCentre({float(area.left), float(horizonY)}, area, -bank);
  const PointF b = TurnAboutCentre({float(area.right), float(horizonY)}, area, -bank);
  c.SetPen(p.scheme.Gray(), 1);
  c.LineF(a.x, a.y, b.x, b.y);
}

// Ground first, so the instruments are drawn over the grid.
void InstrumentViews::DrawFlightView(const ViewPaint& p, std::string_view nearestName) {
  DrawFlightGround(p);
  DrawFlightInstruments(p, nearestName);
}

void InstrumentViews::DrawFlightGround(const ViewPaint& p) {
  const Size size = p.canvas.GetSize();
  TakeAttitude(p.Fix());
  const FlightLayout layout = FlightLayoutOf(size, altitudeChange_);
  // The last course change becomes the bank: a 10° turn tilts the picture by about 0.175 radians.
  const float bank = float(courseChange_ * kViewsPi / 180);
  GroundGrid(p, {0, 0, size.width, size.height}, layout.horizonY, bank);
}

void InstrumentViews::DrawFlightInstruments(const ViewPaint& p, std::string_view nearestName) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  const int W = size.width, H = size.height;

  // the aircraft in the middle of the central box
  const int mx = W / 2, my = H / 2;
  c.SetPen(p.FixColour(), 2);
  c.Line(mx - 30, my, mx - 8, my);
  c.Line(mx + 8, my, mx + 30, my);
  c.Line(mx - 8, my, mx, my + 6);
  c.Line(mx, my + 6, mx + 8, my);

  c.SetFont(p.fonts.caption);
  const int line = c.TextExtent("0.0").height;
  const int smv = SpeedUnitOf(p);
  const double speed = SpeedInUnit(p.Fix(), smv);
  const double altitude = AltitudeInShortUnit(p);

  // speed tape at the left edge, altitude tape at the right edge
  c.SetPen(p.scheme.Info(), 1);
  // Ticks are 10 px long at multiples of 10 and 5 px otherwise.
  ForEachTapeTick(H, int(speed), [&](int y, int v) { c.Line(0, y, v % 10 == 0 ? 10 : 5, y); });
  const int altitudeStart = int(altitude);
  auto altitudeTick = [&](int y, int v) { c.Line(W - 1, y, W - 1 - (v % 10 == 0 ? 10 : 5), y); };
  if (altitudeStart >= 0) {
    ForEachTapeTick(H, altitudeStart, altitudeTick);
  } else {  // below sea level the tape still runs upwards from the centre
    // Ticks go upward every 4 px from mid-height until H/6, with the value rising by one per tick.
    for (int v = altitudeStart, y = H / 2; y > H / 6; ++v, y -= 4) altitudeTick(y, v);
  }
  c.SetTextColour(p.FixColour());
  text_.Clear().Truncated(speed);
  c.DrawText(text_.Str(), {2, H / 2 - line - 1, W / 2, H / 2 - 1}, kLeftLine);
  text_.Clear().Add(SpeedUnitLabel(smv));
  c.DrawText(text_.Str(), {2, H / 6, W / 2, H / 6 + line}, kLeftLine);
  text_.Clear().Truncated(altitude);
  c.DrawText(text_.Str(), {W / 2, H / 2 - line - 1, W - 2, H / 2 - 1}, kTextRight | kTextSingleLine | kTextNoClip);
  text_.Clear().Add(AltitudeWord(p.settings.units.dmvs));
  c.DrawText(text_.Str(), {W / 2, H / 6, W - 2, H / 6 + line}, kTextRight | kTextSingleLine | kTextNoClip);

  // heading tape along the top edge
  c.SetPen(p.scheme.Info(), 1);
  ForEachHeadingTick(W, p.Fix().course, [&](int x, int, int length) { c.Line(x, 0, x, length); });
  c.SetPen(p.FixColour(), 2);
  c.Line(W / 2, 0, W / 2, 22);
  // Course brought into 0 to 360: -30 reads 330.
  text_.Clear().Truncated(std::fmod(std::fmod(p.Fix().course, 360) + 360, 360)).Add("°");
  c.DrawText(text_.Str(), {0, 22, W, 22 + line}, kTextCenter | kTextSingleLine | kTextNoClip);

  // the speed and the altitude with their units
  text_.Clear().Fixed(speed, 2).Add(' ').Add(SpeedUnitLabel(smv));
  c.DrawText(text_.Str(), {2, H - 2 * line - 2, W / 2, H - line - 2}, kLeftLine);
  text_.Clear().Fixed(altitude, 2).Add(' ').Add(AltitudeWord(p.settings.units.dmvs));
  c.DrawText(text_.Str(), {W / 2, H - 2 * line - 2, W - 2, H - line - 2}, kTextRight | kTextSingleLine | kTextNoClip);

  const NavigationStatus& n = p.state.navigation;
  if (p.state.trackState == 3 && n.active) {
    // A 90 px circle at the lower left, above the two bottom text lines.
    const Rect dial{2, H - 2 - 90 - 2 * line - 2, 92, H - 2 - 2 * line - 2};
    NavigationCircle(p, dial);
    const double relative = WrapDegrees180(
        RelativeBearing(CoursePoint{p.Fix().x, p.Fix().y, p.Fix().course}, CoursePoint{n.targetX, n.targetY, 0}) * 180 /
        kViewsPi);
    // The target's bearing is marked on the heading tape at 4 px per degree from the centre: 15°
    // to the right lands at W/2+60.
    const int x = W / 2 + int(relative * 4);
    c.SetPen(p.scheme.Err(), 3);
    c.Line(x, 0, x, 14);
  }
  // DistanceBadgeText writes the nearest distance into `text_` for the right half; the name then
  // goes at the left.
  if (!nearestName.empty()) {
    // "name distance" on the bottom line
    DistanceBadgeText(text_, p.Fix().nearestDistance, p.settings.units);
    c.SetTextColour(p.scheme.Info());
    c.DrawText(text_.Str(), {W / 2, H - line - 1, W - 2, H - 1}, kTextRight | kTextSingleLine | kTextNoClip);
    text_.Clear().Add(nearestName);
    c.DrawText(text_.Str(), {2, H - line - 1, W / 2, H - 1}, kLeftLine);
  }
}

void InstrumentViews::Logo(const ViewPaint& p, const Rect& area) {
  Canvas& c = p.canvas;
  // a small aeroplane seen from above
  const int cx = area.left + area.Width() / 2, top = area.top + 2;
  c.SetPen(p.scheme.OK(), 2);
  c.Line(cx, top, cx, top + 24);
  c.Line(cx - 14, top + 10, cx + 14, top + 10);
  c.Line(cx - 6, top + 22, cx + 6, top + 22);
  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.scheme.Info());
  const int line = c.TextExtent("Norvane").height;
  c.DrawText("Norvane", {area.left, top + 26, area.right, top + 26 + line}, kOneLine);
  c.DrawText("GPS", {area.left, top + 26 + line, area.right, top + 26 + 2 * line}, kOneLine);
}

void InstrumentViews::DrawDriveView(const ViewPaint& p, GpsViewPainter& gps) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  const int W = size.width, H = size.height;
  TakeAttitude(p.Fix());
  c.SetFont(p.fonts.big);
  const int h = c.TextExtent("abc012").height;
  // The panel stops 70 px short of the right edge, where the logo goes.
  gps.DrawSpeedPanel(p, {5, 2, W - 70, 2 + h});
  Logo(p, {W - 70, 0, W, 60});
  const int top = std::max(2 + h, 60) + 4;
  // Compass and speedometer are squares of this side, side by side, leaving at least 60 px below
  // for the ground grid; the side is never negative.
  const int side = std::max(0, std::min(W / 2, H - top - 60));
  Compass(p, Inset({0, top, side, top + side}, 4), 0);
  DrawSpeedometer(p, text_, Inset({W - side, top, W, top + side}, 4), p.settings.speedometerMax);
  // the road ahead under the dials
  GroundGrid(p, {0, top + side, W, H}, top + side + 4, 0);
  // Status icons last, over everything else.
  DrawStatusIcons(p, {0, 0, W, H}, text_, recordIcon_, kStatusIcons);
}

// Four lines: X and Y in decimal degrees when xmv is 1 and in DMS otherwise, Z in metres, and the
// cell id. Returns the map's area between this panel and the bottom strip measured by
// PathBottomHeight.
Rect InstrumentViews::DrawPathPanel(const ViewPaint& p) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  c.SetFont(p.fonts.data);
  const int line = c.TextExtent("abc012").height;
  const Rect panel{2, 0, size.width - 1, 4 * line + 2};
  if (!p.scheme.HasBackground()) c.FillRect(panel, p.scheme.Bk());
  const GPS_CURRENT& fix = p.Fix();
  text_.Clear().Add("X: ");
  if (p.settings.units.xmv == 1)
    text_.Fixed(fix.x, 7);
  else
    AddDms(text_, fix.x, 0);
  text_.Add("\r\nY: ");
  if (p.settings.units.xmv == 1)
    text_.Fixed(fix.y, 7);
  else
    AddDms(text_, fix.y, 1);
  text_.Add("\r\nZ: ").Fixed(fix.z, 2).Add("\r\nC: ").Unsigned(fix.cellId);
  c.SetTextColour(p.FixColour());
  c.DrawText(text_.Str(), panel, kTextLeft);
  return {0, panel.bottom, size.width, size.height - PathBottomHeight(p)};
}

// The height of one big-font line, plus two caption lines and 2 px while navigating; DrawPathPanel
// and DrawPathOverlay both use it, so the map and the strip meet exactly.
int InstrumentViews::PathBottomHeight(const ViewPaint& p) {
  Canvas& c = p.canvas;
  c.SetFont(p.fonts.big);
  int height = c.TextExtent("0.0").height;
  if (p.state.trackState == 3 && p.state.navigation.active) {
    c.SetFont(p.fonts.caption);
    height += 2 * c.TextExtent("0.0").height + 2;
  }
  return height;
}

void InstrumentViews::DrawPathOverlay(const ViewPaint& p, GpsViewPainter& gps) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  const int W = size.width, H = size.height;
  const Rect bottom{0, H - PathBottomHeight(p), W, H};
  if (!p.scheme.HasBackground()) c.FillRect(bottom, p.scheme.Bk());
  c.SetFont(p.fonts.big);
  const int speedHeight = c.TextExtent("0.0").height;
  const Rect strip{0, H - speedHeight, W, H};
  const int unitRight = gps.DrawSpeedPanel(p, {2, strip.top, W, strip.bottom}).unitRight;
  const NavigationStatus& n = p.state.navigation;
  // Cleared on every paint: it stays empty unless trackState is 3, then holds "point/count" and,
  // while navigating, the two distance texts, separated by CRLF.
  playbackText_.clear();
  if (p.state.trackState != 3) return;
  // the playback position beside the speed, centred in what is left of the strip
  c.SetFont(p.fonts.caption);
  c.SetTextColour(p.FixColour());
  text_.Clear().Unsigned(n.targetNumber).Add('/').Unsigned(n.pointCount);
  c.DrawText(text_.Str(), {unitRight, strip.top, W, strip.bottom}, kOneLine);
  playbackText_.append(text_.Str());
  if (!n.active) return;
  // the navigation panels above the strip: to the target on the left, to the end on the right
  const Rect panels{bottom.left, bottom.top, bottom.right, strip.top};
  text_.Clear();
  AddNavigationFigures(p, n.targetDistance);
  c.DrawText(text_.Str(), {panels.left + 2, panels.top, W / 2, panels.bottom}, kTextLeft | kTextNoClip);
  playbackText_.append("\r\n").append(text_.Str());
  text_.Clear();
  AddNavigationFigures(p, n.endDistance);
  c.DrawText(text_.Str(), {W / 2, panels.top, W - 2, panels.bottom}, kTextRight | kTextNoClip);
  playbackText_.append("\r\n").append(text_.Str());
}

}  // namespace norvane
