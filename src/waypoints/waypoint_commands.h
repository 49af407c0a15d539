#pragma once

namespace norvane {

// The command ids of the waypoint area.
enum WaypointCommand : int {
  kCmdSightseeingMode = 358,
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
  kCmdGo = 1245,
  kCmdMoveWaypoint = 1246,
  kCmdAddWaypointCategory = 1249,
  kCmdGoAtDistance = 1250,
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
inline constexpr int kViewWaypoints = 7, kViewNearest = 16, kViewContacts = 17, kViewSpaceWaypoints = 18;
inline constexpr int kCmdViewWaypoints = 207, kCmdViewNearest = 216, kCmdViewContacts = 217,
                     kCmdViewSpaceWaypoints = 218;
inline constexpr int kCmdBack = 999;

// True for the commands Waypoints::OnCommand takes: 358, 1230 to 1250, 1351 to 1358, 1399, 1400.
inline bool IsWaypointCommand(int id) {
  return id == kCmdSightseeingMode || (id >= 1230 && id <= 1250) || (id >= 1351 && id <= 1358) ||
         id == kCmdViewInLiveMap || id == kCmdViewInMap;
}

}  // namespace norvane
