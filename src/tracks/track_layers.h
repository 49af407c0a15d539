#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "tracks/track_element.h"
#include "tracks/track_types.h"

namespace norvane {

// The kinds of an added map layer that the track commands make.
enum OverlayKind : int { kOverlayTrack = 1, kOverlayZone = 5, kOverlayTransportRoute = 6 };
// The zone type of an overlay: 0 plain, 1 allowed zone, 2 forbidden zone.
enum ZoneType : int { kZonePlain = 0, kZoneAllowed = 1, kZoneForbidden = 2 };

// An added map layer: a stored track drawn over the map as a track, a zone or a transport route.
struct POINTDRAWINGX {
  std::vector<GPS_POSITION> points;  // the track's positions with their cells
  uint8_t flags = 0;
  int kind = kOverlayTrack;
  std::optional<Colour> penColour;   // none: the map's own colours
  std::optional<Colour> fillColour;  // none: the pen colour, else the map's own
  uint8_t reserved = 0;
  int zoneType = kZonePlain;
};

// What the track commands add to the map beside the main path: the overlays, the marked points of
// loaded tracks and the colours for the next overlays. UI thread only (the map painter and the
// zone check read it there).
struct TrackMapLayers {
  std::vector<POINTDRAWINGX> overlays;
  std::vector<MarkedPointName> markedNames;
  std::optional<Colour> overlayPen;    // "Select pen color...", none until chosen
  std::optional<Colour> overlayBrush;  // "Select brush color...", none until chosen
};

}  // namespace norvane
