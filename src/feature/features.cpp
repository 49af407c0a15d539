/*
 * Creates each area as its empty shell and answers owner lookups by scanning All() in order,
 * returning the first area whose table holds the id.
 */
#include "feature/features.h"

#include <algorithm>

namespace norvane {

Features::Features()
    : gps(std::make_unique<GpsFeature>()),
      tracks(std::make_unique<TracksFeature>()),
      views(std::make_unique<ViewsFeature>()),
      alarms(std::make_unique<AlarmsFeature>()),
      waypoints(std::make_unique<WaypointsFeature>()),
      navigation(std::make_unique<NavigationFeature>()),
      maps(std::make_unique<MapsFeature>()),
      online(std::make_unique<OnlineFeature>()),
      formats(std::make_unique<FormatsFeature>()),
      tools(std::make_unique<ToolsFeature>()),
      options(std::make_unique<OptionsFeature>()) {}

Features::~Features() = default;

std::array<Feature*, 11> Features::All() const {
  // Navigation comes third here, right after tracks, although its member is declared later.
  return {gps.get(),  tracks.get(), navigation.get(), views.get(), alarms.get(), waypoints.get(),
          maps.get(), online.get(), formats.get(),    tools.get(), options.get()};
}

Feature* Features::CommandOwner(int id) const {
  // Id 1245: the tracks' ranges skip it and the navigation's {1245, 1245} matches first.
  for (Feature* feature : All())
    for (const CommandRange& range : feature->Commands())
      if (range.Contains(id)) return feature;
  // Ids outside every table, such as 1000, give null.
  return nullptr;
}

Feature* Features::ViewOwner(int viewId) const {
  for (Feature* feature : All()) {
    std::span<const int> views = feature->Views();
    if (std::find(views.begin(), views.end(), viewId) != views.end()) return feature;
  }
  return nullptr;
}

}  // namespace norvane
