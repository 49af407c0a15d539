#include "maps/raster_maps.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>

#include "map_fakes.h"
#include "maps/map_transform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

// A PNG of a size whose left half is red and right half blue.
void WritePng(const std::string& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) image.setPixelColor(x, y, Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
}

std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class RasterMapsTest : public testing::Test {
 protected:
  QTemporaryDir folder;
  std::string maps = folder.path().toStdString() + "/maps";
  test::FakeMapWindow window;
  test::FakePlatform platform;
  QtImageStore images;
  MapSettings mapSettings;
  MapView view{window, mapSettings};
  RasterMapSettings Settings() {
    RasterMapSettings s;
    s.mapsDirectory = maps;
    s.programDirectory = folder.path().toStdString();
    s.lof = true;
    return s;
  }
  void SetUp() override {
    std::filesystem::create_directories(maps);
    mapSettings.mrp = false;
  }
};

TEST_F(RasterMapsTest, ScanTakesCalibratedImagesInNameOrder) {
  WritePng(maps + "/10.5_45.2_10.6_45.1.png", 64, 48);
  WritePng(maps + "/10.0_46.0_11.0_45.0_800_600.PNG", 8, 8);  // the name's size counts
  WritePng(maps + "/a_b_c_d.png", 8, 8);
  std::filesystem::create_directories(maps + "/1_2_3_4.png");  // a folder is skipped
  for (const char* name : {"/notes.txt", "/1_2_3_4.jpg"}) {
    std::FILE* broken = std::fopen((maps + name).c_str(), "w");
    std::fputs("not an image", broken);
    std::fclose(broken);
  }
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, Settings());
  raster.ScanMapsDirectory();
  const std::vector<MAP_COLLECTION>& c = raster.Collection();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].width, 800u);
  EXPECT_EQ(c[1].width, 64u);
  EXPECT_EQ(c[1].height, 48u);
  EXPECT_EQ(c[1].path, maps + "/10.5_45.2_10.6_45.1.png");
  EXPECT_GT(c[1].scaleMetric, 4.8f);  // 0.1 degree at 45 N: 4.88 miles
  EXPECT_LT(c[1].scaleMetric, 4.95f);
  EXPECT_EQ(c[2].width, 0u);  // the image that does not open
}

TEST_F(RasterMapsTest, PositionChoiceFitsTheBoxToTheImageScale) {
  // 0.5 x 0.5 degrees in 500 x 500 pixels: 1000 pixels per degree
  WritePng(maps + "/10.0_45.5_10.5_45.0_500_500.png", 500, 500);
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, Settings());
  raster.ScanMapsDirectory();
  window.client = {0, 0, 240, 320};
  view.CentreOn(10.0625, 45.4375, 5);  // through the notice: the map for the point, pixel (62, 62)
  EXPECT_EQ(raster.ChosenIndex(), 0);
  const MapViewState& s = view.State();
  EXPECT_NEAR(s.west, 9.942, 1e-4);
  EXPECT_NEAR(s.east, 10.182, 1e-4);
  EXPECT_NEAR(s.north, 45.598, 1e-4);
  EXPECT_NEAR(s.south, 45.278, 1e-4);
  EXPECT_EQ(raster.SourceRect(), (Rect{-58, -98, 182, 222}));

  raster.ChooseViewImage();
  EXPECT_EQ(raster.LoadedIndex(), 0);
  EXPECT_TRUE(raster.ImagePresent());

  // drawn at the client origin from the source corner; black where the image has no pixels
  QImage target(240, 320, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  {
    QtCanvas canvas(target);
    raster.DrawMapImage(canvas);
  }
  EXPECT_EQ(target.pixelColor(10, 5), QColor(Qt::black));   // image (-48, -93): beyond it
  EXPECT_EQ(target.pixelColor(100, 150), QColor(Qt::red));  // image (42, 52)
  EXPECT_EQ(target.pixelColor(58, 98), QColor(Qt::red));    // image (0, 0)
  EXPECT_EQ(target.pixelColor(57, 97), QColor(Qt::black));
  EXPECT_EQ(target.pixelColor(239, 319), QColor(Qt::red));  // image (181, 221)

  // away from every map: the image is released
  view.CentreOn(20, 20, -1);
  EXPECT_EQ(raster.ChosenIndex(), -1);
  EXPECT_FALSE(raster.ImagePresent());
}

