// The per-fix work, the timers and the paint dispatch of the main window.
#include "app/main_window.h"
#include "app/nmea_monitor.h"
#include "app/scheme_colours.h"
#include "app/views.h"
#include "core/geodesy.h"
#include "gps/sentence_gate.h"

namespace norvane {

namespace {

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

void MainWindow::OnGpsData(const GpsMessage& message) {
  if (!PassesFrameSkip(fix_.frameSkipCountdown, program_.settings.gfs)) return;
  if (fix_.overlayCountdown > 0) --fix_.overlayCountdown;
  if (fix_.doubleClickCountdown > 0) --fix_.doubleClickCountdown;
  fix_.newFix = true;

  AppHooks& hooks = program_.hooks;
  GPS_CURRENT fix = program_.receiver ? program_.receiver->Fix() : GPS_CURRENT{};
  bool sport = Hook(hooks.sportTimingRuns);
  if (fix_.prevX != 0) {
    int dmvl = program_.settings.dmvl;
    POINTF3 from{float(fix_.prevX), float(fix_.prevY), float(fix_.prevZ)};
    POINTF3 to = NarrowPoint(fix);
    double d2 = Distance2D(from.x, from.y, to.x, to.y, kCurrentLongUnit, dmvl);
    double d3 = Distance3D(from, to, kCurrentLongUnit, dmvl);
    fix_.total2D += d2;
    fix_.total3D += d3;
    if (sport && hooks.sportDistance) hooks.sportDistance(d2, d3);
  }
  fix_.prevX = fix.x, fix_.prevY = fix.y, fix_.prevZ = fix.z;
  fix_.prevCellId = fix.cellId, fix_.prevMark = fix.mark;
  if (sport) Run(hooks.sportStatistics);

  if (currentView_ == kViewMonitor) AddMonitorLine(MonitorLine(message, fix.y, fix.x));

  Run(hooks.checkNearestWaypoint);
  Run(hooks.checkWaypointAlarms);
  Run(hooks.checkForbiddenZones);
  if (Hook(hooks.sightseeingMode)) Run(hooks.markVisitedSights);

  FixGateInput gate;
  gate.kind = message.kind;
  gate.repeatKind = message.repeatKind;
  gate.batterySaveMode = program_.receiver ? program_.receiver->Settings().batterySaveMode : program_.settings.gps.bsm;
  gate.platformOrSensorInterface = message.protocol == kProtocolPlatformGps || message.protocol == kProtocolSensor;
  gate.satellitesViewShowing = currentView_ == kViewSatellites;
  if (!ShouldProcessFix(gate)) return;

  switch (currentView_) {
    case 1:
    case 2:
    case 15:
    case 14:
    case 11:
    case 32:
    case 12:
    case kViewUserScreen:
      RequestRepaint();
      break;
    case kViewSatellites:
      if (program_.receiver && program_.receiver->SatelliteDataChanged()) RequestRepaint();
      break;
    case kViewFlight:
    case kViewDrive:
      if (TrackState() != 3) RequestRepaint();
      if (hooks.headUpAndCentre) hooks.headUpAndCentre(fix.course, fix.x, fix.y);
      break;
    case kViewMap:
    case kViewPath:
      Run(hooks.followPosition);
      break;
    default:
      break;
  }
}

void MainWindow::OnTimer(int id) {
  AppHooks& hooks = program_.hooks;
  const SettingsValues& s = program_.settings;
  switch (id) {
    case 1:
      Run(hooks.recordingBackupTick);
      break;
    case 2: {
      bool sport = Hook(hooks.sportTimingRuns);
      int seconds = sport ? 1 : 5;
      program_.times.up += seconds;
      if (program_.gps && program_.gps->IsOpen()) program_.times.run += seconds;
      if (TrackState() != 0) program_.times.track += seconds;
      if (sport && hooks.sportTick) hooks.sportTick(seconds);
      Run(hooks.zoneTick);
      Run(hooks.refreshStatistics);
      break;
    }
    case 3:
      if (s.eit) Run(hooks.trackingUpload);
      break;
    case 4:
      Run(hooks.turnWarningTick);
      break;
    case 5:
      if (s.eip) Run(hooks.pursuitPoll);
      break;
    case 6:
      if (s.est) Run(hooks.smsReport);
      break;
    case 7:
      if (repeating_) {
        Point p = pressPosition_;
        program_.platform.uiThread.Post([this, p] {
          if (repeating_) LeftButtonDown(p.x, p.y);
        });
      }
      break;
    default:
      break;
  }
}

void MainWindow::OnPaint(Canvas& canvas) {
  Size size = canvas.GetSize();
  const CustomColours& cc = program_.settings.cc;
  int scheme = program_.colourScheme;
  canvas.FillRect({0, 0, size.width, size.height}, SchemeColour(ColourRole::Bk, scheme, cc));
  auto painter = program_.hooks.painters.find(PainterOf(currentView_));
  if (painter != program_.hooks.painters.end() && painter->second) {
    painter->second(canvas, currentView_);
    return;
  }
  // A view whose painter has not arrived yet shows its title.
  canvas.SetTextColour(SchemeColour(ColourRole::Info, scheme, cc));
  canvas.DrawText(title_, {0, 0, size.width, size.height}, kTextCenter | kTextVCenter | kTextSingleLine);
}

}  // namespace norvane
