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

OnlineServices& InstallOnline(Program& program, WindowControl& window, Waypoints* waypoints) {
  GpsReceiver* receiver = program.receiver.get();
  OnlineLinks links{[receiver] { return receiver ? receiver->Fix() : GPS_CURRENT{}; }, waypoints};
  auto online = std::make_unique<OnlineServices>(program.platform, program.settings, program.main, window, links);
  OnlineServices& installed = *online;
  program.features.online = std::move(online);
  return installed;
}

void InstallFeatures(Program& program, WindowControl& window) {
  program.features.options = std::make_unique<GeneralOptions>(program, window);
  InstallGps(program, window);
  InstallOnline(program, window, nullptr);
}

}  // namespace norvane