TEST_F(RasterMapsTest, TurnedMapImageStaysUnderTheTurnedPoints) {
  // 1000 pixels per degree; a magenta mark at (10.25 E, 45.2 N), image pixel (250, 100)
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::gray);
  for (int y = 96; y < 105; ++y)
    for (int x = 246; x < 255; ++x) image.setPixelColor(x, y, Qt::magenta);
  ASSERT_TRUE(image.save(QString::fromStdString(maps + "/10.0_45.3_10.4_45.0_400_300.png")));
  RasterMapSettings settings = Settings();
  settings.mri = true;  // "Rotate images": the map keeps its rotation
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, settings);
  raster.ScanMapsDirectory();
  view.CentreOn(10.2, 45.15, 5);
  for (int rotation : {0, 30, 135, 290}) {
    view.State().rotationDeg = rotation;
    raster.ChooseViewImage();
    ASSERT_TRUE(raster.ImagePresent());
    ASSERT_EQ(view.State().rotationDeg, rotation);
    QImage target(240, 320, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
      QtCanvas canvas(target);
      raster.DrawMapImage(canvas);
    }
    const Rect client = window.client;
    std::optional<Point> at = ProjectCartesian2D(view.State(), 10.25, 45.2, client, client);
    ASSERT_TRUE(at);
    EXPECT_EQ(target.pixelColor(at->x, at->y), QColor(Qt::magenta)) << rotation << " deg at " << at->x << "," << at->y;
    EXPECT_EQ(target.pixelColor(at->x + 12, at->y), QColor(Qt::gray)) << rotation;
  }
}

TEST_F(RasterMapsTest, ViewImageRulesAndRotation) {
  WritePng(maps + "/10.0_45.3_10.4_45.0_400_300.png", 400, 300);
  RasterMapSettings settings = Settings();
  settings.fmv = false;  // no position choice: the view's own choice for the box centre
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, settings);
  raster.ScanMapsDirectory();
  view.State().south = 45.1, view.State().north = 45.2, view.State().west = 10.1, view.State().east = 10.2;
  view.State().rotationDeg = 40;
  view.State().mode = MapMode::Polar2D;
  raster.ChooseViewImage();
  EXPECT_EQ(raster.LoadedIndex(), -1);  // only the cartesian 2D map
  view.State().mode = MapMode::Cartesian2D;
  raster.Settings().lod = true;
  raster.ChooseViewImage();
  EXPECT_EQ(raster.LoadedIndex(), -1);  // dynamic maps exclude the offline ones
  raster.Settings().lod = false;
  raster.ChooseViewImage();
  EXPECT_EQ(raster.LoadedIndex(), 0);
  EXPECT_EQ(view.State().rotationDeg, 0);  // "Rotate images" off
  EXPECT_EQ(raster.ChosenIndex(), -1);     // the remembered choice changes only with "Fix Map Zoom"

  EXPECT_TRUE(raster.DeleteMap(0));
  EXPECT_TRUE(raster.Collection().empty());
  EXPECT_EQ(raster.LoadedIndex(), -1);
  EXPECT_FALSE(std::filesystem::exists(maps + "/10.0_45.3_10.4_45.0_400_300.png"));
}

