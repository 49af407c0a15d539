#pragma once

#include "tracks/track_commands.h"

namespace norvane {

// The string-table texts the waypoint area shows.
enum WaypointText : unsigned {
  kTextCategory = 107,
  kTextTrack = 108,
  kTextRadius = 110,
  kTextPoints = 111,
  kTextName = 112,
  kTextWaypoint = 113,
  kTextAroundTrack = 204,
  kTextEnterTrackName = 402,
  kTextChooseCategory = 408,
  kTextEnterRadius = 414,
  kTextHowManyPoints = 415,
  kTextEnterName = 416,
  kTextDeleteSelected = 417,
  kTextRecordMessage = 507,
  kTextContactsWmOnly = 602,
  kTextNoSightseeingList = 611,
  kTextInvalidPosition = 701,
};

// The main window's view commands the area switches to (kCmdViewMap, kCmdViewTracks) are the
// track area's.

}  // namespace norvane
