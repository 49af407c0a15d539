#pragma once

#include <memory>

#include "feature/window_control.h"
#include "formats/formats.h"
#include "gps/gps_control.h"
#include "online/online_services.h"

namespace norvane {

struct Program;
class ViewsArea;
class ViewsLinks;
class TrackMap;
class WaypointMap;
class WaypointOnline;
class Alarms;
class Navigation;
class Tracks;
class Waypoints;
class AlarmsArea;
class NavigationArea;
class TracksArea;
class WaypointsArea;

// What the start of a run decides about the wiring beyond the program itself.
struct WiringOptions {
  bool simRunTrack = false;  // started with "-simruntrack": a track run skips the play options
};

struct TrackAreas;

// Puts the program's own feature areas in place of their empty shells, once the program is
// initialised (the receiver and the main document exist) and its window exists, before the
// window starts running. Gives back the track areas (InstallTrackAreas) for the links to them.
TrackAreas InstallFeatures(Program& program, WindowControl& window, const WiringOptions& options = {});

// The GPS area alone: the connection and the simulation behind the GPS menu.
GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options = {});

// The views area alone: the painted views, the statistics and sport lists, the scheme's dialogs
// and the user screens, reading the other areas through `links` (none: the program's own, which
// asks the areas' interfaces and, when given, the track areas' library objects).
ViewsArea& InstallViews(Program& program, WindowControl& window, const TrackAreas* areas = nullptr,
                        std::unique_ptr<ViewsLinks> links = nullptr);
// The alarm, navigation, track and waypoint areas, one by one in this order (each takes the ones
// before it). `map` is the map view as the track area and the navigation reach it, `waypointMap`
// the one the waypoint area centres; either may be null (no zoom, fit or centring then).
AlarmsArea& InstallAlarms(Program& program, WindowControl& window);
NavigationArea& InstallNavigation(Program& program, WindowControl& window, AlarmsArea& alarms, TrackMap* map,
                                  const WiringOptions& options = {});
TracksArea& InstallTracks(Program& program, WindowControl& window, AlarmsArea& alarms, NavigationArea& navigation,
                          TrackMap* map);
WaypointsArea& InstallWaypoints(Program& program, WindowControl& window, AlarmsArea& alarms, NavigationArea& navigation,
                                TracksArea& tracks, WaypointMap* waypointMap = nullptr);

// Those four areas and their library objects, for the areas that link to them (the map's markers
// and layers, the importers and exporters, the online area). They live as long as the program.
struct TrackAreas {
  AlarmsArea& alarmsArea;
  NavigationArea& navigationArea;
  TracksArea& tracksArea;
  WaypointsArea& waypointsArea;
  Alarms& alarms;
  Navigation& navigation;
  Tracks& tracks;
  Waypoints& waypoints;

  // UI thread, while wiring (the maps and online areas may be made after these): the map view of
  // the track area, the navigation and the waypoint area's centring, and the online area of the
  // waypoint area. Null: none.
  void LinkMap(TrackMap* map, WaypointMap* waypointMap) const;
  void LinkOnline(WaypointOnline* online) const;
};

// The four areas above in their order.
TrackAreas InstallTrackAreas(Program& program, WindowControl& window, TrackMap* map, WaypointMap* waypointMap = nullptr,
                             const WiringOptions& options = {});

// The online area (tracking, pursuit, SMS tracking, the live map). Its pursuit targets join the
// flat list of `waypoints` (null: no targets); the waypoint area is linked back to it with
// TrackAreas::LinkOnline (InstallFeatures does both).
OnlineServices& InstallOnline(Program& program, WindowControl& window, Waypoints* waypoints);

// The Tools area: the calculators over the maps area's map (whatever area the maps are when it
// paints), the camera options, and the pictures for the position kept with the waypoints of
// `waypoints` (null: none). UI thread, while wiring.
class ToolsArea;
ToolsArea& InstallTools(Program& program, WindowControl& window, Waypoints* waypoints = nullptr);

// The interchange formats (import and export commands 1301 to 1333) over the track and waypoint
// areas, which live as long as the program's features.
Formats& InstallFormats(Program& program, WindowControl& window, Tracks& tracks, Waypoints& waypoints);

}  // namespace norvane
