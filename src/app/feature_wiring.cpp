#include "app/feature_wiring.h"

#include "app/general_options.h"
#include "app/program.h"
#include "views/views_area.h"

namespace norvane {

namespace {

// What the views read of the other areas, through their interfaces; what an area does not
// offer yet keeps the harmless answer of ViewsLinks. UI thread.
class ProgramViewsLinks : public ViewsLinks {
 public:
  explicit ProgramViewsLinks(Program& program) : program_(program) {}

  int MainTrackState() const override { return int(program_.features.tracks->State()); }
  bool Map3D() const override { return program_.features.maps->Is3D(); }
  bool PaintMap(Canvas& canvas, int viewId, const Rect& area) override {
    return program_.features.maps->PaintMapPart(canvas, viewId, area);
  }
  void TimeCounters(uint64_t& up, uint64_t& run, uint64_t& track) const override {
    up = program_.times.up, run = program_.times.run, track = program_.times.track;
  }

 private:
  Program& program_;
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

}  // namespace

GpsControl& InstallGps(Program& program, WindowControl& window, GpsConnectionOptions options) {
  auto gps = std::make_unique<GpsControl>(*program.receiver, program.simulation, program.platform,
                                          *program.main.document, *program.texts, window, program.features, options);
  GpsControl& installed = *gps;
  program.features.gps = std::move(gps);
  return installed;
}

ViewsArea& InstallViews(Program& program, WindowControl& window, std::unique_ptr<ViewsLinks> links) {
  if (!links) links = std::make_unique<ProgramViewsLinks>(program);
  auto views = std::make_unique<ProgramViewsArea>(program, window, std::move(links));
  ViewsArea& installed = *views;
  program.features.views = std::move(views);
  return installed;
}

void InstallFeatures(Program& program, WindowControl& window) {
  program.features.options = std::make_unique<GeneralOptions>(program, window);
  InstallGps(program, window);
  InstallViews(program, window);
}

}  // namespace norvane
