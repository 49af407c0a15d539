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
  s.hasSatellites = true;
  s.protocol = receiver.Protocol();
  return s;
}

GpsViewSettings GpsViewSettingsOf(const SettingsValues& s, bool ledFontOn) {
  GpsViewSettings v;
  v.units.smv = s.smv;
  v.units.dmvl = s.dmvl;
  v.units.dmvs = s.dmvs;
  v.units.xmv = s.xmv;
  v.cut = s.cut;
  v.slw = s.slw;
  v.smi = s.smi;
  v.useLedFont = ledFontOn;
  v.eip = s.eip;
  return v;
}

}  // namespace norvane
