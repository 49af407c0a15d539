/*
 * Paints the GPS data view. It draws three coordinate rows (X, Y, Z) on the left and the
 * satellite, course and time boxes on the right, then a separator, the speed panel and an
 * instrument area that is handed to a GpsViewInstruments. Every piece of text is built in the
 * single reused buffer `text_`, and DrawLine paints whatever it holds, so each box fills `text_`
 * just before calling DrawLine. `areas_` keeps the tap areas of the last paint (coordinates, speed
 * number and unit, record icon). The mask picks the parts, and kGpsViewAll (-1) has every bit set.
 */
#include "views/gps_view.h"

#include <algorithm>

#include "core/coordinate_text.h"
#include "core/geodesy.h"
#include "core/utm.h"
#include "views/status_icons.h"

namespace norvane {

namespace {

constexpr unsigned kLineFlags = kTextLeft | kTextSingleLine;
// Only its height is used: one line of the current font, which sets the row height E and the speed
// panel's height.
constexpr const char* kMeasure = "abc012";

// A rectangle with no width or height counts as empty, so the first row added becomes the union
// itself instead of being stretched to include (0, 0).
Rect Union(const Rect& a, const Rect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// FormatDMS gets no output string and returns the parts, so the text is added piece by piece;
// thousandths are padded to three digits, so 7 seconds and 5 thousandths read "7.005''".
void AddDms(TextBuffer& text, double value, int axis) {
  unsigned degrees = 0, minutes = 0, seconds = 0, thousandths = 0;
  char letter = ' ';
  FormatDMS(value, nullptr, axis, &degrees, &minutes, &seconds, &thousandths, &letter);
  text.Unsigned(degrees).Add(' ').Unsigned(minutes).Add("' ").Unsigned(seconds).Add('.');
  text.Padded(thousandths, 3).Add("''").Add(letter);
}

namespace {

// The coordinate line of xmv (codes outside 0 to 2 read as 0).
void AddCoordinate(TextBuffer& text, int axis, double degrees, double utm, int xmv) {
  // Longitude is labelled X and anything else Y, matching the X and Y boxes.
  text.Add(axis == kAxisLongitude ? "X: " : "Y: ");
  if (xmv == 1)
    text.Fixed(degrees, 7);
  else if (xmv == 2)
    text.Truncated(utm);
  else
    AddDms(text, degrees, axis);
}

}  // namespace

// Northing and easting stay 0 unless xmv is 2 and a UTM type is set, and also when LatLonToUtm
// fails; latitude (y) is passed before longitude (x).
UtmFigures FixUtm(const GPS_CURRENT& fix, const GpsViewSettings& settings) {
  UtmFigures utm;
  if (settings.units.xmv != 2 || settings.utmType == 0) return utm;
  double northing = 0, easting = 0;
  std::string zone;  // short ("32U"), so kept in the string's own buffer
  if (LatLonToUtm(settings.utmType, fix.y, fix.x, northing, easting, zone)) utm = {northing, easting};
  return utm;
}

// A limit of 0 means unset: with low 30 and high 0, 20 km/h is outside and 200 km/h is not.
bool OutsideSpeedLimits(double kmh, int lowLimit, int highLimit) {
  return (lowLimit != 0 && kmh < lowLimit) || (highLimit != 0 && kmh > highLimit);
}

// Bk is filled only without a background image, so an image shows through; the font is whatever
// the caller set last.
void GpsViewPainter::DrawLine(const ViewPaint& p, const Rect& rect) {
  if (!p.scheme.HasBackground()) p.canvas.FillRect(rect, p.scheme.Bk());
  p.canvas.SetTextColour(p.FixColour());
  p.canvas.DrawText(text_.Str(), rect, kLineFlags);
}

// Clear() returns the buffer, so AddCoordinate writes into the emptied `text_` that DrawLine then
// paints.
void GpsViewPainter::DrawXBox(const ViewPaint& p, const Rect& rect, double utmNorthing) {
  AddCoordinate(text_.Clear(), kAxisLongitude, p.Fix().x, utmNorthing, p.settings.units.xmv);
  DrawLine(p, rect);
}

void GpsViewPainter::DrawYBox(const ViewPaint& p, const Rect& rect, double utmEasting) {
  AddCoordinate(text_.Clear(), kAxisLatitude, p.Fix().y, utmEasting, p.settings.units.xmv);
  DrawLine(p, rect);
}

// dmvs 1 gives inches with 'i', 2 gives feet with 'f', and any other value gives metres.
void GpsViewPainter::DrawZBox(const ViewPaint& p, const Rect& rect) {
  const double metres = p.Fix().z;
  text_.Clear().Add("Z: ");
  switch (p.settings.units.dmvs) {
    case 1:
      text_.Fixed(metres * kInchesPerMetre, 2).Add('i');
      break;
    case 2:
      text_.Fixed(metres * kFeetPerMetre, 2).Add('f');
      break;
    default:
      text_.Fixed(metres, 2).Add('m');
      break;
  }
  DrawLine(p, rect);
}

SpeedPanelResult GpsViewPainter::DrawSpeedPanel(const ViewPaint& p, const Rect& rect) {
  Canvas& c = p.canvas;
  SpeedPanelResult result;
  // A unit code outside 0 to 3 falls back to 0, so SpeedInUnit and SpeedUnitLabel always get a
  // known code.
  const int smv = p.settings.units.smv >= 0 && p.settings.units.smv <= 3 ? p.settings.units.smv : 0;
  const double speed = SpeedInUnit(p.Fix(), smv);
  // Fewer decimals as the number grows keeps its width steady: 123.456 gives "123.5", 45.678 gives
  // "45.68" and 7.5 gives "7.500".
  text_.Clear().Fixed(speed, speed >= 100 ? 1 : speed >= 10 ? 2 : 3);

  c.SetFont(p.settings.useLedFont ? p.fonts.led : p.fonts.big);
  if (!p.scheme.HasBackground()) c.FillRect(rect, p.scheme.Bk());
  // The limits are compared in km/h whatever unit is shown; the cue also needs the speed warning
  // setting.
  result.outsideLimits = OutsideSpeedLimits(p.Fix().speedKmh, p.state.lowSpeedLimit, p.state.highSpeedLimit);
  result.speedCue = result.outsideLimits && p.settings.speedWarning;
  c.SetTextColour(result.outsideLimits ? p.scheme.Err() : p.FixColour());
  // The number is drawn unclipped into its own measured extent, which is then kept as the tap
  // area.
  const Size number = c.TextExtent(text_.Str());
  c.DrawText(text_.Str(), {rect.left, rect.top, rect.left + number.width, rect.top + number.height},
             kLineFlags | kTextNoClip);
  areas_.speedNumber = {rect.left, rect.top, rect.left + number.width, rect.top + number.height};

  text_.Clear().Add(SpeedUnitLabel(smv));
  c.SetFont(p.fonts.caption);
  const Size unit = c.TextExtent(text_.Str());
  // Only while trackState is 3 on views 1 and 2 does the unit go under the number at the left
  // edge; otherwise it sits 4 px right of the number, 2 px above the panel's bottom.
  // DrawInstruments lowers the dial by a caption line in that state.
  const bool underNumber = p.state.trackState == 3 && (p.state.viewId == 1 || p.state.viewId == 2);
  const int x = underNumber ? rect.left : rect.left + number.width + 4;
  const int y = underNumber ? rect.top + number.height : rect.bottom - unit.height - 2;
  areas_.speedUnit = {x, y, x + unit.width, y + unit.height};
  c.DrawText(text_.Str(), areas_.speedUnit, kLineFlags | kTextNoClip);
  // DrawPathOverlay places the playback position to the right of this edge.
  result.unitRight = areas_.speedUnit.right;
  return result;
}

GpsViewResult GpsViewPainter::DrawGpsView(const ViewPaint& p, int mask, bool speedometer,
                                          GpsViewInstruments* instruments, std::span<const PursuedObject> pursued) {
  Canvas& c = p.canvas;
  GpsViewResult result;
  const Size size = c.GetSize();
  const int W = size.width, H = size.height;
  const bool all = mask == kGpsViewAll;
  // Cleared on every paint, so parts left out this time report no tap area.
  areas_.coordinates = {};
  areas_.recordIcon = {};
  if (all) DrawStatusIcons(p, {0, 0, W, H}, text_, areas_.recordIcon);

  c.SetFont(p.fonts.data);
  const int E = c.TextExtent(kMeasure).height;
  const UtmFigures utm = FixUtm(p.Fix(), p.settings);
  // Rows end at W/2+20 and boxes start at W/2+30, leaving a 10 px gap; with W 240, rows end at 140
  // and boxes start at 150.
  const int left = W / 2 + 20, right = W / 2 + 30;
  const Rect rows[3] = {{2, 2, left, E + 2}, {2, E + 2, left, 2 * E + 2}, {2, 2 * E + 2, left, 3 * E + 2}};
  const Rect boxes[3] = {{right, 1, W, E + 2}, {right, E + 2, W, 2 * E + 2}, {right, 2 * E + 2, W, 3 * E + 2}};

  if (mask & kPartXBox) {
    DrawXBox(p, rows[0], utm.northing);
    areas_.coordinates = Union(areas_.coordinates, rows[0]);
  }
  if ((mask & kPartSatellitesBox) && p.snapshot.hasSatellites) {
    const GPS_SATELLITES& s = p.snapshot.satellites;
    // A negative used-satellite count is shown as 0.
    text_.Clear().Add("Sat: ").Unsigned(unsigned(std::max(0, int(s.usedCount)))).Add(" (").Fixed(s.pdop, 2).Add(')');
    DrawLine(p, boxes[0]);
  }
  if (mask & kPartYBox) {
    DrawYBox(p, rows[1], utm.easting);
    areas_.coordinates = Union(areas_.coordinates, rows[1]);
  }
  if (mask & kPartCourseBox) {
    text_.Clear().Add("Crs: ").Fixed(p.Fix().course, 2);
    DrawLine(p, boxes[1]);
  }
  if (mask & kPartZBox) {
    DrawZBox(p, rows[2]);
    areas_.coordinates = Union(areas_.coordinates, rows[2]);
  }
  if (mask & kPartTimeBox) {
    const SYSTEMTIME& t = p.Fix().localTime;
    text_.Clear().Padded(t.wHour, 2).Add(':').Padded(t.wMinute, 2).Add(':').Padded(t.wSecond, 2);
    // The liveness mark advances once per paint, so a changing mark shows that repaints are
    // arriving.
    text_.Add(" [").Add(timeMark_.Next()).Add(']');
    DrawLine(p, boxes[2]);
  }
  if (all) {
    c.SetPen(p.scheme.Info(), 1);
    // The separator sits 2 px under the third row, which ends at 3E+2.
    c.Line(2, 3 * E + 4, W - 2, 3 * E + 4);
  }

  int instrumentTop = 3 * E + 5;
  // The speedometer view shows speed on its dial, so the panel is skipped and the instruments
  // start right under the separator.
  if ((mask & kPartSpeedPanel) && !speedometer) {
    c.SetFont(p.fonts.big);
    const int h = c.TextExtent(kMeasure).height;
    const Rect panel{5, 3 * E + 5, W, 3 * E + 5 + h};
    result.speedCue = DrawSpeedPanel(p, panel).speedCue;
    instrumentTop = panel.bottom;
  }
  // Partial masks repaint only their boxes and never touch the instrument area.
  if (!all) return result;

  InstrumentArea area;
  area.area = {0, instrumentTop, W, H};
  area.dial = area.area;
  area.speedometer = speedometer;
  // With pursuit on, the dial gets the left half and the right half lists one "#number: distance"
  // line per pursued object, in the dmvl long unit.
  if (p.settings.pursuitEnabled) {
    area.dial.right = W / 2;
    area.pursuitText = {W / 2, instrumentTop, W, H};
    text_.Clear();
    for (const PursuedObject& o : pursued) {
      const double d = Distance2D(float(p.Fix().x), float(p.Fix().y), float(o.x), float(o.y), kCurrentLongUnit,
                                  p.settings.units.dmvl);
      text_.Add('#').Unsigned(o.number).Add(": ").Fixed(d, 2).Add("\r\n");
    }
    if (!p.scheme.HasBackground()) c.FillRect(area.pursuitText, p.scheme.Bk());
    c.SetFont(p.fonts.data);
    c.SetTextColour(p.FixColour());
    c.DrawText(text_.Str(), area.pursuitText, kTextLeft);
  }
  // No painter is called when `instruments` is null; the area is left as drawn.
  if (instruments) instruments->DrawInstruments(p, area);
  return result;
}

}  // namespace norvane
