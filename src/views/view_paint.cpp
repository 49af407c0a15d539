/*
 * Builds the per-paint inputs of the views. The fix snapshot is copied inside the receiver's Read
 * callback, and the view settings are copied field by field from the stored settings.
 */
#include "views/view_paint.h"

#include "gps/gps_receiver.h"
#include "settings/settings_values.h"

namespace norvane {

FixSnapshot TakeFixSnapshot(const GpsReceiver& receiver) {
  FixSnapshot s;
  receiver.Read([&s](const GPS_CURRENT& fix, const GPS_SATELLITES& table) {
    s.fix = fix;
    s.satellites = table;
  });
  // Set whatever the copied table holds.
  s.hasSatellites = true;
  s.protocol = receiver.Protocol();
  return s;
}

GpsViewSettings GpsViewSettingsOf(const SettingsValues& s, bool ledFontOn) {
  GpsViewSettings v;
  v.units.smv = s.speedUnit;
  v.units.dmvl = s.longDistanceUnit;
  v.units.dmvs = s.shortDistanceUnit;
  v.units.xmv = s.coordinateForm;
  v.utmType = s.utmType;
  v.speedWarning = s.speedWarning;
  v.showIcons = s.showIcons;
  // Taken from the caller, not from the stored settings.
  v.useLedFont = ledFontOn;
  v.pursuitEnabled = s.pursuitEnabled;
  v.speedometerMax = s.speedometerMax;
  v.compassLetters = s.compassLetters;
  v.solidCompass = s.solidCompass;
  v.compassX = s.compassX, v.compassY = s.compassY, v.compassZ = s.compassZ;
  v.drawAcceleration = s.drawAcceleration;
  return v;
}

}  // namespace norvane
