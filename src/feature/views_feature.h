#pragma once

#include <optional>
#include <string>

#include "feature/feature.h"
#include "feature/view_ids.h"
#include "platform/geometry.h"

namespace norvane {

inline constexpr int kCmdChooseFont = 381;
inline constexpr int kCmdCustomColours = 1908, kCmdBackgrounds = 1911;

inline constexpr CommandRange kViewsCommands[] = {
    {kCmdChooseFont, kCmdChooseFont},
    {1511, 1599},  // sport
    {kCmdCustomColours, kCmdCustomColours},
    {kCmdBackgrounds, kCmdBackgrounds},
    {4000, 4999},  // user screens
};
inline constexpr int kViewsViews[] = {
    kViewStart,  kViewGps,   kViewGpsAlike, kViewSatellites,    kViewStatistics,
    kViewSun,    kViewMoon,  kViewPath,     kViewCompass,       kViewSpeedometer,
    kViewFlight, kViewDrive, kViewSport,    kViewAccelerometer, kViewUserScreen,
};

// Areas of the GPS view that its painters remember, for the double-click.
enum class GpsViewArea { None, SpeedUnit, Coordinates, SpeedNumber, Compass };

// The colour scheme's pictures, the instrument views, statistics and sport timing, and the
// user screens. UI thread.
class ViewsFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kViewsCommands; }
  std::span<const int> Views() const override { return kViewsViews; }

  // Sport timing runs (timer 2 then counts 1 s; the fixes add to the sport distances).
  virtual bool SportTimingRuns() const { return false; }
  // The statistics list shows its values afresh (timer 2, a new maximum speed or altitude).
  virtual void RefreshStatistics() {}
  // The colour scheme changed (or is set at start): its background image loads.
  virtual void LoadBackground(int scheme) {}
  // The area of the GPS view at a client position.
  virtual GpsViewArea GpsViewAreaAt(int x, int y) const { return GpsViewArea::None; }
  // The drawing rectangle of the current view; nothing means the client area.
  virtual std::optional<Rect> DrawingRect() const { return std::nullopt; }
  // The playback status the Path view's panel drew last (the Today record's playback line).
  virtual std::string PlaybackText() const { return {}; }
};

}  // namespace norvane
