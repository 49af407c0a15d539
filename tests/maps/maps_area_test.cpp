/*
 * Runs MapsArea end to end over fakes: a temporary home with an empty maps folder and an other
 * folder holding one 8 by 8 PNG, a fake window and platform, a Qt image store, an XML document for
 * stored settings, a live position fixed at (15, 45) and one waypoint labelled Home. The test
 * walks through command ownership, the two options dialogs scripted through FakeDialog and what
 * they store, the custom maps list, painting into a QImage with a marker hit, and the overlay
 * countdown driven by fixes and taps, ending with Shutdown.
 */
#include "maps/maps_area.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "map_fakes.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "settings/settings_values.h"
#include "support/fake_dialog.h"
#include "support/fake_platform.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

// The position is always (15, 45, 0), whatever happens to the area.
class Live : public MapLiveState {
 public:
  GPS_POSITION Position() const override { return {15, 45, 0}; }
};

class NamedWaypoint : public MapMarkerSource {
 public:
  std::vector<GPS_POSITION> points = {{12, 42}};
  std::span<const GPS_POSITION> Waypoints() const override { return points; }
  // The same text is returned for every index.
  std::optional<std::string> MarkerText(size_t) const override { return "Home"; }
};

TEST(MapsArea, CommandsViewsFixesAndOptions) {
  QTemporaryDir folder;
  const std::string home = folder.path().toStdString();
  std::filesystem::create_directories(home + "/maps");
  std::filesystem::create_directories(home + "/other");
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(Qt::gray);
  // The tile sits outside the maps folder, so the collection starts empty and fills only after the
  // options switch the folder to "other".
  ASSERT_TRUE(tile.save(QString::fromStdString(home + "/other/10_50_20_40_8_8.png")));

  test::FakeMapWindow window;
  test::FakePlatform platform;
  QtImageStore images;
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  Live live;
  NamedWaypoint waypoint;
  XMLDocument document;
  MapsAreaParts parts{window,        platform.ui,       platform.shell, platform.list, images,
                      platform.http, platform.uiThread, scheme,         fonts,         live};
  parts.markers = &waypoint;
  parts.document = &document;
  MapsAreaSettings settings;
  settings.raster.programDirectory = home;
  settings.raster.mapsDirectory = home + "/maps";
  MapsArea area(parts, settings);
  area.Start();
  EXPECT_TRUE(area.Raster().Collection().empty());

  // Ids 331, 11016 and 1292 belong to the area, while 1280 does not.
  EXPECT_TRUE(area.OwnsCommand(331));
  EXPECT_TRUE(area.OwnsCommand(11016));
  EXPECT_TRUE(area.OwnsCommand(1292));
  EXPECT_FALSE(area.OwnsCommand(1280));
  EXPECT_EQ(area.OnCommand(331, 0), 1);
  // From the whole world, one zoom-in puts the north bound at 45.
  EXPECT_DOUBLE_EQ(area.View().State().north, 45);

  // the options: another maps folder, offline maps on; stored and rescanned
  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    EXPECT_EQ(d.GetText(kMapOptionsDir), ".\\maps");
    d.Type(kMapOptionsDir, "other");
    d.Click(kMapOptionsLof);
    EXPECT_TRUE(d.IsChecked(kMapOptionsMrp));
    d.Click(kMapOptionsMrp);
    d.Click(kMapOptionsMfp);
    EXPECT_EQ(d.GetText(kMapOptionsMargin), "20");
    d.Type(kMapOptionsMargin, "60");  // above 50: 20
    d.Ok();
  });
  EXPECT_EQ(area.OnCommand(kMapsOptions, 0), 1);
  // Changing the folder rescans it and finds the one tile saved in "other".
  EXPECT_EQ(area.Raster().Collection().size(), 1u);
  EXPECT_TRUE(area.View().Settings().lof);
  EXPECT_FALSE(area.View().Settings().mrp);
  EXPECT_TRUE(area.View().Settings().mfp);
  EXPECT_EQ(area.View().Settings().margin, 20);
  // The options are written to the document as well as applied to the view.
  EXPECT_FALSE(ReadAllSettings(document).mapRotatesPosition);
  EXPECT_TRUE(ReadAllSettings(document).mapFollowsPosition);

  // the 3D options: the Z scaling, the wall, the camera turning with the map
  EXPECT_TRUE(area.OwnsCommand(kMaps3DOptions));
  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    // The default Z scale shows as 0.01.
    EXPECT_EQ(d.GetText(kMap3DMzs), "0.01");
    EXPECT_TRUE(d.IsChecked(kMap3DMr3p));
    d.Type(kMap3DMzs, "0.5");
    d.Click(kMap3DDzg);
    d.Click(kMap3DMr3p);
    d.Ok();
  });
  EXPECT_EQ(area.OnCommand(kMaps3DOptions, 0), 1);
  EXPECT_FLOAT_EQ(area.View().Settings().mzs, 0.5f);
  // The new Z scale reaches the camera state at once, not only the settings.
  EXPECT_FLOAT_EQ(area.View().State().scaleZ, 0.5f);
  EXPECT_FALSE(area.View().Settings().mr3p);
  EXPECT_TRUE(area.Painter().Settings().dzg);
  EXPECT_FLOAT_EQ(ReadAllSettings(document).zScale, 0.5f);
  EXPECT_TRUE(ReadAllSettings(document).zGrid);
  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Type(kMap3DMzs, "none");  // not a number: 0, which reads as 0.01
    d.Ok();
  });
  EXPECT_EQ(area.OnCommand(kMaps3DOptions, 0), 1);
  EXPECT_FLOAT_EQ(area.View().Settings().mzs, 0.01f);
  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Click(kMap3DPwa);
    d.Cancel();
  });
  // Cancel returns 0 and throws away the click on kMap3DPwa. The folder and offline choices stored
  // earlier remain.
  EXPECT_EQ(area.OnCommand(kMaps3DOptions, 0), 0);
  EXPECT_FALSE(area.View().Settings().pwa);
  EXPECT_EQ(ReadAllSettings(document).mapsFolder, "other");
  EXPECT_TRUE(ReadAllSettings(document).offlineMaps);

  // the Custom maps view fills its list when selected
  area.OnViewCommand(210, 4);
  // The one row is the tile found in the "other" folder.
  EXPECT_EQ(platform.list.rows.size(), 1u);

  // painting: the Map view yes, the GPS view no; the waypoint's marker answers a tap
  area.OnCommand(349, 0);
  area.View().State().south = 40, area.View().State().west = 10, area.View().State().north = 50;
  area.View().State().east = 20;
  area.Raster().Settings().lof = false;
  area.View().Settings().mrp = true;
  QImage image(240, 320, QImage::Format_RGB32);
  {
    QtCanvas canvas(image);
    // View 1 paints nothing and returns false; the Map view paints and returns true.
    EXPECT_FALSE(area.Paint(canvas, 1));
    EXPECT_TRUE(area.Paint(canvas, kMapsViewMap));
  }
  // After painting, the waypoint at longitude 12, latitude 42 in the box 10..20 by 40..50 answers
  // a tap at (60, 244) with its text.
  EXPECT_EQ(area.Geometry().MarkerTextAt(60, 244), "Home");

  // fixes count the overlays down; a tap brings them back
  EXPECT_EQ(area.OverlayCountdown(), 5);
  // Seven fixes bring the count from 5 down to 0 and no further, and a tap sets it to 10.
  for (int i = 0; i < 7; ++i) area.OnFix(0, 15, 45);
  EXPECT_EQ(area.OverlayCountdown(), 0);
  area.OnWindowTap();
  EXPECT_EQ(area.OverlayCountdown(), 10);
  area.Shutdown();
}

}  // namespace
}  // namespace norvane
