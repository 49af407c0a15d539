#include "app/maps_wiring.h"

#include "app/program.h"
#include "maps/maps_feature_area.h"
#include "views/instruments.h"

namespace norvane {

namespace {

// The compass the map draws on itself ("Compass to map"): the instrument views' compass in the
// program's scheme and fonts, its ring coloured by the track state. UI thread (map paints).
class ViewsMapCompass : public MapCompass {
 public:
  explicit ViewsMapCompass(const Program& program) : program_(program) {}
  void Draw(Canvas& canvas, const Rect& square, double angle, int mode, Colour first, Colour second) override {
    painter_.Draw(canvas, program_.scheme, program_.fonts, square, angle, mode, first, second,
                  int(program_.features.tracks->State()));
  }

 private:
  const Program& program_;
  MapCompassPainter painter_;
};

struct LiveHolder {
  std::unique_ptr<ProgramMapLive> live;
  ViewsMapCompass compass;
};

MapsFeatureParts WithCompass(MapsFeatureParts parts, MapCompass& compass) {
  parts.compass = &compass;
  return parts;
}

// The maps area with the live state and the compass it paints with (a base before the area: made
// before it and gone after it).
class InstalledMapsFeature : private LiveHolder, public MapsAreaFeature {
 public:
  InstalledMapsFeature(const Program& program, std::unique_ptr<ProgramMapLive> live, const MapsFeatureParts& parts,
                       const MapsAreaSettings& settings)
      : LiveHolder{std::move(live), ViewsMapCompass(program)},
        MapsAreaFeature(WithCompass(parts, LiveHolder::compass), settings) {}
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
      program, std::move(live), parts,
      MapsAreaSettingsOf(program.settings, program.programDir, program.main.document.get()));
  InstalledMapsFeature& installed = *maps;
  program.features.maps = std::move(maps);
  return {installed.Area(), installed.Area().ForTracks(), liveRef};
}

ProgramMapLive* InstalledMapLive(Program& program) {
  auto* installed = dynamic_cast<InstalledMapsFeature*>(program.features.maps.get());
  return installed ? &installed->Live() : nullptr;
}

}  // namespace norvane
