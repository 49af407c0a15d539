#pragma once

#include <functional>

#include "platform/dialog.h"
#include "platform/location_service.h"
#include "platform/serial_port.h"
#include "platform/ui.h"

namespace norvane {

class XMLDocument;

enum GpsConfigControl {
  kGpsCfgPort = 101,  // editable: a device of the list or any typed path
  kGpsCfgBaud = 102,  // editable
  kGpsCfgSimulation = 201,
  kGpsCfgGpsApi = 202,
  kGpsCfgSensorApi = 203,
  kGpsCfgScan = 301,  // the port scan; no control of the dialog sends it
  kGpsCfgSaveRmc = 401,
  kGpsCfgSaveGga = 402,
  kGpsCfgSaveAuto = 403,
  kGpsCfgSaveNone = 404,
};

// DIALOG_GPSCFG, "GPS Configuration".
const DialogTemplate& GpsConfigDialogTemplate();

struct GpsConfigContext {
  XMLDocument& document;
  Ui& ui;
  SerialPorts& serialPorts;
  LocationService& location;
  std::function<void(unsigned baud)> scan;               // command 301
  std::function<void(int mode)> batterySaveModeChanged;  // after OK stored "bsm"
};

// The GPS Configuration dialog: the port (the serial devices present, or any typed path), the
// baud rate, the three exclusive sources (simulation, the platform GPS interface, which this
// build refuses, and the location sensor, chosen from the location service's sensors) and the
// battery-save sentence. OK stores cfg\gps; the new settings take effect at the next Connect.
class GpsConfigDialog : public DialogLogic {
 public:
  explicit GpsConfigDialog(GpsConfigContext& context) : context_(context) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  void ChooseSensor(DialogControls& controls);
  void Store(DialogControls& controls);

  GpsConfigContext& context_;
};

}  // namespace norvane
