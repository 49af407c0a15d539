#pragma once

#include <span>

#include "feature/tracks_feature.h"

namespace norvane {

// The command ids of the track area; 503, 1203, 1204 ("End Recording", also "End Playing"), 1253
// and 1904 are the seam's (feature/tracks_feature.h).
enum TrackCommand : int {
  kCmdStartRecording = 1202,
  kCmdMarkNow = 1215,
  kCmdStartWalking = 1221,
  kCmdStartDriving = 1222,
  kCmdStartFlying = 1223,
  kCmdEndAndReturn = 1224,  // "End Recording and start return trip", "Return" of "Wander around"
  kCmdInMap = 1251,
  kCmdDuplicateTrack = 1252,
  kCmdDeleteTracks = 1254,
  kCmdTrackLength = 1255,
  kCmdRunReversed = 1256,
  kCmdRenameTrack = 1257,
  kCmdAddCategory = 1258,
  kCmdNormalize = 1259,
  kCmdMoveToCategory = 1260,
  kCmdRoundNormalize = 1265,
  kCmdTrackLength3D = 1266,
  kCmdNormalize3D = 1268,
  kCmdRoundNormalize3D = 1269,
  kCmdOverlayTrack = 1275,
  kCmdOverlayZone = 1276,
  kCmdOverlayPenColour = 1278,
  kCmdOverlayBrushColour = 1279,
  kCmdClearMap = 1280,
  kCmdAllowedZone = 1281,
  kCmdForbiddenZone = 1282,
  kCmdClearZones = 1283,
  kCmdOverlayTransportRoute = 1284,
  kCmdWanderStart = 1285,
  kCmdReturnTrip = 1286,  // sent by the return trip: play the reversed main track
  kCmdAssociateFile = 1361,
  kCmdAssociatePicture = 1362,
  kCmdAssociateVoice = 1363,
  kCmdRemoveAssociations = 1364,
  kCmdJoinStart = 1401,
  kCmdSplitTrack = 1402,
  kCmdJoinSelected = 1403,
  kCmdJoinClear = 1404,
  kCmdJoinFinish = 1405,
};

// The window's view commands and views the track area uses.
inline constexpr int kCmdViewPath = 213;
inline constexpr int kViewIdMap = 4, kViewIdTracks = 6, kViewIdPath = 13, kViewIdDrive = 29;

// The timers the track area meets: the one-minute backup, and the playback's turn timer that an
// ending stops.
inline constexpr int kTimerBackup = 1, kTimerTurn = 4;

// A range of command ids, both ends included.
struct TrackCommandRange {
  int first, last;
  constexpr bool Contains(int id) const { return id >= first && id <= last; }
};

// The ids the track area owns. 1361 to 1364 (the track associations) lie inside the association
// range of the waypoint area, which hands them on.
inline constexpr TrackCommandRange kTrackCommandRanges[] = {
    {kCmdTrackDrawingMode, kCmdTrackDrawingMode}, {1201, 1229}, {1251, 1290},
    {kCmdAssociateFile, kCmdRemoveAssociations},  {1401, 1499}, {kCmdRecordOptions, kCmdRecordOptions},
};

constexpr bool IsTrackCommand(int id) {
  for (const TrackCommandRange& range : kTrackCommandRanges)
    if (range.Contains(id)) return true;
  return false;
}

}  // namespace norvane
