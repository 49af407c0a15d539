/*
 * Wires the owned Navigation with the caller's links, except that the map link becomes the area's
 * own forwarding link map_.
 */
#include "navigation/navigation_area.h"

namespace norvane {

NavigationArea::NavigationArea(const Platform& platform, const TextTable& texts, MainDocument& main,
                               SettingsValues& settings, SoundCues& cues, SpeedLimits& limits, WindowControl& window,
                               NavigationLinks links)
    : window_(window), navigation_(platform, texts, main, settings, cues, limits, window_, WithMapLink(links)) {}

// Runs inside navigation_'s initializer, which works only because map_ is declared earlier and so
// is already constructed.
NavigationLinks NavigationArea::WithMapLink(NavigationLinks& links) {
  map_.SetTarget(links.map);
  links.map = &map_;
  return std::move(links);
}

}  // namespace norvane