TEST(DynamicMapRequest, QueryAndFiles) {
  MapViewState box;
  box.south = 45, box.north = 46, box.west = 10, box.east = 12;
  RasterMapSettings s;
  s.serviceAddress = "http://maps.example";
  s.applicationId = "ID";
  s.programDirectory = "/p";
  s.mapsDirectory = "/p/maps";
  DynamicMapRequest r = MakeDynamicMapRequest(box, 240, 320, s);
  EXPECT_EQ(r.requestUrl,
            "http://maps.example/MapsService/V1/mapImage?appid=ID&image_type=png&longitude=11.000000&latitude="
            "45.500000&radius=24.21&image_width=240&image_height=320");
  EXPECT_EQ(r.answerFile, "/p/r.xml");
  EXPECT_EQ(r.imageFile, "/p/map.png");
  s.sdm = true;
  EXPECT_EQ(MakeDynamicMapRequest(box, 240, 320, s).imageFile, "/p/maps/10.000000_46.000000_12.000000_45.000000.png");
}

TEST_F(RasterMapsTest, DynamicMapIsFetchedOnAWorkerAndLoadedOnTheUiThread) {
  RasterMapSettings settings = Settings();
  settings.lof = false;
  settings.lod = true;
  settings.dynamicKind = kDynamicService;
  settings.serviceAddress = "http://maps.example";
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, settings);
  view.State().south = 45, view.State().north = 46, view.State().west = 10, view.State().east = 12;
  const std::string request = MakeDynamicMapRequest(view.State(), 240, 320, settings).requestUrl;
  platform.http.bodies[request] = "<?xml version=\"1.0\"?><Result> http://images.example/m.png </Result>";
  platform.http.bodies["http://images.example/m.png"] = PngBytes(240, 320);

  const int repaints = window.repaints;
  raster.RefreshDynamicMap();
  EXPECT_FALSE(raster.ImagePresent());
  raster.WaitForDownload();
  EXPECT_FALSE(raster.ImagePresent());  // nothing changes until the UI thread takes it
  EXPECT_EQ(platform.uiThread.RunPosted(), 1);
  EXPECT_TRUE(raster.ImagePresent());
  EXPECT_EQ(window.repaints, repaints + 1);
  EXPECT_EQ(platform.http.requests, (std::vector<std::string>{request, "http://images.example/m.png"}));
  EXPECT_TRUE(std::filesystem::exists(folder.path().toStdString() + "/map.png"));

  // a view change while a download runs: the old result is dropped and the new box fetched
  platform.http.requests.clear();
  view.OnCommand(kMapZoomIn, 0);  // the view-change notice starts a download
  view.OnCommand(kMapZoomIn, 0);  // ... and this one waits for it
  raster.WaitForDownload();
  EXPECT_EQ(platform.uiThread.RunPosted(), 1);
  EXPECT_FALSE(raster.ImagePresent());
  raster.WaitForDownload();
  EXPECT_EQ(platform.uiThread.RunPosted(), 1);
  ASSERT_EQ(platform.http.requests.size(), 2u);  // both boxes asked, the answers unknown: no image
  EXPECT_NE(platform.http.requests[0], platform.http.requests[1]);
  EXPECT_FALSE(raster.ImagePresent());
}

TEST_F(RasterMapsTest, DynamicMapFailuresLeaveNoImage) {
  RasterMapSettings settings = Settings();
  settings.lod = true;
  settings.dynamicKind = kDynamicService;
  settings.serviceAddress = "http://maps.example";
  const std::string answers[] = {"<?xml version=\"1.0\"?><Result/>", "<?xml version=\"1.0\"?><Result>   </Result>",
                                 "garbage"};
  for (const std::string& answer : answers) {
    RasterMaps raster(view, window, images, platform.http, platform.uiThread, settings);
    platform.http.bodies[MakeDynamicMapRequest(view.State(), 240, 320, settings).requestUrl] = answer;
    raster.RefreshDynamicMap();
    raster.WaitForDownload();
    platform.uiThread.RunPosted();
    EXPECT_FALSE(raster.ImagePresent()) << answer;
  }
  // the object goes while its download runs: the result finds nobody
  {
    RasterMaps raster(view, window, images, platform.http, platform.uiThread, settings);
    raster.RefreshDynamicMap();
  }
  EXPECT_EQ(platform.uiThread.RunPosted(), 1);
}

}  // namespace
}  // namespace norvane
