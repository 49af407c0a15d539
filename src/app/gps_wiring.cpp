/*
 * Connects the GPS connection, its menu commands and the simulation controls to the program.
 * SimulationControl forwards user actions to the program's simulation. Tap, double tap and
 * sentence editing act only while the source is the simulation. WireGps builds the connection, its
 * command set and the control, then stores raw pointers to them in the program. The returned
 * wiring owns those objects, so it must be kept for as long as the program uses them.
 */
#include "app/gps_wiring.h"

#include "app/program.h"
#include "gps/gpwpl.h"
#include "gps/sirf_command.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {

void SimulationControl::SetMode(SimulationMode mode) {
  program_.simulation.SetMode(mode);
}

SimulationMode SimulationControl::Mode() const {
  return program_.simulation.Mode();
}

bool SimulationControl::SourceIsSimulation() const {
  // An open connection decides by its own mode. Without one, the stored "simu" setting decides,
  // and a missing document counts as not simulating.
  if (connection_.IsRunning()) return connection_.IsSimulation();
  return program_.main.document && GetSettingInt(kSectionGps, "simu", 0, *program_.main.document) != 0;
}

void SimulationControl::Tap() {
  if (SourceIsSimulation()) program_.simulation.Tap();
}

void SimulationControl::DoubleClickTap() {
  // A repaint is requested only when the tap reports a change and a repaint callback was supplied.
  if (SourceIsSimulation() && program_.simulation.Tap() && repaint_) repaint_();
}

void SimulationControl::EditNextSentence() {
  if (SourceIsSimulation()) program_.simulation.EditNextSentence();
}

void SimulationControl::PointClick(double x, double y) {
  // Unlike the tap actions, a point click is not gated on the source.
  if (program_.simulation.PointClick(x, y) && repaint_) repaint_();
}

void SimulationControl::EditExisting() {
  program_.simulation.EditExisting();
}

void SimulationControl::SendPositionAsWpl() {
  if (!program_.receiver) return;
  SendPositionAsGpwpl(program_.receiver->Fix(), program_.receiver->Protocol(),
                      [this](std::string_view text) { return connection_.WriteRaw(text); });
}

void SimulationControl::LoadFromTrack(int, bool) {
  // The track store delivers the chosen track's points; until it exists there is nothing to load.
}

bool SimulationControl::LoadLogFile(const std::string& path, std::string* why) {
  return program_.simulation.LoadLogFile(path, why);
}

void SimulationControl::WakeReader() {
  program_.simulation.Wake();
}

GpsWiring WireGps(Program& program, std::function<void()> repaint) {
  GpsWiring wiring;
  wiring.connection =
      std::make_unique<GpsConnection>(*program.receiver, program.simulation, program.platform, *program.main.document);
  wiring.commands = std::make_unique<ConnectionCommands>(*wiring.connection);
  wiring.simulation = std::make_unique<SimulationControl>(program, *wiring.connection, repaint);
  // These pointers borrow from the wiring being returned and become dangling once it is destroyed.
  program.gps = wiring.commands.get();
  program.sim = wiring.simulation.get();

  GpsConnection* connection = wiring.connection.get();
  // Each SiRF command builds a fresh context that writes raw bytes through the captured
  // connection. It dereferences program.receiver without a check, so the receiver must exist.
  program.hooks.commands[CommandOwner::Sirf] = [&program, connection, repaint](int id, intptr_t) {
    SirfContext context(program.platform.ui);
    context.protocol = program.receiver->Protocol();
    context.writeRaw = [connection](std::span<const uint8_t> bytes) { return connection->WriteRaw(bytes); };
    context.requestRepaint = repaint;
    context.rateText = program.Text(103);
    // the input protocol itself changes only when the receiver's output does (the framing step
    // recognises it), so nothing is written back here
    return SirfCommand(context, id) ? 1 : 0;
  };
  return wiring;
}

}  // namespace norvane
