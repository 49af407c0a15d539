// The GPS menu's connection commands: setup, time to system, the log switch, the monitor clear.
#include <cstdint>
#include <cstdlib>

#include "gps/gps_config_dialog.h"
#include "gps/gps_connection.h"
#include "gps/gps_receiver.h"
#include "gps/time_to_system.h"

namespace norvane {

// The scan callback runs the port scan at the given baud. The battery-save callback copies the
// receiver's settings, changes only batterySaveMode and sets them back.
void GpsConnection::Setup() {
  auto scan = [this](unsigned baud) { ScanPorts(baud); };
  auto batterySaveModeChanged = [this](int mode) {
    GpsReceiverSettings settings = receiver_.Settings();
    settings.batterySaveMode = mode;
    receiver_.SetSettings(settings);
  };
  GpsConfigContext context{document_,          platform_.ui, platform_.serialPorts,
                           platform_.location, scan,         batterySaveModeChanged};
  GpsConfigDialog logic(context);
  platform_.ui.RunDialog(GpsConfigDialogTemplate(), logic);
}

void GpsConnection::TimeToSystem() {
  GPS_CURRENT fix = receiver_.Fix();
  // A fix whose status is not 1, or a running simulation, needs the user's Yes before the clock is
  // touched; any other answer leaves the time as it is.
  if (fix.fixStatus != 1 || simulation_) {
    if (platform_.ui.MessageBox(kInvalidPositionQuestion, kCaption, kMbYesNo | kMbIconWarning) != IDYES) return;
  }
  // The new time is built from the current system time and the fix's UTC time.
  SYSTEMTIME time = SystemTimeFromFix(platform_.clock.SystemTime(), fix.utcTime);
  std::string error;
  if (!platform_.clock.SetSystemTime(time, error))
    platform_.ui.MessageBox("The system time could not be set: " + error, kCaption, kMbOk | kMbIconError);
}

void GpsConnection::SetLogging(bool on) {
  receiver_.SetLogging(on);
}

void GpsConnection::ClearLog() {
  platform_.list.Clear();
}

}  // namespace norvane
