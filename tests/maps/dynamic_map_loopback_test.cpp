// Dynamic maps through the real HTTP adapter against a loopback server: the service's answer
// names the image, which is fetched on the worker thread, shown, and (with "Save Dynamic Maps")
// kept in the maps folder where the next scan takes it as an offline map.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>

#include "curl/loopback_http_server.h"
#include "map_fakes.h"
#include "maps/raster_maps.h"
#include "platform/curl/curl_http_fetch.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(DynamicMapLoopback, FetchedShownAndKeptAsAnOfflineMap) {
  QTemporaryDir folder;
  test::LoopbackHttpServer server;
  CurlHttpFetch http;
  test::FakeUiThread uiThread;
  test::FakeMapWindow window;
  QtImageStore images;
  MapSettings settings;
  MapView view(window, settings);
  view.State().south = 45, view.State().north = 46, view.State().west = 10, view.State().east = 12;

  RasterMapSettings rs;
  rs.programDirectory = folder.path().toStdString();
  rs.mapsDirectory = rs.programDirectory + "/maps";
  std::filesystem::create_directories(rs.mapsDirectory);
  rs.lod = true;
  rs.dynamicKind = kDynamicService;
  rs.sdm = true;
  rs.serviceAddress = server.Url("");
  const DynamicMapRequest request = MakeDynamicMapRequest(view.State(), 240, 320, rs);
  server.Route(request.requestUrl.substr(rs.serviceAddress.size()),
               test::WithLength("<?xml version=\"1.0\"?>\n<Result>" + server.Url("/map.png") + "</Result>\n"));
  server.Route("/map.png", test::Chunked({PngBytes(240, 320)}));

  RasterMaps raster(view, window, images, http, uiThread, rs);
  raster.RefreshDynamicMap();
  raster.WaitForDownload();
  EXPECT_EQ(uiThread.RunPosted(), 1);
  ASSERT_TRUE(raster.ImagePresent());
  EXPECT_EQ(raster.SourceRect(), (Rect{0, 0, 240, 320}));
  // drawn over the whole client area
  QImage target(240, 320, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    QtCanvas canvas(target);
    raster.DrawMapImage(canvas);
  }
  EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(target.pixelColor(239, 319), QColor(Qt::yellow));
  const std::vector<std::string> heads = server.Requests();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].find("User-Agent: NorvaneGPS"), std::string::npos);

  // kept in the maps folder under the box's bounds: the scan takes it with the image's size
  ASSERT_TRUE(std::filesystem::exists(request.imageFile));
  EXPECT_EQ(std::filesystem::path(request.imageFile).filename(), "10.000000_46.000000_12.000000_45.000000.png");
  raster.ScanMapsDirectory();
  ASSERT_EQ(raster.Collection().size(), 1u);
  EXPECT_EQ(raster.Collection()[0].width, 240u);
  EXPECT_EQ(raster.Collection()[0].height, 320u);

  // a failing service leaves no image
  view.State().east = 13;
  raster.RefreshDynamicMap();
  raster.WaitForDownload();
  uiThread.RunPosted();
  EXPECT_FALSE(raster.ImagePresent());
}

}  // namespace
}  // namespace norvane
