// Painting allocates nothing per item: once a painter's text buffer has its working size, a
// repaint of the GPS view or the satellites view makes no heap allocation at all, however many
// satellites are in view.

#include <gtest/gtest.h>

#include <functional>

#include "support/allocation_count.h"
#include "support/null_canvas.h"
#include "view_rig.h"
#include "views/gps_view.h"
#include "views/instrument_views.h"
#include "views/satellites_view.h"
#include "views/sun_moon_view.h"
#include "views/views_area.h"

namespace norvane {
namespace {

using test::NullCanvas;

void* volatile sink = nullptr;

size_t Allocations(const std::function<void()>& paint) {
  return test::CountAllocations(paint);
}

TEST(PainterAllocations, RepaintsAllocateNothing) {
  NullCanvas canvas;
  ColourScheme scheme;
  const DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  FixSnapshot snapshot = test::KnownFix();
  for (int i = 0; i < kSatelliteSlots; ++i)
    snapshot.satellites.entries[i] = {1, uint8_t(i % 2), i, float(i * 2), float(i * 10), float(20 + i)};
  GpsViewSettings settings;
  ViewState state;
  state.trackState = 1;
  state.trackPoints = 1234, state.pointLimit = 5000;
  const PursuedObject pursued[] = {{1, 11, 48}, {2, 12, 47}, {3, 13, 46}};
  GpsViewPainter gps;
  SatellitesPainter satellites;

  for (int xmv = 0; xmv < 3; ++xmv) {
    settings.units.xmv = xmv;
    settings.utmType = 23;
    settings.pursuitEnabled = xmv == 1;
    const ViewPaint p{canvas, scheme, fonts, snapshot, settings, state};
    gps.DrawGpsView(p, kGpsViewAll, false, nullptr, pursued);  // the buffers reach their size
    satellites.DrawSatellites(p);
    EXPECT_EQ(Allocations([&] { gps.DrawGpsView(p, kGpsViewAll, false, nullptr, pursued); }), 0u) << xmv;
    EXPECT_EQ(Allocations([&] { satellites.DrawSatellites(p); }), 0u) << xmv;
  }
  // The instrument views, the sun and moon and a user screen, with a track played back.
  InstrumentViews instruments;
  SunMoonPainter sky;
  TextTable texts;
  SkyInfo skyInfo;
  for (MoonRecord& m : skyInfo.moon) m = ComputeMoon(snapshot.fix.utcTime, 0, texts);
  ViewsLinks links;
  USERSCREEN screen{"S", {}};
  for (int kind = 1; kind <= kUserItemKindCount; ++kind) {
    USERITEM item;
    item.kind = kind;
    item.w = 50, item.perc = true;
    screen.items.push_back(item);
  }
  state.trackState = 3;
  state.navigation = {true, 11.52, 48.13, 7, 40, 0.25, 9.75};
  settings.units.xmv = 2;
  const ViewPaint p{canvas, scheme, fonts, snapshot, settings, state};
  const std::function<void()> paints[] = {
      [&] { gps.DrawGpsView(p, kGpsViewAll, false, &instruments, pursued); },
      [&] { gps.DrawGpsView(p, kGpsViewAll, true, &instruments, pursued); },
      [&] { instruments.DrawCompassView(p); },
      [&] { instruments.DrawAccelerometerView(p, gps); },
      [&] { instruments.DrawFlightView(p, "Old bridge"); },
      [&] { instruments.DrawDriveView(p, gps); },
      [&] {
        instruments.DrawPathPanel(p);
        instruments.DrawPathOverlay(p, gps);
      },
      [&] { sky.DrawSun(p, skyInfo, texts); },
      [&] { sky.DrawMoon(p, skyInfo, texts); },
      [&] { PaintUserScreen(p, screen, gps, links); },
  };
  for (size_t i = 0; i < std::size(paints); ++i) {
    paints[i]();  // the buffers reach their size
    EXPECT_EQ(Allocations(paints[i]), 0u) << "painter " << i;
  }

  // The counter does count: a string that leaves the small buffer allocates.
  EXPECT_GT(Allocations([] {
              std::string s(100, 'x');
              sink = s.data();
            }),
            0u);
}

}  // namespace
}  // namespace norvane
