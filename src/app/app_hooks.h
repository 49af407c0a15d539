#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace norvane {

// The GPS connection as the main window drives it (commands 101 to 104, auto-connect, exit).
// The connection of the gps folder implements it; the lead wires it in.
class GpsCommands {
 public:
  virtual ~GpsCommands() = default;
  virtual void Setup() = 0;  // 101: the GPS configuration dialog
  // 102: opens the source from the stored settings. Returns false when it did not open; the
  // caller shows "GPS Opening failed" (the implementation shows nothing itself).
  virtual bool Connect() = 0;
  virtual void Disconnect() = 0;          // 103
  virtual void TimeToSystem() = 0;        // 104
  virtual bool IsOpen() const = 0;        // a source is running (the run time of timer 2)
  virtual bool IsSimulation() const = 0;  // the running source is the simulation
  // Program exit: closes whatever is open.
  virtual void CloseAtExit() = 0;
};


// The simulated source as the main window drives it. Each operation checks its own conditions
// (source is simulation, mode) where the description of the operation says so.
class SimulationCommands {
 public:
  virtual ~SimulationCommands() = default;
  virtual void SetMode(SimulationMode mode) = 0;
  virtual SimulationMode Mode() const = 0;
  // Space key: the tap, when the source is simulation and the mode is Tapping.
  virtual void Tap() = 0;
  // Double-click in the GPS view off its click areas: the same tap, and a repaint.
  virtual void DoubleClickTap() = 0;
  // Right button in the GPS view: edit the next sentence (source simulation, Tapping).
  virtual void EditNextSentence() = 0;
  // Left button on a map view in Point mode with a running source, at map coordinates.
  virtual void PointClick(double x, double y) = 0;
  virtual void EditExisting() = 0;       // 389
  virtual void SendPositionAsWpl() = 0;  // 361
  // 387, 388 confirmed in the track list (`row` the selected row, -1 none): the track becomes
  // simulation data and the map's path; `saveAsFile` for 387.
  virtual void LoadFromTrack(int row, bool saveAsFile) = 0;
  // "-log FILE": replaces the list by the file's lines; false (list unchanged) when it cannot be
  // read, `why` (when given) then naming the file and the reason.
  virtual bool LoadLogFile(const std::string& path, std::string* why = nullptr) = 0;
  // Closing: a simulated read waiting for a tap returns.
  virtual void WakeReader() = 0;
};

// The map box the drag moves (the map view state of the maps folder owns it).
struct MapBox {
  double south = -90, west = -180, north = 90, east = 180;
  int rotationDeg = 0;
};

// What an on-screen map button at a press position is.
struct MapButtonHit {
  enum Kind { None, Button, StripBelowButtons } kind = None;
  int command = 0;  // the button's command
};

// Areas of the GPS view that its painters remember, for the double-click.
enum class GpsViewArea { None, SpeedUnit, Coordinates, SpeedNumber, Compass };

// A waypoint chosen in the waypoint list (picking).
struct PickedWaypoint {
  double x = 0, y = 0, z = 0;
  std::string name;
  intptr_t param = 0;  // what command 1915 takes as its waypoint
};

// Painters of the views, by kind (the views table says which view uses which).
enum class PainterKind {
  None,
  UserScreen,
  GpsData,
  Speedometer,
  Satellites,
  Compass,
  Map,
  Calculator,
  Sun,
  Moon,
  Flight,
  Drive,
  Accelerometer
};

// Commands of features that live in other folders, by owner.
enum class CommandOwner {
  Sirf,
  UserScreens,
  Calculators,
  Waypoints,
  Online,
  Tracks,
  CustomMaps,
  Associations,
  ImportExport,
  ViewWaypoint,
  Sport,
  Map3D,
  Map,
  LiveMap,
  ColourFont,
  Stamping,
  Options
};

// The work the main window hands to the folders that own it. Every member may be empty: an
// empty hook does nothing (or answers "no"), so the window runs before its features exist.
struct AppHooks {
  // Commands by owner; the result is the command's result (the options dialogs return theirs,
  // map pans tell whether the map moved: non-zero).
  std::map<CommandOwner, std::function<int(int id, intptr_t param)>> commands;
  // Painters by kind; the view id tells e.g. the map from the path view.
  std::map<PainterKind, std::function<void(Canvas&, int viewId)>> painters;

  // The receiver's hooks of other folders (perFixStep, refreshStatistics, currentCellId);
  // StartRunning adds the window's own and gives them to the receiver.
  GpsReceiverHooks receiverHooks;

  // Start-up and shutdown of feature data (maps scan, user screens, lists, alarms, fonts,
  // icons, the map state refresh) and their release.
  std::function<void()> loadFeatureData;
  std::function<void()> refreshMapState;
  std::function<void()> releaseFeatureData;

  // Views: a list view was selected (fills it); a map-like view was selected (the map owner
  // resets the transform, reloads the dynamic map, returns the mode to 2D ...).
  std::function<void(int command, int previousView)> fillList;
  std::function<void(int command, int previousView)> mapViewSelected;
  // The list is in a category: go up (999 outside picking); true when it went up.
  std::function<bool(int viewId)> listGoUp;
  std::function<void()> releaseTrackSelection;
  std::function<std::optional<PickedWaypoint>()> selectedWaypoint;
  std::function<void(int calculatorView, const PickedWaypoint&)> calculatorAddPoint;
  std::function<void(const PickedWaypoint&)> centreMapOn;

  // Per-fix checks and steps.
  std::function<void()> checkNearestWaypoint, checkWaypointAlarms, checkForbiddenZones, markVisitedSights;
  std::function<bool()> sightseeingMode;
  std::function<bool()> sportTimingRuns;
  std::function<void(double d2, double d3)> sportDistance;
  std::function<void()> sportStatistics;
  std::function<void(double course, double x, double y)> headUpAndCentre;  // views 19 and 29
  std::function<void()> followPosition;                                    // views 4 and 13
  std::function<bool()> map3D;                                             // the map is in a 3D mode

  // The main track's state: 0 idle, 1 recording, 2 paused, 3 playing.
  std::function<int()> mainTrackState;
  std::function<void()> forceAdvance;
  std::function<bool()> recordOnClick;
  std::function<void()> setClickRequest;
  std::function<bool()> trackDrawingMode;
  std::function<void(int x, int y)> trackDrawingPoint;  // the drawn list gains the pointer
  // The speed-limit dialogs: `recording` picks DIALOG_SPEEDLIMIT2.
  std::function<void(bool recording)> speedLimitDialog;

  // Map geometry.
  std::function<MapBox*()> mapBox;
  std::function<std::optional<PointF>(int x, int y)> screenToWorld;
  std::function<std::optional<Point>(double x, double y)> worldToScreen;
  std::function<MapButtonHit(int x, int y)> mapButtonAt;
  std::function<std::optional<std::string>(int x, int y)> markerHitText;
  // The drawing rectangle of the current view; empty means the client area.
  std::function<std::optional<Rect>()> drawingRect;
  std::function<GpsViewArea(int x, int y)> gpsViewAreaAt;

  // Timers.
  std::function<void()> recordingBackupTick, zoneTick, refreshStatistics, turnWarningTick;
  std::function<void(int seconds)> sportTick;  // sport timing: moving or paused time
  std::function<void()> trackingUpload, pursuitPoll, smsReport;
  std::function<void(int scheme)> schemeChanged;  // reload the background image
};

}  // namespace norvane
