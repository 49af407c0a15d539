#pragma once

#include <functional>
#include <memory>

#include "app/app_hooks.h"
#include "gps/gps_connection.h"
#include "gps/simulation.h"

namespace norvane {

struct Program;

// The GPS commands of the main window carried out by the connection.
class ConnectionCommands : public GpsCommands {
 public:
  explicit ConnectionCommands(GpsConnection& connection) : connection_(connection) {}
  void Setup() override { connection_.Setup(); }
  bool Connect() override { return connection_.OpenFromSettings(); }
  void Disconnect() override { connection_.Disconnect(); }
  void TimeToSystem() override { connection_.TimeToSystem(); }
  bool IsOpen() const override { return connection_.IsRunning(); }
  bool IsSimulation() const override { return connection_.IsRunning() && connection_.IsSimulation(); }
  void CloseAtExit() override { connection_.Shutdown(); }

 private:
  GpsConnection& connection_;
};

// The simulation commands of the main window carried out by the simulation, with the checks only
// the program can make (is the source simulation, the raw write of the open port, repaints).
class SimulationControl : public SimulationCommands {
 public:
  SimulationControl(Program& program, GpsConnection& connection, std::function<void()> repaint)
      : program_(program), connection_(connection), repaint_(std::move(repaint)) {}
  void SetMode(SimulationMode mode) override;
  SimulationMode Mode() const override;
  void Tap() override;
  void DoubleClickTap() override;
  void EditNextSentence() override;
  void PointClick(double x, double y) override;
  void EditExisting() override;
  void SendPositionAsWpl() override;
  void LoadFromTrack(int row, bool saveAsFile) override;
  bool LoadLogFile(const std::string& path, std::string* why = nullptr) override;
  void WakeReader() override;

 private:
  // The source is simulation when the running source is, or, with nothing running, when the
  // settings choose it (a tap then waits for the next open).
  bool SourceIsSimulation() const;

  Program& program_;
  GpsConnection& connection_;
  std::function<void()> repaint_;
};

// The connection and the command adapters of one program, made once the program is initialised
// (the receiver and the main document exist) and before the window starts running.
struct GpsWiring {
  std::unique_ptr<GpsConnection> connection;
  std::unique_ptr<ConnectionCommands> commands;
  std::unique_ptr<SimulationControl> simulation;
};

// Makes the connection, points program.gps and program.sim at the adapters and routes the SiRF
// commands (400 to 500) to the connection's port. `repaint` repaints the current view.
GpsWiring WireGps(Program& program, std::function<void()> repaint);

}  // namespace norvane
