#pragma once

#include "core/units.h"
#include "gps/gps_types.h"
#include "platform/canvas.h"
#include "views/colour_scheme.h"
#include "views/display_fonts.h"

namespace norvane {

struct SettingsValues;
class GpsReceiver;

// What the views paint from: a copy of the fix and of the satellite table, taken under the
// receiver's lock once per paint (GpsReceiver::Read) so that the painters never read a table the
// reader thread is writing. The copied fix's own satellite pointer is never followed.
struct FixSnapshot {
  GPS_CURRENT fix;
  GPS_SATELLITES satellites;
  bool hasSatellites = false;        // the fix has a satellite record
  int32_t protocol = kProtocolNmea;  // the receiver's input protocol (InputProtocol)
};

// The receiver's fix and table, copied under its lock. The receiver always has its table, so the
// snapshot has a satellite record. Any thread; the views take it on the UI thread.
FixSnapshot TakeFixSnapshot(const GpsReceiver& receiver);

// The settings the GPS and satellites views read.
struct GpsViewSettings {
  UnitSettings units;           // smv, dmvl, dmvs, xmv
  int utmType = 0;              // "cut": the ellipsoid's position for UTM; 0 shows 0 instead of converting
  bool speedWarning = false;    // "slw": speed warning sounds
  bool showIcons = true;        // "smi": "Show Icons"
  bool useLedFont = false;      // "Use Led font", switched on during this run
  bool pursuitEnabled = false;  // "eip"
  // The instruments.
  int speedometerMax = 200;                       // "sxv": the speedometer's scale top in the display unit
  bool compassLetters = true;                     // "scl"
  bool solidCompass = true;                       // "ics"
  int compassX = 0, compassY = 0, compassZ = 15;  // the GPS view's compass offset and inset
  bool drawAcceleration = true;                   // "dam"
};

// `useLedFont` is never taken from the stored ulf: the LED font is off at every start.
GpsViewSettings GpsViewSettingsOf(const SettingsValues& settings, bool ledFontOn);

// The navigation figures of a track played back (the navigation area's progress), as the
// instrument views show them.
struct NavigationStatus {
  bool active = false;              // a track plays back and its current target exists
  double targetX = 0, targetY = 0;  // the current target (longitude, latitude)
  unsigned targetNumber = 0;        // the target's position in the route, from 1
  unsigned pointCount = 0;          // the route's points
  double targetDistance = 0;        // to the target, in the long unit (dmvl)
  double endDistance = 0;           // to the end of the route, in the long unit
};

// The acceleration of the last fixes, m/s^2: along the course (speeding up positive) and across
// it (turning right positive).
struct Acceleration {
  float along = 0, across = 0;
};

// The program state the views read when they paint.
struct ViewState {
  int viewId = 1;                 // the current view
  int trackState = 0;             // the main track: 0 idle, 1 recording, 2 paused, 3 playing back
  unsigned trackPoints = 0;       // points of the recorded track
  unsigned pointLimit = 0;        // the recording's point limit, 0 for none
  bool mapCartesian2D = true;     // the map mode is Cartesian2D
  bool map3D = false;             // the map is in one of the 3D modes
  bool markerOnlyUpdate = false;  // the map repaints only its position marker
  int lowSpeedLimit = 0;          // km/h, 0 for none
  int highSpeedLimit = 0;         // km/h, 0 for none
  NavigationStatus navigation;    // the playback's figures (active only while one plays)
  Acceleration acceleration;
  int overlayCountdown = 0;      // the tap countdown: click-only items show while above 0
  int doubleClickCountdown = 0;  // double-click-only items show while above 0
};

// One paint: the canvas of the back buffer and everything the painters read. Made on the UI
// thread for each paint; the painters keep none of it.
struct ViewPaint {
  Canvas& canvas;
  const ColourScheme& scheme;
  const DisplayFonts& fonts;
  const FixSnapshot& snapshot;
  const GpsViewSettings& settings;
  const ViewState& state;

  const GPS_CURRENT& Fix() const { return snapshot.fix; }
  Colour FixColour() const { return scheme.FixColour(snapshot.fix); }
};

}  // namespace norvane
