#pragma once

#include <memory>
#include <optional>

#include "alarms/sound_cues.h"
#include "alarms/speed_limits.h"
#include "navigation/navigation.h"
#include "tracks/tracks_rig.h"

namespace norvane::test {

// The track area with the navigation as its playback, on the fake platform: the receiver's fix,
// the selected waypoint and the source kind are plain fields the test sets.
struct NavigationRig {
  NavigationRig() {
    main.document = std::make_unique<XMLDocument>();
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    main.trackLocation = dir.File("norvtrk.xml");
    NavigationLinks links;
    links.map = &map;
    links.map3D = [this] { return map3D; };
    links.selectedWaypoint = [this] { return selected; };
    links.currentFix = [this] { return fix; };
    links.simulated = [this] { return simulated; };
    navigation = std::make_unique<Navigation>(platform.Get(), texts, main, settings, cues, limits, window, links);
    TracksLinks trackLinks;
    trackLinks.map = &map;
    trackLinks.playback = navigation.get();
    tracks = std::make_unique<Tracks>(platform.Get(), texts, main, settings, window, std::move(trackLinks));
    window.tracks = tracks.get();
    navigation->SetMainTrack(tracks->MainTrack());
    tracks->Start();
    navigation->Start();
  }

  // The play options confirmed as they stand.
  void ConfirmOptions() {
    platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  }
  TrackState State() const { return tracks->State(); }
  std::vector<TrackPoint> Route() { return tracks->MainTrack().MainTrackCopy().points; }
  // The reader thread's step for the fix, as the receiver's per-fix hook runs it.
  void Feed(const GPS_CURRENT& f) {
    fix = f;
    tracks->OnReaderFix(f);
  }
  std::vector<std::string> Played() const { return platform.sound.played; }

  TrackDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  FakeTracksWindow window;
  FakeTrackMap map;
  SoundCues cues{platform.sound};
  SpeedLimits limits;
  bool map3D = false;
  std::optional<WAYPOINT> selected;
  GPS_CURRENT fix;
  bool simulated = false;
  std::unique_ptr<Navigation> navigation;
  std::unique_ptr<Tracks> tracks;
};

}  // namespace norvane::test
