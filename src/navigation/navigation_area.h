#pragma once

#include "feature/navigation_feature.h"
#include "feature/window_control.h"
#include "navigation/navigation.h"
#include "tracks/tracks_area.h"

namespace norvane {

// The navigation behind the window's seam: the Navigation library object it owns. It is also
// the track area's playback (Playback()), whose reader-thread step the track area runs inside
// the recorder's lock. UI thread for every step here.
class NavigationArea : public NavigationFeature {
 public:
  // `links.map` is replaced by a link that SetMap fills (now or later), starting with the one given.
  NavigationArea(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
                 SoundCues& cues, SpeedLimits& limits, WindowControl& window, NavigationLinks links);

  // UI thread, while wiring: the map view (null: none).
  void SetMap(TrackMap* map) { map_.SetTarget(map); }

  Navigation& Library() { return navigation_; }
  TrackPlayback& Playback() { return navigation_; }

  // Feature
  int OnCommand(int id, intptr_t param) override { return navigation_.OnCommand(id, param); }
  // Timer 4: the turn warning.
  void OnTimer(int id) override { navigation_.OnTimer(id); }
  void Start() override { navigation_.Start(); }
  void Shutdown() override { navigation_.Shutdown(); }

  // NavigationFeature
  void ForceAdvance() override { navigation_.ForceAdvance(); }

 private:
  NavigationLinks WithMapLink(NavigationLinks& links);

  TracksWindowLink window_;
  TrackMapLink map_;
  Navigation navigation_;
};

}  // namespace norvane
