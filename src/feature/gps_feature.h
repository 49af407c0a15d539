#pragma once

#include <string>

#include "feature/feature.h"

namespace norvane {

// Commands of the GPS menu: the connection, the raw log, the simulated source, the SiRF control.
inline constexpr int kCmdGpsSetup = 101, kCmdGpsConnect = 102, kCmdGpsDisconnect = 103, kCmdGpsTimeToSystem = 104;
inline constexpr int kCmdSendGpwpl = 361;
inline constexpr int kCmdGpsLogOn = 371, kCmdGpsLogOff = 372;
inline constexpr int kCmdSimTapping = 378, kCmdSimTimer = 379, kCmdSimPoint = 380;
// The two picks of a track as simulation data; the main window starts them (picking) and the
// GPS area takes the pick.
inline constexpr int kCmdSaveTrackAsSimulation = 387, kCmdLoadSimulationFromTrack = 388;
inline constexpr int kCmdEditSimulation = 389;
inline constexpr int kCmdLogClear = 399;
inline constexpr int kCmdSirfFirst = 400, kCmdSirfLast = 500;

inline constexpr CommandRange kGpsCommands[] = {
    {kCmdGpsSetup, kCmdGpsTimeToSystem}, {kCmdSendGpwpl, kCmdSendGpwpl},           {kCmdGpsLogOn, kCmdGpsLogOff},
    {kCmdSimTapping, kCmdSimPoint},      {kCmdEditSimulation, kCmdEditSimulation}, {kCmdLogClear, kCmdLogClear},
    {kCmdSirfFirst, kCmdSirfLast},
};

// The GPS connection and the simulated source as the main window drives them (the gps folder).
// UI thread, except AfterChunk.
class GpsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kGpsCommands; }

  // A source is open (timer 2 counts the run time).
  virtual bool IsOpen() const { return false; }
  // Space key: the simulation tap, when the source is simulation and the mode is Tapping.
  virtual void Tap() {}
  // Double-click in the GPS view off its areas: the same tap, and a repaint when it tapped.
  virtual void DoubleClickTap() {}
  // Right button in the GPS view: edit the next simulated sentence (simulation, Tapping).
  virtual void EditNextSentence() {}
  // Left button on a map view at map coordinates: the Point click, in Point mode with a source
  // open.
  virtual void PointClick(double x, double y) {}
  // "-log FILE": the simulated sentences become the file's lines; false (unchanged) when it
  // cannot be read, `why` (when given) then naming the file and the reason.
  virtual bool LoadLogFile(const std::string& path, std::string* why = nullptr) { return false; }
  // The track of a row of the track list becomes the simulation data ("-simtrack", 387, 388);
  // `saveAsFile` then asks for a .log file to write it to.
  virtual void LoadFromTrack(int row, bool saveAsFile) {}

  // Reader thread, at the end of every chunk the receiver handled.
  virtual void AfterChunk() {}
};

}  // namespace norvane
