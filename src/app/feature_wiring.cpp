#include "app/feature_wiring.h"

#include "alarms/alarms_area.h"
#include "app/general_options.h"
#include "app/map_links.h"
#include "app/maps_wiring.h"
#include "app/program.h"
#include "navigation/navigation_area.h"
#include "tools/tools_area.h"
#include "tracks/tracks_area.h"
#include "views/views_area.h"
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

// What the views read of the other areas: the track state through the seam, and, once the
// track areas are there, the recorded points and distances, the speed limits, the navigation
// figures, the waypoint names and the pursuit targets through their library objects; the map's
// mode and picture through the maps area (PaintMapPart). What no area offers keeps the harmless
// answer of ViewsLinks. UI thread.
class ProgramViewsLinks : public ViewsLinks {
 public:
  ProgramViewsLinks(Program& program, const TrackAreas* areas) : program_(program) {
    if (areas) areas_.emplace(*areas);
  }

  int MainTrackState() const override { return int(program_.features.tracks->State()); }
  unsigned RecordedPoints() const override { return areas_ ? unsigned(areas_->tracks.MainTrack().PointCount()) : 0; }
  double TrackDistance(bool threeD) const override {
    if (!areas_) return 0;
    Recorder& recorder = areas_->tracks.MainTrack();
    return threeD ? recorder.Total3D() : recorder.Total2D();
  }
  int LowSpeedLimit() const override { return areas_ ? areas_->alarms.Limits().Low() : 0; }
  int HighSpeedLimit() const override { return areas_ ? areas_->alarms.Limits().High() : 0; }
  NavigationStatus Navigation(const GPS_CURRENT& fix) const override {
    NavigationStatus status;
    if (!areas_) return status;
    const NavigationFigures figures = areas_->navigation.NavigationProgress(fix);
    status.targetNumber = figures.target;
    status.pointCount = figures.count;
    status.targetDistance = figures.targetDistance;
    status.endDistance = figures.endDistance;
    const unsigned index = areas_->navigation.Vars().targetIndex;
    areas_->tracks.MainTrack().WithMainTrack([&status, index](TRACK_PARAMS& track) {
      if (index >= track.points.size()) return;
      status.active = true;
      status.targetX = track.points[index].x;
      status.targetY = track.points[index].y;
    });
    return status;
  }
  std::string_view WaypointName(int number) const override {
    if (!areas_ || number <= 0 || !areas_->waypoints.List().Get(size_t(number - 1), waypoint_)) return {};
    return norvane::WaypointName(waypoint_);
  }
  bool Map3D() const override { return program_.features.maps->Is3D(); }
  bool MapCartesian2D() const override { return program_.features.maps->IsCartesian2D(); }
  // The pursuit targets at the end of the flat waypoint list (the online area's poll moves them),
  // numbered from 1 like their names; valid during the paint. The recording keeps no point
  // limit, so PointLimit keeps its answer 0.
  std::span<const PursuedObject> Pursued() const override {
    pursued_.clear();
    if (!areas_) return {};
    areas_->waypoints.List().Read([this](std::span<const WAYPOINT> items, size_t documentCount) {
      for (size_t i = documentCount; i < items.size(); ++i)
        if (items[i].kind == kWaypointPursuitTarget)
          pursued_.push_back({unsigned(i - documentCount + 1), items[i].x, items[i].y});
    });
    return pursued_;
  }
  bool PaintMap(Canvas& canvas, int viewId, const Rect& area) override {
    return program_.features.maps->PaintMapPart(canvas, viewId, area);
  }
  void TimeCounters(uint64_t& up, uint64_t& run, uint64_t& track) const override {
    up = program_.times.up, run = program_.times.run, track = program_.times.track;
  }

 private:
  Program& program_;
  std::optional<TrackAreas> areas_;
  mutable WAYPOINT waypoint_;                   // the named waypoint's copy, read during the paint
  mutable std::vector<PursuedObject> pursued_;  // the targets as the last paint read them
};

// The views area with the links it reads through; the links live as long as the area.
class ProgramViewsArea : public ViewsArea {
 public:
  ProgramViewsArea(Program& program, WindowControl& window, std::unique_ptr<ViewsLinks> links)
      : ViewsArea(Parts(program, window, *links)), links_(std::move(links)) {}

 private:
  static ViewsParts Parts(Program& program, WindowControl& window, ViewsLinks& links) {
    return ViewsParts{program.platform,
                      program.platform.images,
                      program.main,
                      *program.texts,
                      program.settings,
                      program.scheme,
                      program.fonts,
                      program.backgrounds,
                      program.receiver.get(),
                      window,
                      links,
                      program.utcBiasMinutes};
  }
  std::unique_ptr<ViewsLinks> links_;
};

