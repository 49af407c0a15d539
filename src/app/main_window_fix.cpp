// The per-fix work, the timers and the paint dispatch of the main window.
#include "app/main_window.h"
#include "app/nmea_monitor.h"
#include "app/step_distance.h"
#include "app/views.h"
#include "core/geodesy.h"
#include "gps/sentence_gate.h"

namespace norvane {

namespace {

// The views repainted by every fix that passes the gate.
bool RepaintsEveryFix(int view) {
  switch (view) {
    case kViewStart:
    case kViewGps:
    case kViewGpsAlike:
    case kViewSpeedometer:
    case kViewCompass:
    case kViewSun:
    case kViewAccelerometer:
    case kViewMoon:
    case kViewUserScreen:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The receiver hands over the messages of a block together, each with the fix and table as it
// left them: the work reads that snapshot, not the live receiver, which may be further on.
void MainWindow::OnGpsData(const GpsMessage& message) {
  if (!PassesFrameSkip(fix_.frameSkipCountdown, program_.settings.frameSkip)) return;
  if (fix_.overlayCountdown > 0) --fix_.overlayCountdown;
  if (fix_.doubleClickCountdown > 0) --fix_.doubleClickCountdown;
  fix_.newFix = true;

  GPS_CURRENT live;  // only for a message made without a snapshot
  if (!message.fix && program_.receiver) live = program_.receiver->Fix();
  const GPS_CURRENT& fix = message.fix ? *message.fix : live;
  FixEvent event{message, fix, currentView_, std::nullopt, std::nullopt};
  if (fix_.prevX != 0) {
    if (fix.x == fix_.prevX && fix.y == fix_.prevY && fix.z == fix_.prevZ) {
      // Not moved (a satellite sentence, a repeated position): both distances are exactly 0.
      event.distance2D = 0.0;
      event.distance3D = 0.0;
    } else {
      int unit = program_.settings.longDistanceUnit;
      POINTF3 from{float(fix_.prevX), float(fix_.prevY), float(fix_.prevZ)};
      POINTF3 to = NarrowPoint(fix);
      double d2 = 0, d3 = 0;
      StepDistances(from, to, unit, d2, d3);
      event.distance2D = d2;
      event.distance3D = d3;
      fix_.total2D += d2;
      fix_.total3D += d3;
    }
  }
  fix_.prevX = fix.x, fix_.prevY = fix.y, fix_.prevZ = fix.z;
  fix_.prevCellId = fix.cellId, fix_.prevMark = fix.mark;

  if (currentView_ == kViewMonitor) AddMonitorLine(MonitorLine(message, fix.y, fix.x));
  // the sport figures, the nearest waypoint, the alarms and zones, the sightseeing marks
  for (Feature* feature : program_.features.All()) feature->OnFix(event);

  FixGateInput gate;
  gate.kind = message.kind;
  gate.repeatKind = message.repeatKind;
  gate.batterySaveMode =
      program_.receiver ? program_.receiver->BatterySaveMode() : program_.settings.gps.batterySaveMode;
  gate.platformOrSensorInterface = message.protocol == kProtocolPlatformGps || message.protocol == kProtocolSensor;
  gate.satellitesViewShowing = currentView_ == kViewSatellites;
  if (!ShouldProcessFix(gate)) return;

  if (RepaintsEveryFix(currentView_)) {
    RequestRepaint();
  } else if (currentView_ == kViewSatellites) {
    bool changed =
        message.fix ? message.satelliteDataChanged : program_.receiver && program_.receiver->SatelliteDataChanged();
    if (changed) RequestRepaint();
  } else if (currentView_ == kViewFlight || currentView_ == kViewDrive) {
    if (MainTrackState() != TrackState::Playing) RequestRepaint();
  }
  // the map heads up in the flight and drive views, and follows the position on the map views
  for (Feature* feature : program_.features.All()) feature->OnFixPassed(event);
}

// Timers 1 (recording backup), 2 (time counters, sport time, zone sound, statistics), 3, 5, 6
// (tracking upload, pursuit poll, SMS report, each only when switched on), 4 (turn warnings) are
// the feature areas' work; 7 repeats a held map button.
void MainWindow::OnTimer(int id) {
  Features& features = program_.features;
  const SettingsValues& s = program_.settings;
  switch (id) {
    case 2: {
      int seconds = features.views->SportTimingRuns() ? 1 : 5;
      program_.times.up += seconds;
      if (features.gps->IsOpen()) program_.times.run += seconds;
      if (MainTrackState() != TrackState::Idle) program_.times.track += seconds;
      break;
    }
    case 3:
      if (!s.trackingEnabled) return;
      break;
    case 5:
      if (!s.pursuitEnabled) return;
      break;
    case 6:
      if (!s.smsTrackingEnabled) return;
      break;
    case 7:
      if (repeating_) {
        Point p = pressPosition_;
        program_.platform.uiThread.Post([this, p] {
          if (repeating_) LeftButtonDown(p.x, p.y);
        });
      }
      return;
    default:
      break;
  }
  for (Feature* feature : features.All()) feature->OnTimer(id);
  if (id == 2) features.views->RefreshStatistics();
}

void MainWindow::OnPaint(Canvas& canvas) {
  Size size = canvas.GetSize();
  canvas.FillRect({0, 0, size.width, size.height}, program_.scheme.Bk());
  Feature* painter = program_.features.ViewOwner(currentView_);
  if (painter && painter->Paint(canvas, currentView_)) return;
  // A view its area does not paint shows its title.
  canvas.SetTextColour(program_.scheme.Info());
  canvas.DrawText(title_, {0, 0, size.width, size.height}, kTextCenter | kTextVCenter | kTextSingleLine);
}

}  // namespace norvane
