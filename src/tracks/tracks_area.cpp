/*
 * Builds the track area: its map and association links are swapped for forwarding objects it owns,
 * so Tracks keeps fixed pointers while SetMap and SetAssociations can fill the real targets later.
 */
#include "tracks/tracks_area.h"

namespace norvane {

TracksArea::TracksArea(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
                       WindowControl& window, TracksLinks links)
    : window_(window) {
  // The given targets are kept as starting values; map_ and associations_ are declared before
  // tracks_, so they exist before Tracks receives their addresses.
  map_.SetTarget(links.map);
  links.map = &map_;
  associations_.target = links.associations;
  links.associations = &associations_;
  tracks_ = std::make_unique<Tracks>(platform, texts, main, settings, window_, std::move(links));
}

}  // namespace norvane
