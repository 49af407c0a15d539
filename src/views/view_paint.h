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
};

// `useLedFont` is never taken from the stored ulf: the LED font is off at every start.
GpsViewSettings GpsViewSettingsOf(const SettingsValues& settings, bool ledFontOn);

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
