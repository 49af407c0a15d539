#pragma once

#include <memory>

namespace norvane {
class TextTable;
class Tracks;
class Waypoints;
struct MainDocument;
struct Platform;
struct SettingsValues;
}  // namespace norvane

namespace norvane::test {

// The track and waypoint library objects of a program, made apart from the window's headers
// (their command names overlap the window's own), for the formats wiring.
struct FormatsAreas;
struct FormatsAreasDeleter {
  void operator()(FormatsAreas* areas) const;
};
std::unique_ptr<FormatsAreas, FormatsAreasDeleter> MakeFormatsAreas(const Platform& platform, const TextTable& texts,
                                                                    MainDocument& main, SettingsValues& settings);
Tracks& AreaTracks(FormatsAreas& areas);
Waypoints& AreaWaypoints(FormatsAreas& areas);

}  // namespace norvane::test
