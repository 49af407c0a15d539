#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/text.h"
#include "feature/views_feature.h"
#include "feature/window_control.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "views/background.h"
#include "views/colour_scheme.h"
#include "views/display_fonts.h"
#include "views/gps_view.h"
#include "views/instrument_views.h"
#include "views/satellites_view.h"
#include "views/sport.h"
#include "views/statistics.h"
#include "views/sun_moon_view.h"
#include "views/user_screens.h"
#include "views/views_links.h"

namespace norvane {

class GpsReceiver;

// Paints a user screen (view 9999): each item of a kind other than 0 gets its rectangle (stored
// as its drawn rectangle) and, unless it shows only on a click or double-click that has not come,
// its picture: the X, Y and Z boxes, the map items through `links`; the other kinds draw nothing.
// No allocation.
void PaintUserScreen(const ViewPaint& p, USERSCREEN& screen, GpsViewPainter& gps, ViewsLinks& links);

// The program parts the views area works with; all outlive it. The scheme, the fonts and the
// background paths are the program's own (one of each for the whole program): the area changes
// them through its commands, the window reads the scheme.
struct ViewsParts {
  const Platform& platform;
  ImageStore* images = nullptr;  // none: no background image loads
  MainDocument& main;
  const TextTable& texts;
  SettingsValues& settings;
  ColourScheme& scheme;
  DisplayFonts& fonts;
  BackgroundImages& backgrounds;
  const GpsReceiver* receiver = nullptr;  // none: the views paint an empty fix
  WindowControl& window;
  ViewsLinks& links;
  int utcBiasMinutes = 0;
};

// The views area: the painted views (GPS data, satellites, compass, speedometer, path, flight,
// drive, accelerometer, sun and moon, user screens), the Statistics and Sport lists, the colour
// scheme's dialogs and pictures, the font chooser and the user-screen commands. UI thread only.
class ViewsArea : public ViewsFeature {
 public:
  explicit ViewsArea(const ViewsParts& parts);

  int OnCommand(int id, intptr_t param) override;
  bool Paint(Canvas& canvas, int viewId) override;
  void OnViewCommand(int command, int previousView) override;
  void OnFix(const FixEvent& fix) override;
  void OnTimer(int id) override;
  void Start() override;

  bool SportTimingRuns() const override { return sport_.Running(); }
  void RefreshStatistics() override;
  void LoadBackground(int scheme) override;
  GpsViewArea GpsViewAreaAt(int x, int y) const override;

  // What a paint shows of the Path view's playback (the Today record's playback line).
  std::string PlaybackText() const override { return instruments_.PlaybackText(); }
  const SportTiming& Sport() const { return sport_; }
  const UserScreens& Screens() const { return screens_; }
  InstrumentViews& Instruments() { return instruments_; }
  // The statistics as the list shows them now.
  StatisticsInput Statistics() const;

 private:
  void SportCommand(int id);
  void ScreenCommand(int id);
  void SaveScreens();
  std::optional<int> ChooseScreen() const;
  std::optional<int> ChooseItem() const;
  SkyInfo Sky() const;
  // The sky of the sun and moon views, computed afresh when the minute or the place (to 0.01
  // degrees) changed, so that their repaints allocate nothing in between.
  const SkyInfo& PaintedSky();
  void TakeAcceleration(const GPS_CURRENT& fix);

  ViewsParts parts_;
  GpsViewPainter gps_;
  SatellitesPainter satellites_;
  InstrumentViews instruments_;
  SunMoonPainter skyPainter_;
  SportTiming sport_;
  UserScreens screens_;
  FixSnapshot snapshot_;
  Acceleration acceleration_;
  SkyInfo sky_;
  long long skyKey_[3] = {-1, 0, 0};
  bool haveSpeed_ = false;
  double lastSpeed_ = 0, lastCourse_ = 0, lastSeconds_ = 0;
};

}  // namespace norvane
