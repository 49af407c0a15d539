#pragma once

#include "platform/geometry.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// The dials every instrument view is built from. They draw on the paint's canvas: UI thread; no
// heap allocation.

// The angle kinds of DrawArrow.
enum class AngleKind { Degrees = 0, DegreesCoarse = 1, Radians = 2 };

// A point turned about the centre of a rectangle (integer centre) by an angle in radians,
// clockwise on the screen: the same turn as the map's RotateAboutCentre.
PointF TurnAboutCentre(PointF point, const Rect& rect, float radians);

// The needle's four points (centre, left foot, tip, right foot) before it is drawn: for the
// angle of its kind and the tip offset, turned about the rectangle's centre.
struct ArrowShape {
  PointF points[4];
};
ArrowShape ArrowPoints(const Rect& rect, double angle, AngleKind kind, int tipOffset);

// The needle: the closed polygon centre, left foot, tip, right foot, outlined with a 2-pixel
// pen of `active` (or `idle` while the main track is idle) and filled with the current brush.
void DrawArrow(Canvas& canvas, const Rect& rect, double angle, AngleKind kind, Colour idle, Colour active,
               int tipOffset, int trackState);

// The value "letters" that leaves the compass letters to the "scl" setting (the GPS view).
inline constexpr int kLettersBySetting = 1000;

// What the compass reads besides the paint: the compass rotation (radians) and the settings.
struct CompassStyle {
  float rotation = 0;          // the compass rotation of the motion sensor, radians
  bool lettersSetting = true;  // "scl"
  bool solid = true;           // "ics": a solid needle while a track plays back
};

// The compass rose with a course needle into `rect` (transparent: no Bk fill).
void DrawCompass(const ViewPaint& p, TextBuffer& text, double course, const Rect& rect, bool transparent, int letters,
                 const CompassStyle& style);

// The compass the map draws on itself ("Compass to map"): the rose without a fill into a square,
// turned by `angle` (radians for mode 2, the bearing to a playback target; degrees otherwise),
// the needle outlined in `first` while the main track is idle, else in `second`. One painter for
// the run (its letters' text); UI thread; no allocation. The maps area's MapCompass draws
// through it.
class MapCompassPainter {
 public:
  void Draw(Canvas& canvas, const ColourScheme& scheme, const DisplayFonts& fonts, const Rect& square, double angle,
            int mode, Colour first, Colour second, int trackState);

 private:
  TextBuffer text_;
};

// The speedometer's scale top for a speed in the display unit: `sxv` doubled while the speed
// is above it (for one drawing).
int SpeedometerTop(int sxv, double speed);
// The needle's angle (radians) on a scale top: -150 degrees at 0, +150 degrees at the top.
double SpeedometerAngle(double speed, int top);
// The speedometer dial into `rect`: circles, eleven ticks 0 .. top with their values, the
// needle and the unit under the centre. `sxv` is the setting.
void DrawSpeedometer(const ViewPaint& p, TextBuffer& text, const Rect& rect, int sxv);

// The distance text of the navigation circle into `text`: d in the long unit (dmvl), below 1
// in the short unit ("%um" with km (or with metres as the short unit), "%ui" with miles, "%uf"
// with nautical miles), else "%.2fKm", "%.2fmi", "%.2fNmi".
void DistanceBadgeText(TextBuffer& text, double d, const UnitSettings& units);
// The badge: the text centred on one line in `colour`.
void DrawDistanceBadge(const ViewPaint& p, TextBuffer& text, const Rect& rect, double d, Colour colour);

}  // namespace norvane
