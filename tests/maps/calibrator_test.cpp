/*
 * Checks the map calibrator and the custom maps list against real image files in temporary
 * folders. CalibrateImage turns a centre, a zoom and a pixel size into bounds, and
 * CalibratedMapName writes bounds and size into a file name that ParseMapFileName reads back.
 * RunCalibrator is driven through scripted dialogs and queued file and message answers: bad input
 * keeps the dialog open, Yes copies the source into the maps folder under the bounds name, and No
 * writes nothing. The list view is filled from a scanned RasterMaps collection, and its open, load
 * and delete commands act on the selected row.
 */
#include "maps/calibrator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "map_fakes.h"
#include "maps/custom_maps_view.h"
#include "maps/map_collection.h"
#include "maps/raster_maps.h"
#include "platform/qt/qt_image.h"
#include "support/fake_dialog.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

// Reads the whole file as bytes, used to show that the saved map is an exact copy of the source; a
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Calibrator, BoundsFromCentreZoomAndSize) {
  struct Case {
    int zoom;
    float westDelta, northDelta;  // degrees from the centre (10, 45)
  };
  // 660 x 330 pixels: at zoom 13 (66 pixels a kilometre) 10 x 5 km, half of that at zoom 14,
  // twice at zoom 12. One degree of latitude is 111.195 km, of longitude at 45 N 78.63 km.
  const Case cases[] = {
      {13, 5 / 78.626f, 2.5f / 111.195f}, {14, 2.5f / 78.626f, 1.25f / 111.195f}, {12, 10 / 78.626f, 5 / 111.195f}};
  for (const Case& c : cases) {
    // Zoom 13 and 660 pixels, for example: 660 / 66 = 10 km wide, so each side lies 5 km out, and
    // 5 / 78.626 = 0.0636 degrees of longitude from the centre.
    const CalibratedBounds b = CalibrateImage(10, 45, c.zoom, 660, 330);
    EXPECT_NEAR(b.west, 10 - c.westDelta, 2e-4) << c.zoom;
    EXPECT_NEAR(b.east, 10 + c.westDelta, 2e-4) << c.zoom;
    EXPECT_NEAR(b.north, 45 + c.northDelta, 2e-4) << c.zoom;
    EXPECT_NEAR(b.south, 45 - c.northDelta, 2e-4) << c.zoom;
  }
  // The four bounds values, each with six decimals, then width and height, joined by underscores;
  // a negative value keeps its minus sign.
  EXPECT_EQ(CalibratedMapName({9.5f, 45.25f, 10.5f, -44.75f}, 800, 600),
            "9.500000_45.250000_10.500000_-44.750000_800_600.png");
}

// Each test gets a new temporary folder, removed with the fixture, holding an empty maps folder
// and a 660 x 330 JPEG source, the same size as in the bounds test.
class CalibratorDialog : public testing::Test {
 protected:
  QTemporaryDir folder;
  std::string maps = folder.path().toStdString() + "/maps";
  std::string source = folder.path().toStdString() + "/photo.jpg";
  test::FakePlatform platform;
  QtImageStore images;
  void SetUp() override {
    std::filesystem::create_directories(maps);
    QImage image(660, 330, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(source), "JPG"));
  }
  // Types into the four fields in this order; an empty string leaves a field blank.
  void Fill(test::FakeDialog& d, const char* x, const char* y, const char* zoom, const std::string& file) {
    d.Type(kCalibratorX, x);
    d.Type(kCalibratorY, y);
    d.Type(kCalibratorZoom, zoom);
    d.Type(kCalibratorSource, file);
  }
};

TEST_F(CalibratorDialog, EmptyFieldsTakeTheFocusInOrder) {
  struct Case {
    const char *x, *y, *zoom;
    bool file;
    int focus;
  };
  // The focus goes to the first empty field in the order x, y, zoom, source. The second case
  // leaves y, zoom and source empty, and the focus lands on y.
  const Case cases[] = {{"", "45", "13", true, kCalibratorX},
                        {"10", "", "", false, kCalibratorY},
                        {"10", "45", "", true, kCalibratorZoom},
                        {"10", "45", "13", false, kCalibratorSource}};
  for (const Case& c : cases) {
    platform.ui.dialogScripts.push_back([&](test::FakeDialog& d) {
      Fill(d, c.x, c.y, c.zoom, c.file ? source : "");
      d.Ok();
      EXPECT_FALSE(d.Ended());
      EXPECT_EQ(d.Focus(), c.focus);
      d.Cancel();
    });
    // The Cancel after the refused Ok makes RunCalibrator return no file.
    EXPECT_FALSE(RunCalibrator(platform.ui, images, maps));
  }
  // A missing field is shown by the focus alone, with no message box.
  EXPECT_TRUE(platform.ui.messages.empty());
}

