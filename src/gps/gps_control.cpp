/*
 * Carries out the GPS menu's commands, handing connection work to the connection this object owns
 * and mode and data changes to the shared simulation. Taps, sentence edits and point clicks reach
 * the simulation only when the simulation is the source. A SIRF command gets a context whose
 * callbacks write raw bytes through the connection and repaint the window. AfterChunk runs on the
 * reader thread and only posts to the UI thread, where a weak pointer to `alive_` keeps the posted
 * work from touching this object once it is destroyed.
 */
#include "gps/gps_control.h"

#include "core/text.h"
#include "gps/gps_receiver.h"
#include "gps/gpwpl.h"
#include "gps/simulation.h"
#include "gps/sirf_command.h"
#include "platform/window_host.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

GpsControl::GpsControl(GpsReceiver& receiver, Simulation& simulation, const Platform& platform, XMLDocument& document,
                       const TextTable& texts, WindowControl& window, const Features& features,
                       GpsConnectionOptions options)
    : receiver_(receiver),
      simulation_(simulation),
      platform_(platform),
      document_(document),
      texts_(texts),
      window_(window),
      features_(features),
      connection_(receiver, simulation, platform, document, options) {}

GpsControl::~GpsControl() = default;

// Returns 1 when the command is handled here and 0 when it is not; the parameter is ignored. Log
// on and log off share one branch, and only the log-on id passes true to SetLogging.
int GpsControl::OnCommand(int id, intptr_t) {
  switch (id) {
    case kCmdGpsSetup:
      connection_.Setup();
      return 1;
    case kCmdGpsConnect:
      connection_.Connect();
      return 1;
    case kCmdGpsDisconnect:
      connection_.Disconnect();
      return 1;
    case kCmdGpsTimeToSystem:
      connection_.TimeToSystem();
      return 1;
    case kCmdSendGpwpl:
      SendPositionAsWpl();
      return 1;
    case kCmdGpsLogOn:
    case kCmdGpsLogOff:
      connection_.SetLogging(id == kCmdGpsLogOn);
      return 1;
    case kCmdSimTapping:
      simulation_.SetMode(kSimTapping);
      return 1;
    case kCmdSimTimer:
      simulation_.SetMode(kSimTimer);
      return 1;
    case kCmdSimPoint:
      simulation_.SetMode(kSimPoint);
      return 1;
    case kCmdEditSimulation:
      simulation_.EditExisting();
      return 1;
    case kCmdLogClear:
      connection_.ClearLog();
      return 1;
    default:
      // The SIRF range is inclusive at both ends. A SirfCommand result of false, a refusal or a
      // failed command, is reported as 0.
      if (id >= kCmdSirfFirst && id <= kCmdSirfLast) return SirfCommand(id) ? 1 : 0;
      return 0;
  }
}

bool GpsControl::SirfCommand(int id) {
  // With the platform GPS protocol in use, the command is refused with a message box and counts as
  // unhandled.
  if (receiver_.Protocol() == kProtocolPlatformGps) {
    platform_.ui.MessageBox("SIRF commands cannot be used when GPSApi is in use !", kCaption, kMbOk);
    return false;
  }
  SirfContext context(platform_.ui);
  context.protocol = receiver_.Protocol();
  // Both callbacks capture `this`, so they reach the connection and the window that belong to this
  // object.
  context.writeRaw = [this](std::span<const uint8_t> bytes) { return connection_.WriteRaw(bytes); };
  context.requestRepaint = [this] { window_.RequestRepaint(); };
  context.rateText = texts_.Text(103);
  // the input protocol itself changes only when the receiver's output does (the framing step
  // recognises it), so nothing is written back here
  return norvane::SirfCommand(context, id);
}

void GpsControl::SendPositionAsWpl() {
  // The fix is a copy taken under the receiver's lock. The text is written through the same raw
  // path the SIRF commands use.
  SendPositionAsGpwpl(receiver_.Fix(), receiver_.Protocol(),
                      [this](std::string_view text) { return connection_.WriteRaw(text); });
}

bool GpsControl::OnPicked(const Pick& pick) {
  // Only the two track commands are claimed. Any other pick returns false and leaves the
  // simulation untouched.
  if (pick.state != kCmdSaveTrackAsSimulation && pick.state != kCmdLoadSimulationFromTrack) return false;
  LoadFromTrack(pick.row, pick.state == kCmdSaveTrackAsSimulation);
  return true;
}

void GpsControl::LoadFromTrack(int row, bool saveAsFile) {
  std::vector<GPS_CURRENT> points;
  // A negative row, or a track whose points cannot be fetched, leaves the simulation as it was.
  if (row < 0 || !features_.tracks->TrackPoints(row, points)) return;
  simulation_.LoadTrack(points);
  // Only a Failed outcome shows the error. The loaded track stays in the simulation even when
  // saving fails.
  if (saveAsFile && simulation_.SaveAsLog() == SaveOutcome::Failed)
    platform_.ui.MessageBox("The simulation data could not be saved.", kCaption, kMbOk | kMbIconError);
}

void GpsControl::OnClosing() {
  simulation_.Wake();
}

void GpsControl::Shutdown() {
  // Waking first lets a simulated read that is waiting for a tap return, so the connection's
  // shutdown is not left waiting on it.
  simulation_.Wake();
  connection_.Shutdown();
}

bool GpsControl::SourceIsSimulation() const {
  // A running source decides. With nothing running, the saved settings decide, so a tap then waits
  // for the next open.
  if (connection_.IsRunning()) return connection_.IsSimulation();
  return ReadGpsSettings(document_).simulation;
}

void GpsControl::Tap() {
  if (SourceIsSimulation()) simulation_.Tap();
}

void GpsControl::DoubleClickTap() {
  if (SourceIsSimulation() && simulation_.Tap()) window_.RequestRepaint();
}

void GpsControl::EditNextSentence() {
  if (SourceIsSimulation()) simulation_.EditNextSentence();
}

void GpsControl::PointClick(double x, double y) {
  // Point clicks count only in Point mode and only while a source is running.
  if (simulation_.Mode() != kSimPoint || !connection_.IsRunning()) return;
  if (simulation_.PointClick(x, y)) window_.RequestRepaint();
}

bool GpsControl::LoadLogFile(const std::string& path, std::string* why) {
  return simulation_.LoadLogFile(path, why);
}

void GpsControl::AfterChunk() {
  // what the reader thread may look at: an open port or sensor never taps, nor does a moving fix
  if (connection_.IsRunning() && !connection_.IsSimulation()) return;
  // Only a fix standing exactly still triggers the check: a speed of 0.001 km/h already stops it.
  if (simulation_.Mode() != kSimTapping || receiver_.Fix().speedKmh != 0) return;
  // the keyboard is the UI thread's
  platform_.uiThread.Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired() || simulation_.Mode() != kSimTapping) return;
    if (!window_.IsKeyDown(vk::kShift) || receiver_.Fix().speedKmh != 0) return;
    Tap();  // as a Space key press: it checks the source again
  });
}

}  // namespace norvane
