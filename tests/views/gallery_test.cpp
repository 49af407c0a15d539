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
#include "views/satellites_view.h"
#include "views/status_icons.h"

namespace norvane {
namespace {

struct Picture {
  std::string name;
  Size size;
  std::function<void(const ViewPaint&)> paint;
  std::function<void(test::ViewRig&)> setUp;
};

QString OutputFolder(QTemporaryDir& temporary) {
  const char* wanted = std::getenv("NORVANE_VIEWS_PNG_DIR");
  if (wanted && *wanted) {
    QDir().mkpath(wanted);
    return QString::fromLocal8Bit(wanted);
  }
  return temporary.path();
}

TEST(Gallery, EveryViewInDayAndNight) {
  QTemporaryDir temporary;
  const QString folder = OutputFolder(temporary);
  GpsViewPainter gps;
  SatellitesPainter satellites;
  auto recording = [](test::ViewRig& rig) {
    rig.state.trackState = 1;
    rig.state.trackPoints = 128;
    rig.state.pointLimit = 1000;
  };
  const Picture pictures[] = {
      {"gps_240x320", {240, 320}, [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false); }, nullptr},
      {"gps_480x640", {480, 640}, [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false); }, nullptr},
      {"gps_recording_utm_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false); },
       [&](test::ViewRig& rig) {
         recording(rig);
         rig.settings.units.xmv = 2;
         rig.settings.utmType = 23;
         rig.state.highSpeedLimit = 30;  // 41 km/h: the number in Err
       }},
      {"gps_led_decimal_playing_240x320",
       {240, 320},
       [&](const ViewPaint& p) { gps.DrawGpsView(p, kGpsViewAll, false); },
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
         rig.state.viewId = 4;
         rig.state.map3D = true;
         rig.state.trackState = 1;
         rig.state.markerOnlyUpdate = true;
       }},
      {"icons_sheet",
       {8 * 40, 3 * 40},
       [](const ViewPaint& p) {
         for (int i = 0; i < kIconCount; ++i) DrawIcon(p.canvas, Icon(i), 4 + 40 * (i % 8), 4 + 40 * (i / 8));
       },
       nullptr},
  };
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
      ASSERT_TRUE(rig.Image().save(file)) << file.toStdString();
      QImage back(file);
      ASSERT_EQ(back.size(), QSize(picture.size.width, picture.size.height));
      const QRgb corner = back.pixel(back.width() / 2, back.height() - 1);
      bool inked = false;
      for (int y = 0; y < back.height() && !inked; ++y)
        for (int x = 0; x < back.width() && !inked; ++x) inked = back.pixel(x, y) != corner;
      EXPECT_TRUE(inked) << file.toStdString();
      (scheme == kSchemeDay ? day : night) = back.convertToFormat(QImage::Format_RGB32);
    }
    if (picture.name != "icons_sheet") {
      EXPECT_NE(day, night) << picture.name;
    }
  }
}

}  // namespace
}  // namespace norvane
