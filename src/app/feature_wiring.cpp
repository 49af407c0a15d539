#include "app/feature_wiring.h"

#include "alarms/alarms_area.h"
#include "app/general_options.h"
#include "app/program.h"
#include "app/scheme_colours.h"
#include "navigation/navigation_area.h"
#include "tracks/tracks_area.h"
#include "waypoints/waypoints_area.h"

namespace norvane {

namespace {

// Puts an area in its slot and gives it back.
template <class Area, class Slot, class... Args>
Area& Put(std::unique_ptr<Slot>& slot, Args&&... args) {
  auto area = std::make_unique<Area>(std::forward<Args>(args)...);
  Area& installed = *area;
  slot = std::move(area);
  return installed;
}

// The platform with every cue going through the alarm area's cue table (its replacement files).
Platform WithSound(const Platform& p, Sound& sound) {
  return Platform{p.uiThread, p.ui,  p.timers, p.clock, p.list, p.serialPorts,
                  p.location, sound, p.http,   p.shell, p.tray, p.liveMap};
}

// UI thread: the receiver's fix as it stands (an invalid fix without a receiver).
std::function<GPS_CURRENT()> CurrentFix(Program& program) {
  return [&program] { return program.receiver ? program.receiver->Fix() : GPS_CURRENT{}; };
}

// UI thread: the source is (or, while none is open, would be) the simulation.
std::function<bool()> Simulating(Program& program) {
  return [&program] {
    auto* gps = dynamic_cast<GpsControl*>(program.features.gps.get());
    if (gps && gps->Connection().IsRunning()) return gps->Connection().IsSimulation();
    return program.main.document && ReadGpsSettings(*program.main.document).simulation;
  };
}

}  // namespace

GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options) {
  auto gps = std::make_unique<GpsControl>(*program.receiver, program.simulation, program.platform,
                                          *program.main.document, *program.texts, window, program.features, options);
  GpsControl& installed = *gps;
  program.features.gps = std::move(gps);
  return installed;
}

AlarmsArea& InstallAlarms(Program& program, WindowControl& window) {
  AlarmsLinks links;
  links.currentFix = CurrentFix(program);
  AlarmsArea& alarms = Put<AlarmsArea>(program.features.alarms, program.platform, *program.texts, program.main,
                                       program.settings, window, program.receiver.get(), std::move(links));
  // the receiver's fix-lost and fix-return cues take the replacement files too
  program.receiverSound.SetTarget(&alarms.Library().Cues());
  return alarms;
}

NavigationArea& InstallNavigation(Program& program, WindowControl& window, AlarmsArea& alarms, TrackMap* map,
                                  const WiringOptions& options) {
  NavigationLinks links;
  links.map = map;
  Features& features = program.features;
  links.map3D = [&features] { return features.maps->Is3D(); };
  // the waypoint list's selection as the waypoint area gives it (none while no waypoint row is
  // selected in a shown list)
  links.selectedWaypoint = [&features]() -> std::optional<WAYPOINT> {
    std::optional<PickedWaypoint> picked = features.waypoints->SelectedWaypoint();
    if (!picked) return std::nullopt;
    WAYPOINT waypoint;
    SetWaypointName(waypoint, picked->name);
    waypoint.x = picked->x, waypoint.y = picked->y, waypoint.z = picked->z;
    return waypoint;
  };
  links.currentFix = CurrentFix(program);
  links.simulated = Simulating(program);
  links.simRunTrack = options.simRunTrack;
  Alarms& cues = alarms.Library();
  return Put<NavigationArea>(program.features.navigation, WithSound(program.platform, cues.Cues()), *program.texts,
                             program.main, program.settings, cues.Cues(), cues.Limits(), window, std::move(links));
}

TracksArea& InstallTracks(Program& program, WindowControl& window, AlarmsArea& alarms, NavigationArea& navigation,
                          TrackMap* map) {
  TracksLinks links;
  links.map = map;
  links.playback = &navigation.Playback();
  links.receiver = program.receiver.get();
  links.infoColour = [&program] { return SchemeColour(ColourRole::Info, program.colourScheme, program.settings.cc); };
  links.zoneColour = [&program] { return SchemeColour(ColourRole::Zone, program.colourScheme, program.settings.cc); };
  // the statistics count the track time of this recording
  links.recordingStarted = [&program] { program.times.track = 0; };
  TracksArea& tracks = Put<TracksArea>(program.features.tracks, WithSound(program.platform, alarms.Library().Cues()),
                                       *program.texts, program.main, program.settings, window, std::move(links));
  navigation.Library().SetMainTrack(tracks.Library().MainTrack());
  return tracks;
}

WaypointsArea& InstallWaypoints(Program& program, WindowControl& window, AlarmsArea& alarms, NavigationArea& navigation,
                                TracksArea& tracks, WaypointMap* waypointMap) {
  WaypointsLinks links;
  links.map = waypointMap;
  links.tracks = &tracks.Library();
  links.currentFix = CurrentFix(program);
  links.simulating = Simulating(program);
  // the platform's own sound: a voice note records through it
  WaypointsArea& waypoints =
      Put<WaypointsArea>(program.features.waypoints, program.platform, *program.texts, program.main, program.settings,
                         window, std::move(links), &tracks, &navigation);
  tracks.SetAssociations(&waypoints.Library());
  alarms.SetSources(&waypoints.Library().List(), &tracks.Library().Layers());
  return waypoints;
}

TrackAreas InstallTrackAreas(Program& program, WindowControl& window, TrackMap* map, WaypointMap* waypointMap,
                             const WiringOptions& options) {
  AlarmsArea& alarms = InstallAlarms(program, window);
  NavigationArea& navigation = InstallNavigation(program, window, alarms, map, options);
  TracksArea& tracks = InstallTracks(program, window, alarms, navigation, map);
  WaypointsArea& waypoints = InstallWaypoints(program, window, alarms, navigation, tracks, waypointMap);
  return {alarms,           navigation,           tracks,           waypoints,
          alarms.Library(), navigation.Library(), tracks.Library(), waypoints.Library()};
}

void TrackAreas::LinkMap(TrackMap* map, WaypointMap* waypointMap) const {
  tracksArea.SetMap(map);
  navigationArea.SetMap(map);
  waypointsArea.SetMap(waypointMap);
}

void TrackAreas::LinkOnline(WaypointOnline* online) const {
  waypointsArea.SetOnline(online);
}

OnlineServices& InstallOnline(Program& program, WindowControl& window, Waypoints* waypoints) {
  OnlineLinks links{CurrentFix(program), waypoints};
  return Put<OnlineServices>(program.features.online, program.platform, program.settings, program.main, window,
                             std::move(links));
}

TrackAreas InstallFeatures(Program& program, WindowControl& window, const WiringOptions& options) {
  program.features.options = std::make_unique<GeneralOptions>(program, window);
  InstallGps(program, window);
  // the maps area gives the track areas its map once it is wired (TrackAreas::LinkMap); until
  // then there is none
  TrackAreas areas = InstallTrackAreas(program, window, nullptr, nullptr, options);
  // the pursuit targets join the waypoint list; a waypoint's "Google Map" opens the live map
  areas.LinkOnline(&InstallOnline(program, window, &areas.waypoints));
  return areas;
}

}  // namespace norvane
