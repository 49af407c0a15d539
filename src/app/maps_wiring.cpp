#include "app/maps_wiring.h"

#include "app/program.h"
#include "maps/maps_feature_area.h"

namespace norvane {

namespace {

struct LiveHolder {
  std::unique_ptr<ProgramMapLive> live;
};

// The maps area with the live state it paints from (a base before the area: made before it and
// gone after it).
class InstalledMapsFeature : private LiveHolder, public MapsAreaFeature {
 public:
  InstalledMapsFeature(std::unique_ptr<ProgramMapLive> live, const MapsFeatureParts& parts,
                       const MapsAreaSettings& settings)
      : LiveHolder{std::move(live)}, MapsAreaFeature(parts, settings) {}
  ProgramMapLive& Live() { return *live; }
};

}  // namespace

GPS_POSITION ProgramMapLive::Position() const {
  if (!program_.receiver) return {};
  GPS_CURRENT fix = program_.receiver->Fix();
  return {fix.x, fix.y, fix.z, fix.cellId, fix.mark};
}

double ProgramMapLive::Course() const {
  return program_.receiver ? program_.receiver->Fix().course : 0;
}

int ProgramMapLive::TrackState() const {
  return int(program_.features.tracks->State());
}

InstalledMaps InstallMaps(Program& program, WindowControl& window, ImageStore& images, const MapMarkerSource* markers,
                          const TrackMapLayers* layers) {
  auto live = std::make_unique<ProgramMapLive>(program);
  ProgramMapLive& liveRef = *live;
  const Platform& p = program.platform;
  MapsFeatureParts parts{window,     p.ui,    p.shell,          p.list,         images,       p.http,
                         p.uiThread, liveRef, program.settings, program.scheme, program.fonts};
  parts.document = program.main.document.get();
  parts.markers = markers;
  parts.layers = layers;
  auto maps = std::make_unique<InstalledMapsFeature>(
      std::move(live), parts, MapsAreaSettingsOf(program.settings, program.programDir, program.main.document.get()));
  InstalledMapsFeature& installed = *maps;
  program.features.maps = std::move(maps);
  return {installed.Area(), installed.Area().ForTracks(), liveRef};
}

ProgramMapLive* InstalledMapLive(Program& program) {
  auto* installed = dynamic_cast<InstalledMapsFeature*>(program.features.maps.get());
  return installed ? &installed->Live() : nullptr;
}

}  // namespace norvane
