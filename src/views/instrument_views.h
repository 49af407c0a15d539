#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "views/gps_view.h"
#include "views/instruments.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// The parts of the Flight view's picture on a W x H canvas.
struct FlightLayout {
  Rect centralBox;   // 2W/3 wide, centred: its half height scales the horizon shift
  int horizonY = 0;  // the horizon after the altitude change's shift
};
// The layout for an altitude change (metres, limited to -50 .. 50).
FlightLayout FlightLayoutOf(Size client, double altitudeChange);

// A speed or altitude tape's ticks: value v at y = centre - 4 (v - v0) pixels, from the centre
// downwards while the value is not below 0 and y lies above 5H/6, upwards while y lies below
// H/6. Calls tick(y, value) for each; no allocation.
template <class Tick>
void ForEachTapeTick(int height, int startValue, Tick tick) {
  const int centre = height / 2;
  for (int v = startValue, y = centre; v >= 0 && y < 5 * height / 6; --v, y += 4) tick(y, v);
  for (int v = startValue + 1, y = centre - 4; y > height / 6; ++v, y -= 4) tick(y, v);
}

// The heading tape's ticks: the course at the centre, 4 pixels per degree, wrapped into
// 0 .. 359; tick(x, degrees, length) with 20 pixels at multiples of 45, 10 at other multiples of
// 10, else 5.
template <class Tick>
void ForEachHeadingTick(int width, double course, Tick tick) {
  const int c0 = int(course) % 360 < 0 ? int(course) % 360 + 360 : int(course) % 360;
  auto length = [](int d) { return d % 45 == 0 ? 20 : d % 10 == 0 ? 10 : 5; };
  for (int k = 0, x = width / 2; x >= 0; ++k, x -= 4) {
    const int d = ((c0 - k) % 360 + 360) % 360;
    tick(x, d, length(d));
  }
  for (int k = 1, x = width / 2 + 4; x < width; ++k, x += 4) {
    const int d = (c0 + k) % 360;
    tick(x, d, length(d));
  }
}

// The instrument views and the instrument area of the GPS view: the compass (or speedometer),
// the navigation circle and panels, the Compass, Speedometer, Accelerometer, Flight and Drive
// views, and the Path view's panel and overlay around its map. One painter lives for the whole
// run (the compass rotation, the remembered areas, the flight's attitude inputs); UI thread
// only. Painting allocates nothing once the text buffers have their working size.
class InstrumentViews : public GpsViewInstruments {
 public:
  InstrumentViews() { playbackText_.reserve(128); }

  // The GPS view's instrument area: the compass, or the speedometer on the speedometer view,
  // inset by CompassZ and shifted by (CompassX, CompassY); the acceleration bar ("dam"); while a
  // track plays back, the navigation circle at the lower right and the navigation panels at the
  // bottom.
  void DrawInstruments(const ViewPaint& p, const InstrumentArea& area) override;

  // View 14: the status icons, the compass with the fix's course and the acceleration bars.
  void DrawCompassView(const ViewPaint& p);
  // View 32: the status icons, the speed panel, the speedometer and the acceleration bars with
  // their values.
  void DrawAccelerometerView(const ViewPaint& p, GpsViewPainter& gps);
  // View 19: the ground grid banked by the course change, the speed, altitude and heading tapes,
  // the speed and altitude texts, and while a track plays back the target dial and mark and the
  // nearest waypoint line (`nearestName`, may be empty).
  void DrawFlightView(const ViewPaint& p, std::string_view nearestName);
  // The same in two layers, for the map's layers between them: the banked ground grid (which
  // takes the attitude inputs of this paint), then everything drawn over the picture.
  void DrawFlightGround(const ViewPaint& p);
  void DrawFlightInstruments(const ViewPaint& p, std::string_view nearestName);
  // View 29: the ground grid, the compass, the speedometer, the speed panel and the logo.
  void DrawDriveView(const ViewPaint& p, GpsViewPainter& gps);

  // The Path view's information panel at the top; returns the rectangle left for the map
  // (between the panel and the speed strip at the bottom).
  Rect DrawPathPanel(const ViewPaint& p);
  // The Path view's overlay: the speed panel in the bottom strip, the playback position "%u/%u"
  // beside it and the navigation figures. Stores the playback status text.
  void DrawPathOverlay(const ViewPaint& p, GpsViewPainter& gps);
  // The status text the Path view drew last (the Today record's playback line).
  const std::string& PlaybackText() const { return playbackText_; }

  // The compass rotation (radians, in [0, 2 pi)); the motion sensor turns it on the GPS view.
  float CompassRotation() const { return compassRotation_; }
  void TurnCompass(float radians);
  // The compass's square as last drawn (a tap target).
  const Rect& CompassArea() const { return compassArea_; }

  // The flight's attitude inputs as last painted: the course change (degrees) and the altitude
  // change (metres, within -50 .. 50), each the last non-zero change.
  double CourseChange() const { return courseChange_; }
  double AltitudeChange() const { return altitudeChange_; }

 private:
  CompassStyle Style(const ViewPaint& p) const;
  void Compass(const ViewPaint& p, const Rect& square, int letters);
  void AccelerationBars(const ViewPaint& p, const Rect& area, bool values);
  void NavigationCircle(const ViewPaint& p, const Rect& square);
  void NavigationPanels(const ViewPaint& p, const Rect& strip);
  void AddNavigationFigures(const ViewPaint& p, double distance);
  void GroundGrid(const ViewPaint& p, const Rect& area, int horizonY, float bank);
  void Logo(const ViewPaint& p, const Rect& area);
  void TakeAttitude(const GPS_CURRENT& fix);
  // The Path view's bottom: the speed strip, and the navigation panels while a track plays.
  int PathBottomHeight(const ViewPaint& p);

  TextBuffer text_;
  Rect recordIcon_;
  Rect compassArea_;
  float compassRotation_ = 0;
  std::string playbackText_;
  bool haveLast_ = false;
  double lastCourse_ = 0, lastAltitude_ = 0;
  double courseChange_ = 0, altitudeChange_ = 0;
};

}  // namespace norvane