TEST_F(CalibratorDialog, SavesACopyNamedByItsBoundsOnYes) {
  // Queued answers: the file chooser opened by Browse returns the source path, and the save
  // question gets Yes.
  platform.ui.fileAnswers.push_back(source);
  platform.ui.messageAnswers.push_back(IDYES);
  platform.ui.dialogScripts.push_back([&](test::FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Calibrator");
    Fill(d, "10", "45", "13", "");
    d.Click(kCalibratorBrowse);  // the chooser fills the source
    d.Ok();
    EXPECT_TRUE(d.Ended());
  });
  std::optional<std::string> written = RunCalibrator(platform.ui, images, maps);
  ASSERT_TRUE(written);
  ASSERT_EQ(platform.ui.messages.size(), 1u);
  EXPECT_EQ(platform.ui.messages[0].text, "Save converted map to your maps directory?");
  EXPECT_EQ(platform.ui.messages[0].caption, "NORV DEBUG");
  // The saved file has the same bytes as the JPEG source, even though its name ends in .png.
  EXPECT_EQ(ReadAll(*written), ReadAll(source));
  std::optional<MAP_COLLECTION> map = ParseMapFileName(std::filesystem::path(*written).filename().string());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, 660u);
  EXPECT_EQ(map->height, 330u);
  // 10 - 5 / 78.626 = 9.93641 and 45 - 2.5 / 111.195 = 44.97752: the zoom 13 bounds of the first
  // test, read back from the file name.
  EXPECT_NEAR(map->west, 9.93641f, 1e-4);
  EXPECT_NEAR(map->south, 44.97752f, 1e-4);

  // No: the dialog closes and nothing is written
  platform.ui.messageAnswers.push_back(IDNO);
  platform.ui.dialogScripts.push_back([&](test::FakeDialog& d) {
    Fill(d, "11", "45", "13", source);
    d.Ok();
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_FALSE(RunCalibrator(platform.ui, images, maps));
  // Only the file saved by the first run is in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(maps), std::filesystem::directory_iterator()), 1);
}

TEST_F(CalibratorDialog, AnImageThatDoesNotReadKeepsTheDialogOpen) {
  platform.ui.dialogScripts.push_back([&](test::FakeDialog& d) {
    Fill(d, "10", "45", "13", folder.path().toStdString() + "/missing.png");
    d.Ok();
    EXPECT_FALSE(d.Ended());
    d.Cancel();
  });
  EXPECT_FALSE(RunCalibrator(platform.ui, images, maps));
  ASSERT_EQ(platform.ui.messages.size(), 1u);
  // The message names the file that failed to read.
  EXPECT_NE(platform.ui.messages[0].text.find("missing.png"), std::string::npos);
}

TEST(CustomMapsView, RowsAndCommands) {
  QTemporaryDir folder;
  const std::string maps = folder.path().toStdString();
  // Two 8 x 8 images whose names give their bounds and size, for the scan to pick up.
  for (const char* name : {"/10.5_45.2_10.6_45.1_8_8.png", "/-3.25_51.5_-3.0_51.25_8_8.png"}) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(QString::fromStdString(maps + name)));
  }
  test::FakeMapWindow window;
  test::FakePlatform platform;
  QtImageStore images;
  MapSettings settings;
  MapView view(window, settings);
  RasterMapSettings rs;
  rs.mapsDirectory = maps;
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, rs);
  raster.ScanMapsDirectory();
  CustomMapsView list(raster, view, window, platform.list, platform.ui, platform.shell);
  list.Fill();
  ASSERT_EQ(platform.list.rows.size(), 2u);
  // Rows are numbered from 1 and show two corners with six decimals. The float values show
  // through, so 45.2 prints as 45.200001, and the map west of 0 comes first.
  EXPECT_EQ(platform.list.rows[0], (std::vector<std::string>{"1", "-3.250000,51.500000", "-3.000000,51.250000"}));
  EXPECT_EQ(platform.list.rows[1], (std::vector<std::string>{"2", "10.500000,45.200001", "10.600000,45.099998"}));

  // With no row selected the command does nothing and returns false.
  EXPECT_FALSE(list.OnCommand(kCustomMapsView));  // nothing selected
  platform.list.selected = {1};
  EXPECT_TRUE(list.OnCommand(kCustomMapsView));
  EXPECT_EQ(platform.shell.opened, std::vector<std::string>{maps + "/10.5_45.2_10.6_45.1_8_8.png"});

  window.view = 10;
  EXPECT_TRUE(list.OnCommand(kCustomMapsLoad));
  // Loading the selected map sets the view's west and south to that map's bounds.
  EXPECT_FLOAT_EQ(float(view.State().west), 10.5f);
  EXPECT_FLOAT_EQ(float(view.State().south), 45.1f);
  EXPECT_EQ(window.selectedViews, std::vector<int>{204});

  platform.list.selected = {0};
  EXPECT_TRUE(list.OnCommand(kCustomMapsDelete));  // answered No (the default)
  EXPECT_EQ(platform.ui.messages.back().text, "Are you sure you want to delete this map?");
  EXPECT_TRUE(platform.ui.messages.back().flags & kMbDefaultButton2);
  // After the No both maps are still in the collection.
  EXPECT_EQ(raster.Collection().size(), 2u);
  platform.ui.messageAnswers.push_back(IDYES);
  EXPECT_TRUE(list.OnCommand(kCustomMapsDelete));
  // Yes removes the map from the collection and its file from disk, and the list is filled again,
  // numbered from 1.
  EXPECT_EQ(raster.Collection().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(maps + "/-3.25_51.5_-3.0_51.25_8_8.png"));
  ASSERT_EQ(platform.list.rows.size(), 1u);
  EXPECT_EQ(platform.list.rows[0][0], "1");
}

}  // namespace
}  // namespace norvane
