#pragma once

#include <span>
#include <string>

#include "core/units.h"
#include "gps/gps_types.h"
#include "tracks/track_types.h"

namespace norvane {

// The navigation variables, shared by the GPS reader thread (the navigation step) and the UI
// thread (starts, "Recalculate route", the turn search and the turn timer). Navigation guards
// them with one lock; the functions below take them as plain data.
struct NavigationVars {
  unsigned targetIndex = 0;   // the current target point of the route
  bool forceAdvance = false;  // the next step skips the target and re-chooses
  double passDistTarget = 0;  // km, stored by the first passing test (0 = not stored)
  double passDistNext = 0;    // km
  int passCounter = 0;        // passing accumulator
  bool turnAhead = false;     // a sharp turn lies within the warning range
  int turnWarnings = 0;       // consecutive turn-warning ticks
};

// The settings the navigation reads (cfg\norv), copied on the UI thread.
struct NavigationSettings {
  int rws = 3;         // passing: accumulated km/h before the target counts as passed
  int wrm = 15;        // metres: a target this near is reached
  int wrs = 10;        // seconds: a target this soon is reached
  int muw = 300;       // turn warning distance in the short unit
  int msw = 10;        // turn warning time, seconds
  int swa = 45;        // turn angle, degrees
  bool swt = true;     // sound the turn warnings
  bool slw = false;    // speed-warning sound
  int dmvl = 0;        // long-distance unit
  bool use3D = false;  // D measures in 3D (a 3D map mode with tid on)
};

// What a step did besides changing the variables.
struct StepResult {
  bool arrived = false;   // the last point was reached: the state goes idle, timer 4 stops, "OK"
  int newSpeedLimit = 0;  // a route point's limit to adopt as the high limit ("SPD"), 0 none
};

// The distance measure of the navigation: Distance3D with the fix's altitude when use3D, else
// Distance2D; kilometres.
double NavigationDistance(const GPS_CURRENT& a, const TrackPoint& b, bool use3D);

// The index of the route point nearest to the fix by D, the first one on ties.
unsigned NearestRoutePoint(std::span<const TrackPoint> route, const GPS_CURRENT& fix, bool use3D);

// The navigation step for a valid fix (speed limit, arrival, passing test, advance and the
// nearest-point re-choice). `highSpeedLimit` is the high limit in force.
StepResult NavigateStep(NavigationVars& vars, std::span<const TrackPoint> route, const GPS_CURRENT& fix,
                        const NavigationSettings& settings, int highSpeedLimit);

// The look-ahead search for the next sharp turn from the target on. Does not change the vars.
struct TurnSearch {
  bool found = false;
  float angle = 0;         // radians, relative to the course: the turn's, or the first bearing
  double distance = 0;     // long unit, to the turn's start; 0 when none
  float firstBearing = 0;  // radians, the bearing of the first segment against the course
};
TurnSearch SearchNextTurn(std::span<const TrackPoint> route, unsigned targetIndex, const GPS_CURRENT& fix,
                          const NavigationSettings& settings);

// The navigation panel's figures.
struct NavigationFigures {
  unsigned target = 0, count = 0;  // 1-based target number and route length
  double targetDistance = 0;       // long unit
  int targetSeconds = -1;          // -1 when the speed is 0
  double endDistance = 0;          // long unit
  int endSeconds = -1;
  // "%u/%u"
  std::string PositionText() const;
  // The adaptive distance text, CR LF and the "%02u:%02u:%02u" time (empty at speed 0); `toEnd`
  // for the distance to the end.
  std::string DistanceText(bool toEnd, const UnitSettings& units) const;
};
NavigationFigures Progress(std::span<const TrackPoint> route, unsigned targetIndex, const GPS_CURRENT& fix, int dmvl);

// "%02u:%02u:%02u" of whole seconds.
std::string ClockText(unsigned seconds);

}  // namespace norvane
