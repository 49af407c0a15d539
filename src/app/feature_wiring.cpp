#include "app/feature_wiring.h"

#include "app/general_options.h"
#include "app/maps_wiring.h"
#include "app/program.h"

namespace norvane {

GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options) {
  auto gps = std::make_unique<GpsControl>(*program.receiver, program.simulation, program.platform,
                                          *program.main.document, *program.texts, window, program.features, options);
  GpsControl& installed = *gps;
  program.features.gps = std::move(gps);
  return installed;
}

void InstallFeatures(Program& program, WindowControl& window) {
  program.features.options = std::make_unique<GeneralOptions>(program, window);
  InstallGps(program, window);
  if (program.images) InstallMaps(program, window, *program.images);
}

}  // namespace norvane
