#pragma once

#include "feature/navigation_feature.h"
#include "feature/waypoints_feature.h"

namespace norvane {

// The command ids of the waypoint area; 358 and the views 7 and 18 are the seam's
// (feature/waypoints_feature.h, feature/view_ids.h), "Go" 1245 and "Go at distance..." 1250 the
// navigation's (feature/navigation_feature.h).
enum WaypointCommand : int {
  kCmdAroundTrack = 1230,           // "Create Track..."
  kCmdAroundTrackInMap = 1231,      // "Track in Map..."
  kCmdAroundArea = 1232,            // "Area in Map..."
  kCmdAroundAllowedZone = 1233,     // "Allowed Zone in Map..."
  kCmdAroundForbiddenZone = 1234,   // "Forbidden Zone in Map..."
  kCmdAroundTransportRoute = 1235,  // "Transport Route in Map..."
  kCmdEditWaypoint = 1240,
  kCmdAddManually = 1241,
  kCmdAddCurrentPosition = 1242,
  kCmdDeleteWaypoints = 1244,
  kCmdMoveWaypoint = 1246,
  kCmdAddWaypointCategory = 1249,
  kCmdWpAssociateFile = 1351,
  kCmdWpAssociatePicture = 1352,
  kCmdWpAssociateSound = 1353,
  kCmdWpRemoveAssociations = 1354,
  kCmdAddSights = 1355,
  kCmdClearSights = 1356,
  kCmdLoadSights = 1357,
  kCmdSaveSights = 1358,
  kCmdViewInLiveMap = 1399,
  kCmdViewInMap = 1400,
};

// The views the area fills or answers.
inline constexpr int kViewNearest = 16, kViewContacts = 17;
inline constexpr int kCmdViewNearest = 216, kCmdViewContacts = 217, kCmdViewSpaceWaypoints = 218;

// True for the commands Waypoints::OnCommand takes: 358, 1230 to 1250, 1351 to 1358, 1399, 1400.
inline bool IsWaypointCommand(int id) {
  return id == kCmdSightseeingMode || (id >= 1230 && id <= 1250) || (id >= 1351 && id <= 1358) ||
         id == kCmdViewInLiveMap || id == kCmdViewInMap;
}

}  // namespace norvane
