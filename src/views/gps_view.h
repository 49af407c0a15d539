#pragma once

#include <span>

#include "platform/geometry.h"
#include "views/liveness_mark.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// Parts of the GPS view (DrawGpsView's mask); kGpsViewAll also draws the status icons, the
// separator line and the instrument area.
enum GpsViewPart : int {
  kPartXBox = 1,
  kPartYBox = 2,
  kPartZBox = 4,
  kPartSpeedPanel = 8,
  kPartCourseBox = 16,
  kPartSatellitesBox = 32,
  kPartTimeBox = 64,
  kGpsViewAll = -1,
};

// "%u %u' %u.%03u''%c", the degrees-minutes-seconds text of a coordinate (axis 0 longitude,
// 1 latitude), added to `text` without building a string.
void AddDms(TextBuffer& text, double value, int axis);

// The areas of the GPS view that a double-click asks about; empty when not drawn.
struct GpsViewTapAreas {
  Rect speedNumber;  // the speed number's extent
  Rect speedUnit;    // the unit text's extent
  Rect coordinates;  // the X, Y and Z boxes together
  Rect recordIcon;   // the record icon's square while recording
};

// The instrument area under the speed panel, where the compass (or on the speedometer view the
// speedometer), the navigation circle and the navigation panels go.
struct InstrumentArea {
  Rect area;         // from under the speed panel to the bottom of the canvas
  Rect dial;         // the compass's or speedometer's part: all of `area`, its left half with pursuit
  Rect pursuitText;  // the pursuit lines' part (the right half), empty without pursuit
  bool speedometer = false;
};

// The compass, speedometer and navigation painters, which fill the instrument area.
class GpsViewInstruments {
 public:
  virtual ~GpsViewInstruments() = default;
  virtual void DrawInstruments(const ViewPaint& p, const InstrumentArea& area) = 0;
};

// A pursued object as the pursuit poll last reported it.
struct PursuedObject {
  unsigned number = 0;
  double x = 0, y = 0;
};

// The UTM figures of the coordinate boxes: computed only when xmv is 2 and an ellipsoid is
// chosen (cut not 0); otherwise both are 0.
struct UtmFigures {
  double northing = 0, easting = 0;
};
UtmFigures FixUtm(const GPS_CURRENT& fix, const GpsViewSettings& settings);

// The speed state: the km/h speed is outside the speed limits when it is below a low limit that
// is set (not 0) or above a high limit that is set.
bool OutsideSpeedLimits(double kmh, int lowLimit, int highLimit);

struct SpeedPanelResult {
  int unitRight = 0;           // the right edge of the unit text
  bool outsideLimits = false;  // the number was drawn in Err
  bool speedCue = false;       // outside the limits with "slw" on: the caller plays "SPD"
};

struct GpsViewResult {
  bool speedCue = false;  // the speed panel asks for the speed warning sound
};

// The GPS data view and its parts. One painter lives for the whole run (its liveness mark and
// remembered areas with it); UI thread only. Painting allocates nothing once the painter's text
// buffer has its working size.
class GpsViewPainter {
 public:
  // The GPS view (views 1, 2 and, with `speedometer`, 15) into the whole canvas. `instruments`
  // (may be null) fills the instrument area; `pursued` are the pursuit lines shown while
  // pursuit is enabled.
  GpsViewResult DrawGpsView(const ViewPaint& p, int partsMask, bool speedometer,
                            GpsViewInstruments* instruments = nullptr, std::span<const PursuedObject> pursued = {});

  // One coordinate line each, filled with Bk unless a background image is loaded, in the fix
  // colour, by xmv: "X: " with the longitude (or the UTM northing), "Y: " with the latitude (or
  // the UTM easting), "Z: " with the altitude in the short unit.
  void DrawXBox(const ViewPaint& p, const Rect& rect, double utmNorthing);
  void DrawYBox(const ViewPaint& p, const Rect& rect, double utmEasting);
  void DrawZBox(const ViewPaint& p, const Rect& rect);

  // The speed number in the smv unit (LED or big font) and its unit text; remembers both
  // extents.
  SpeedPanelResult DrawSpeedPanel(const ViewPaint& p, const Rect& rect);

  const GpsViewTapAreas& TapAreas() const { return areas_; }

 private:
  void DrawLine(const ViewPaint& p, const Rect& rect);

  TextBuffer text_;
  LivenessMark timeMark_{'/'};
  GpsViewTapAreas areas_;
};

}  // namespace norvane
