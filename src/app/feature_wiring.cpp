#include "app/feature_wiring.h"

#include "app/general_options.h"
#include "app/program.h"

namespace norvane {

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

void InstallFeatures(Program& program, WindowControl& window) {
  program.features.options = std::make_unique<GeneralOptions>(program, window);
  InstallGps(program, window);
}

}  // namespace norvane
