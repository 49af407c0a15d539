#pragma once

#include <span>
#include <string>
#include <vector>

#include "gps/gps_types.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class SoundCues;
class XMLDocument;
class XMLElement;

// One waypoint alarm. The stored form is an element A below WyAlarms (directly below the root of
// the main document) with the attributes n, x, y, z, d, s in that order.
struct WAYPOINTALARM {
  std::string name;            // at most 99 bytes
  double x = 0, y = 0, z = 0;  // z = 0: a 2D alarm
  float radius = 0;            // long-distance unit; negative also warns on leaving
  std::string sound;           // path of the sound file (may be empty)
  double lastDistance = 0;     // long-distance unit, from the last check
  int inside = 0;              // 1 while the fix is within the radius
};

// The alarms' element of the main document, created when missing.
XMLElement& WyAlarmsElement(XMLDocument& document);

// Rebuilds the list from WyAlarms, in document order; missing attributes read as an empty name
// and 0; lastDistance and inside start at 0.
std::vector<WAYPOINTALARM> LoadAlarms(XMLDocument& document);

// Appends an alarm element (x, y, z and d narrowed to single precision, written with "%f").
void AddAlarmElement(XMLDocument& document, const std::string& name, double x, double y, double z, double radius,
                     const std::string& sound);

// The per-message check of every alarm, in order: the distance (2D when z is 0, else 3D with the
// fix's altitude) in the long-distance unit dmvl; leaving the radius of a negative-radius alarm
// sounds, entering any radius sounds once. UI thread.
void CheckWaypointAlarms(std::vector<WAYPOINTALARM>& alarms, const GPS_CURRENT& fix, int dmvl, SoundCues& cues);

// The nearest entry of the flat list by 2D distance in the unit dmvl: its 1-based number and
// distance go into fix.nearestWaypoint and fix.nearestDistance (0 and 0 for an empty list). The
// first one wins on ties. UI thread (the list is read under its own lock).
void CheckNearestWaypoint(GPS_CURRENT& fix, std::span<const WAYPOINT> waypoints, int dmvl);

}  // namespace norvane
