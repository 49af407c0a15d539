/*
 * Makes a real Tracks and Waypoints pair over one stub window and hands them out by reference
 * while the owning pointer lives.
 */
#include "formats_areas.h"

#include "core/text.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/tracks.h"
#include "waypoints/waypoints.h"

namespace norvane::test {

namespace {

// Serves both window interfaces at once: the current view is always 1, commands return 0 and
// repaint requests are ignored.
struct AreasWindow : TracksWindow, WaypointsWindow {
  int CurrentView() const override { return 1; }
  int SendCommand(int, intptr_t) override { return 0; }
  void RequestRepaint(bool) override {}
};

}  // namespace

struct FormatsAreas {
  FormatsAreas(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings)
      : tracks(platform, texts, main, settings, window), waypoints(platform, texts, main, settings, window) {
    waypoints.Start();
  }
  // Declared before the areas so it is constructed before they take it by reference.
  AreasWindow window;
  Tracks tracks;
  Waypoints waypoints;
};

// Defined where the type is complete, so the header's unique_ptr can be destroyed in files that
// see only the forward declaration.
void FormatsAreasDeleter::operator()(FormatsAreas* areas) const {
  delete areas;
}

std::unique_ptr<FormatsAreas, FormatsAreasDeleter> MakeFormatsAreas(const Platform& platform, const TextTable& texts,
                                                                    MainDocument& main, SettingsValues& settings) {
  return std::unique_ptr<FormatsAreas, FormatsAreasDeleter>(new FormatsAreas(platform, texts, main, settings));
}

Tracks& AreaTracks(FormatsAreas& areas) {
  return areas.tracks;
}
Waypoints& AreaWaypoints(FormatsAreas& areas) {
  return areas.waypoints;
}

}  // namespace norvane::test
