#pragma once

#include <memory>
#include <string>

#include "feature/features.h"
#include "feature/window_control.h"
#include "gps/gps_connection.h"

namespace norvane {

class GpsReceiver;
class Simulation;
class TextTable;
class XMLDocument;

// The GPS area of the program: the commands of the GPS menu (setup, connect, disconnect, time to
// system, the raw log, the simulation modes and data, "Send Position as GPWPL", the SIRF menu)
// carried out by the connection it owns and the program's simulation, and the simulation's
// answers to keys and clicks.
//
// UI thread, except AfterChunk (reader thread), which hands its work to the UI thread.
class GpsControl : public GpsFeature {
 public:
  // `texts` gives the rate prompt (text 103); `features` the track list's points for 387 and 388.
  GpsControl(GpsReceiver& receiver, Simulation& simulation, const Platform& platform, XMLDocument& document,
             const TextTable& texts, WindowControl& window, const Features& features,
             GpsConnectionOptions options = {});
  ~GpsControl() override;

  GpsConnection& Connection() { return connection_; }

  // Feature
  int OnCommand(int id, intptr_t param) override;
  bool OnPicked(const Pick& pick) override;
  void OnClosing() override;  // a simulated read waiting for a tap returns
  void Shutdown() override;   // closes the source and waits for its threads

  // GpsFeature
  bool IsOpen() const override { return connection_.IsRunning(); }
  void Tap() override;
  void DoubleClickTap() override;
  void EditNextSentence() override;
  void PointClick(double x, double y) override;
  bool LoadLogFile(const std::string& path, std::string* why = nullptr) override;
  void LoadFromTrack(int row, bool saveAsFile) override;
  // Holding Shift plays through stationary simulated sentences: when the source is simulation in
  // Tapping mode, Shift is down and the fix stands still (speedKmh exactly 0), the UI thread taps.
  void AfterChunk() override;

 private:
  // The source is simulation when the running source is, or, with nothing running, when the
  // settings choose it (a tap then waits for the next open).
  bool SourceIsSimulation() const;
  bool SirfCommand(int id);
  void SendPositionAsWpl();

  GpsReceiver& receiver_;
  Simulation& simulation_;
  Platform platform_;
  XMLDocument& document_;
  const TextTable& texts_;
  WindowControl& window_;
  const Features& features_;
  GpsConnection connection_;
  // Work posted to the UI thread checks it, so that it does nothing once this is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace norvane
