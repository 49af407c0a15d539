// Paints every view of this folder for the known fix, in the day and the night scheme, into PNG
// files: into $NORVANE_VIEWS_PNG_DIR when it is set (for looking at them), else into a
// temporary folder. The test checks that every picture was written, reads back, is not blank
// and differs between the schemes.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qt/qt_canvas.h"
#include "view_rig.h"
#include "views/gps_view.h"
#include "views/icons.h"
#include "views/instrument_views.h"
#include "views/satellites_view.h"
#include "views/status_icons.h"
#include "views/sun_moon_view.h"
#include "views/views_area.h"

namespace norvane {
namespace {

// One gallery entry: the file name stem, the canvas size, the painting call and an optional set-up
// of the rig, left null when the rig's defaults serve.
struct Picture {
  std::string name;
  Size size;
  std::function<void(const ViewPaint&)> paint;
  std::function<void(test::ViewRig&)> setUp;
};

// The environment folder is created when missing and kept; otherwise the pictures go into the
// QTemporaryDir, which is removed when it goes out of scope at the end of the test.
QString OutputFolder(QTemporaryDir& temporary) {
  const char* wanted = std::getenv("NORVANE_VIEWS_PNG_DIR");
  if (wanted && *wanted) {
    QDir().mkpath(wanted);
    return QString::fromLocal8Bit(wanted);
  }
  return temporary.path();
}

// The sun and the moon of the known fix's day (23 March 2026, 13:35 local, UTC + 1).
SkyInfo KnownSky(const TextTable& texts) {
  // Today's and tomorrow's sun use the fix's position and the same offset argument; the moon is
  // computed for each of the kMoonDays days from the fix's UTC time.
  SkyInfo sky;
  const FixSnapshot fix = test::KnownFix();
  sky.localDate = fix.fix.localTime;
  ComputeSun(fix.fix.x, fix.fix.y, sky.today, fix.fix.localTime, -60);
  SYSTEMTIME tomorrow = fix.fix.localTime;
  // Tomorrow is the local date with only the day number raised by one.
  ++tomorrow.wDay;
  ComputeSun(fix.fix.x, fix.fix.y, sky.tomorrow, tomorrow, -60);
  for (int d = 0; d < SkyInfo::kMoonDays; ++d) sky.moon[d] = ComputeMoon(fix.fix.utcTime, d, texts);
  return sky;
}

// A track played back with its target 1.2 km ahead, 7 of 40 points.
void Navigating(test::ViewRig& rig) {
  // Track state 3 is the played-back state, as the playing entries below also use it.
  rig.state.trackState = 3;
  rig.state.navigation = {true, 11.52, 48.13, 7, 40, 1.2, 9.75};
}

TEST(Gallery, EveryViewInDayAndNight) {
  QTemporaryDir temporary;
  const QString folder = OutputFolder(temporary);
  GpsViewPainter gps;
  SatellitesPainter satellites;
  InstrumentViews instruments;
  SunMoonPainter sky;
  TextTable texts;
  const SkyInfo knownSky = KnownSky(texts);
  ViewsLinks noLinks;
  USERSCREEN screen{"Mine",
                    {{"Longitude", kItemLongitude, 0, 0, 50, 0, {}, true},
                     {"Latitude", kItemLatitude, 50, 10, 100, 0, {}, true},
                     {"Altitude", kItemAltitude, 10, 200, 200, 230},
                     {"Speed", kItemSpeed, 0, 50, 100, 60, {}, true}}};
  // Shared set-up for two entries: a track being recorded (state 1) with 128 of 1000 points.
  auto recording = [](test::ViewRig& rig) {
    rig.state.trackState = 1;
    rig.state.trackPoints = 128;
    rig.state.pointLimit = 1000;
  };
  // Each entry is painted twice, once per scheme, each time on a fresh rig of its own size.
  const Picture pictures[] = {
      {"gps_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false, &instruments); },
       nullptr},
      {"gps_480x640",
       {480, 640},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false, &instruments); },
       nullptr},
      {"gps_navigating_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false, &instruments); },
       Navigating},
      {"speedometer_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, true, &instruments); },
       [](test::ViewRig& rig) { rig.state.viewId = 15; }},
      {"compass_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { instruments.DrawCompassView(p); },
       [](test::ViewRig& rig) {
         rig.state.viewId = 14;
         rig.state.acceleration = {1.25f, -2.5f};
       }},
      {"accelerometer_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { instruments.DrawAccelerometerView(p, gps); },
       [](test::ViewRig& rig) {
         rig.state.viewId = 32;
         rig.state.acceleration = {1.25f, -2.5f};
       }},
      {"flight_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { instruments.DrawFlightView(p, "Old bridge"); },
       [](test::ViewRig& rig) {
         Navigating(rig);
         rig.state.viewId = 19;
         rig.snapshot.fix.nearestDistance = 0.35;
       }},
      {"drive_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { instruments.DrawDriveView(p, gps); },
       [](test::ViewRig& rig) { rig.state.viewId = 29; }},
      {"path_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) {
         // DrawPathPanel returns the rectangle left for the map picture; the entry outlines it
         // because no map is painted here.
         const Rect map = instruments.DrawPathPanel(p);
         p.canvas.SetPen(p.scheme.Gray(), 1);  // where the maps area's picture goes
         p.canvas.SetHollowBrush();
         p.canvas.Rectangle(map);
         instruments.DrawPathOverlay(p, gps);
       },
       [](test::ViewRig& rig) {
         Navigating(rig);
         rig.state.viewId = 13;
       }},
      {"sun_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { sky.DrawSun(p, knownSky, texts); },
       [](test::ViewRig& rig) { rig.state.viewId = 11; }},
      {"moon_view_240x320",
       {240, 320},
       [&](const ViewPaint& p) { sky.DrawMoon(p, knownSky, texts); },
       [](test::ViewRig& rig) { rig.state.viewId = 12; }},
      {"user_screen_240x320",
       {240, 320},
       [&](const ViewPaint& p) { PaintUserScreen(p, screen, gps, noLinks); },
       [](test::ViewRig& rig) { rig.state.viewId = 9999; }},
      {"gps_recording_utm_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false, &instruments); },
       [&](test::ViewRig& rig) {
         recording(rig);
         rig.settings.units.xmv = 2;
         rig.settings.utmType = 23;
         rig.state.highSpeedLimit = 30;  // 41 km/h: the number in Err
       }},
      {"gps_led_decimal_playing_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false, &instruments); },
       [&](test::ViewRig& rig) {
         rig.settings.useLedFont = true;
         rig.settings.units.xmv = 1;
         rig.state.trackState = 3;
       }},
      {"gps_speedometer_layout_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, true); },
       nullptr},
      {"satellites_240x320", {240, 320}, [&](const ViewPaint& p) { satellites.DrawSatellites(p); }, nullptr},
      {"satellites_480x640", {480, 640}, [&](const ViewPaint& p) { satellites.DrawSatellites(p); }, nullptr},
      {"satellites_recording_320x240",
       {320, 240},
       [&](const ViewPaint& p) { satellites.DrawSatellites(p); },
       recording},
      {"map_icons_2d_240x320",
       {240, 320},
       [&](const ViewPaint& p) {
         // Scratch buffer and rectangle for the call; the entry uses neither after painting.
         TextBuffer text;
         Rect record;
         DrawStatusIcons(p, {0, 0, 240, 320}, text, record);
       },
       [](test::ViewRig& rig) { rig.state.viewId = 4; }},
      {"map_icons_3d_recording_240x320",
       {240, 320},
       [&](const ViewPaint& p) {
         TextBuffer text;
         Rect record;
         DrawStatusIcons(p, {0, 0, 240, 320}, text, record);
       },
       [](test::ViewRig& rig) {
         // The same map view as the entry above, with the 3D, recording and marker-only-update
         // flags set.
         rig.state.viewId = 4;
         rig.state.map3D = true;
         rig.state.trackState = 1;
         rig.state.markerOnlyUpdate = true;
       }},
      {"icons_sheet",
       {8 * 40, 3 * 40},
       [](const ViewPaint& p) {
         // Icons in rows of eight on 40-pixel cells with a 4-pixel margin: icon 9 lands at (44,
         // 44).
         for (int i = 0; i < kIconCount; ++i) DrawIcon(p.canvas, Icon(i), 4 + 40 * (i % 8), 4 + 40 * (i / 8));
       },
       nullptr},
  };
  // Per scheme: a fresh rig, the scheme set before setUp so a set-up sees the scheme in use,
  // painting between Begin and End, then a save and a read back from disk.
  for (const Picture& picture : pictures) {
    QImage day, night;
    for (int scheme : {kSchemeDay, kSchemeNight}) {
      test::ViewRig rig(picture.size.width, picture.size.height);
      rig.scheme.SetScheme(scheme);
      if (picture.setUp) picture.setUp(rig);
      const ViewPaint p = rig.Begin();
      picture.paint(p);
      rig.End();
      const QString file =
          folder + "/" + QString::fromStdString(picture.name) + (scheme == kSchemeDay ? "_day.png" : "_night.png");
      // ASSERT ends the whole test on a failed save rather than checking a picture that was not
      // written.
      ASSERT_TRUE(rig.Image().save(file)) << file.toStdString();
      QImage back(file);
      ASSERT_EQ(back.size(), QSize(picture.size.width, picture.size.height));
      // The bottom-centre pixel stands for the background; the picture counts as inked when any
      // pixel differs from it.
      const QRgb corner = back.pixel(back.width() / 2, back.height() - 1);
      bool inked = false;
      for (int y = 0; y < back.height() && !inked; ++y)
        for (int x = 0; x < back.width() && !inked; ++x) inked = back.pixel(x, y) != corner;
      EXPECT_TRUE(inked) << file.toStdString();
      (scheme == kSchemeDay ? day : night) = back.convertToFormat(QImage::Format_RGB32);
    }
    // The icon sheet paints through the canvas alone with no scheme passed, so its day and night
    // pictures are not required to differ.
    if (picture.name != "icons_sheet") {
      // Both images were converted to RGB32, so the comparison is of pixels and not of the formats
      // they were loaded in.
      EXPECT_NE(day, night) << picture.name;
    }
  }
}

}  // namespace
}  // namespace norvane
