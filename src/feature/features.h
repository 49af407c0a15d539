#pragma once

#include <array>
#include <memory>

#include "feature/alarms_feature.h"
#include "feature/formats_feature.h"
#include "feature/gps_feature.h"
#include "feature/maps_feature.h"
#include "feature/navigation_feature.h"
#include "feature/online_feature.h"
#include "feature/options_feature.h"
#include "feature/tools_feature.h"
#include "feature/tracks_feature.h"
#include "feature/views_feature.h"
#include "feature/waypoints_feature.h"

namespace norvane {

// The feature areas of one program, each behind its interface. An area starts as its empty
// shell (the interface itself: it owns its commands and views and does nothing with them); the
// program puts the area's own implementation in its place. Never null.
//
// UI thread: the areas are put in place before the window starts running and stay until the
// program ends; the reader thread reaches them only through the receiver's hooks.
struct Features {
  Features();
  ~Features();
  Features(const Features&) = delete;
  Features& operator=(const Features&) = delete;

  std::unique_ptr<GpsFeature> gps;
  std::unique_ptr<TracksFeature> tracks;
  std::unique_ptr<ViewsFeature> views;
  std::unique_ptr<AlarmsFeature> alarms;
  std::unique_ptr<WaypointsFeature> waypoints;
  std::unique_ptr<NavigationFeature> navigation;
  std::unique_ptr<MapsFeature> maps;
  std::unique_ptr<OnlineFeature> online;
  std::unique_ptr<FormatsFeature> formats;
  std::unique_ptr<ToolsFeature> tools;
  std::unique_ptr<OptionsFeature> options;

  // Every area, in the order their steps run: per fix the sport figures come before the
  // nearest waypoint, the alarms and zones, then the sightseeing marks, then the map follows.
  std::array<Feature*, 11> All() const;
  // The area that owns a command id, or null.
  Feature* CommandOwner(int id) const;
  // The area that shows a view id, or null.
  Feature* ViewOwner(int viewId) const;
};

}  // namespace norvane