// The map of the calculator views: the maps area's map with their points, and its box. UI thread.
class ProgramCalculatorMap : public CalculatorMap {
 public:
  ProgramCalculatorMap(Features& features, WindowControl& window) : features_(features), window_(window) {}
  bool Paint(Canvas& canvas, int viewId, std::span<const GPS_POSITION> points, int kind) override {
    return features_.maps->PaintCalculator(canvas, viewId, points, kind);
  }
  std::optional<MapBox> Box() const override { return features_.maps->Box(); }
  void Show(const MapBox& box) override {
    features_.maps->SetBox(box);
    features_.maps->DragEnded();  // the dynamic map follows the new box
    window_.ClearRepaintThrottle();
    window_.RequestRepaint();
  }

 private:
  Features& features_;
  WindowControl& window_;
};

// The tools area with the map it paints through; the map lives as long as the area.
class ProgramToolsArea : public ToolsArea {
 public:
  ProgramToolsArea(Program& program, WindowControl& window, Waypoints* waypoints, std::unique_ptr<CalculatorMap> map)
      : ToolsArea(program.platform.ui, *program.texts, program.settings, program.main.document.get(), window,
                  ToolsLinks{CurrentFix(program), map.get(), waypoints}),
        map_(std::move(map)) {}

 private:
  std::unique_ptr<CalculatorMap> map_;
};

}  // namespace

ToolsArea& InstallTools(Program& program, WindowControl& window, Waypoints* waypoints) {
  return Put<ProgramToolsArea>(program.features.tools, program, window, waypoints,
                               std::make_unique<ProgramCalculatorMap>(program.features, window));
}

GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options) {
  auto gps = std::make_unique<GpsControl>(*program.receiver, program.simulation, program.platform,
                                          *program.main.document, *program.texts, window, program.features, options);
  GpsControl& installed = *gps;
  program.features.gps = std::move(gps);
  return installed;
}

Formats& InstallFormats(Program& program, WindowControl& window, Tracks& tracks, Waypoints& waypoints) {
  auto formats = std::make_unique<Formats>(program.platform, *program.texts, program.main, program.settings, window,
                                           tracks, waypoints);
  Formats& installed = *formats;
  program.features.formats = std::move(formats);
  return installed;
}

ViewsArea& InstallViews(Program& program, WindowControl& window, const TrackAreas* areas,
                        std::unique_ptr<ViewsLinks> links) {
  if (!links) links = std::make_unique<ProgramViewsLinks>(program, areas);
  auto views = std::make_unique<ProgramViewsArea>(program, window, std::move(links));
  ViewsArea& installed = *views;
  program.features.views = std::move(views);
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
  links.infoColour = [&program] { return program.scheme.Info(); };
  links.zoneColour = [&program] { return program.scheme.Zone(); };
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
  TrackAreas areas = InstallTrackAreas(program, window, nullptr, nullptr, options);
  // the maps draw the track area's layers, the main path, the playback and the waypoint
  // markers; the track areas zoom and fit the maps' view, the waypoint area centres it
  if (program.platform.images) {
    auto links = std::make_shared<MapLinks>(areas.tracks.MainTrack(), areas.waypoints);
    InstalledMaps maps =
        InstallMaps(program, window, *program.platform.images, &links->markers, &areas.tracks.Layers());
    // the map paint's reads (UI thread): the main path copied under the recorder's lock, the
    // playback's target from the navigation
    Recorder& recorder = areas.tracks.MainTrack();
    const Navigation& navigation = areas.navigation;
    maps.live.mainPath = [path = &links->mainPath] { return path->Read(); };
    maps.live.playbackIndex = [&recorder, &navigation] { return PlaybackIndexOf(recorder, navigation); };
    maps.live.playbackTarget = [&recorder, &navigation] { return PlaybackTargetOf(recorder, navigation); };
    links->waypointMap.emplace(maps.area.View());
    areas.LinkMap(&maps.trackMap, &*links->waypointMap);
    maps.live.links = std::move(links);
  }
  InstallViews(program, window, &areas);
  // the pursuit targets join the waypoint list; a waypoint's "Google Map" opens the live map
  areas.LinkOnline(&InstallOnline(program, window, &areas.waypoints));
  InstallFormats(program, window, areas.tracks, areas.waypoints);
  InstallTools(program, window, &areas.waypoints);
  return areas;
}

}  // namespace norvane
