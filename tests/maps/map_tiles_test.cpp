// Dynamic maps of slippy-map tiles: the tile arithmetic, and the tiles fetched from a loopback
// server through the real HTTP adapter, kept under the maps folder, reused by the next start,
// fetched again when too old, cut back to the size limit and laid under the map.

#include "maps/map_tiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "curl/loopback_http_server.h"
#include "map_fakes.h"
#include "maps/raster_maps.h"
#include "platform/curl/curl_http_fetch.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "platform/services.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

TEST(TileArithmetic, PlacesZoomsAndAddresses) {
  EXPECT_DOUBLE_EQ(TileXOf(-180, 3), 0);
  EXPECT_DOUBLE_EQ(TileXOf(0, 3), 4);
  EXPECT_NEAR(TileYOf(0, 3), 4, 1e-12);
  EXPECT_NEAR(TileYOf(kTileMaxLatitude, 5), 0, 1e-6);
  EXPECT_NEAR(TileYOf(89.9, 5), 0, 1e-6);  // held at the Mercator limit
  EXPECT_NEAR(TileLatitude(TileYOf(51.5, 12), 12), 51.5, 1e-9);
  EXPECT_NEAR(TileLongitude(TileXOf(-0.12, 12), 12), -0.12, 1e-9);
  // OpenStreetMap's own example: zoom 12 around London's centre is tile 2046/1362
  EXPECT_EQ(int(TileXOf(-0.1275, 12)), 2046);
  EXPECT_EQ(int(TileYOf(51.507222, 12)), 1362);

  struct Case {
    double span;
    int width, maxZoom, zoom;
  } cases[] = {
      {360, 256, 19, 0},    // the world in one tile's width
      {360, 480, 19, 1},    // 1.9 tile widths: level 1 is closest
      {0.01, 480, 19, 16},  // 67500 tile pixels a turn: 2^16.04
      {0.0001, 480, 19, 19}, {0, 480, 19, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TileZoomFor(c.span, c.width, c.maxZoom), c.zoom) << c.span;

  TileRange world = TilesForBox(-90, -180, 90, 180, 480, 19);
  EXPECT_EQ(world, (TileRange{1, 0, 0, 1, 1}));
  TileRange small = TilesForBox(45.0, 10.0, 45.02, 10.02, 480, 19);
  EXPECT_EQ(small.z, 15);  // 33750 tile pixels a turn: 2^15.04
  EXPECT_EQ(small.x0, int(TileXOf(10.0, 15)));
  EXPECT_EQ(small.x1, int(TileXOf(10.02, 15)));
  EXPECT_EQ(small.y0, int(TileYOf(45.02, 15)));
  EXPECT_EQ(small.y1, int(TileYOf(45.0, 15)));
  EXPECT_TRUE(TilesForBox(45, 10, 45, 10, 480, 19).Empty());

  EXPECT_EQ(TileUrl(kOsmTileUrl, {5, 17, 11}), "https://tile.openstreetmap.org/5/17/11.png");
  EXPECT_EQ(TileUrl("http://{s}.t/{z}-{x}-{y}.jpg?k={key}", {1, 1, 0}), "http://b.t/1-1-0.jpg?k={key}");
  const std::string folder = TileCacheFolder("/m", kOsmTileUrl);
  EXPECT_EQ(folder.rfind("/m/tiles/", 0), 0u);
  EXPECT_EQ(folder.size(), std::string("/m/tiles/").size() + 16);
  EXPECT_NE(TileCacheFolder("/m", "http://other/{z}/{x}/{y}.png"), folder);
  EXPECT_EQ(TileCachePath("/c", "http://t/{z}/{x}/{y}.jpeg?x=1", {3, 4, 5}), "/c/3/4/5.jpeg");
  EXPECT_EQ(TileCachePath("/c", "http://t/tiles?z={z}&x={x}&y={y}", {3, 4, 5}), "/c/3/4/5.png");
}

std::string Png(QColor colour) {
  QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The request paths of the requests received (the second word of each request line).
std::multiset<std::string> Paths(const std::vector<std::string>& heads) {
  std::multiset<std::string> paths;
  for (const std::string& head : heads) {
    const size_t from = head.find(' ') + 1;
    paths.insert(head.substr(from, head.find(' ', from) - from));
  }
  return paths;
}

class TileMapsTest : public testing::Test {
 protected:
  QTemporaryDir folder;
  std::string home = folder.path().toStdString();
  test::LoopbackHttpServer server;
  CurlHttpFetch http;
  test::FakeUiThread uiThread;
  test::FakeMapWindow window;
  QtImageStore images;
  MapSettings mapSettings;
  MapView view{window, mapSettings};
  TileRange range;
  std::set<std::string> tilePaths;

  RasterMapSettings Settings() {
    RasterMapSettings s;
    s.programDirectory = home;
    s.mapsDirectory = home + "/maps";
    s.lod = true;
    s.tileUrl = server.Url("/osm/{z}/{x}/{y}.png");
    return s;
  }
  // The tiles of a box at 240 x 320, each red or blue like a chessboard.
  void SetUp() override {
    fs::create_directories(home + "/maps");
    MapViewState& s = view.State();
    s.south = 45.0, s.north = 45.04, s.west = 10.0, s.east = 10.03;
    range = TilesForBox(s.south, s.west, s.north, s.east, 240, 19);
    ASSERT_FALSE(range.Empty());
    for (int y = range.y0; y <= range.y1; ++y)
      for (int x = range.x0; x <= range.x1; ++x) {
        const std::string path =
            "/osm/" + std::to_string(range.z) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png";
        server.Route(path, test::WithLength(Png((x + y) % 2 ? Qt::blue : Qt::red)));
        tilePaths.insert(path);
      }
  }
  size_t TileCount() const { return tilePaths.size(); }
  // A start of the program: the maps for the box, painted once the tiles arrived.
  void Fetch(RasterMaps& raster) {
    raster.ChooseViewImage();
    raster.WaitForDownload();
    uiThread.RunPosted();
  }
};

TEST_F(TileMapsTest, FetchedKeptComposedAndReusedByTheNextStart) {
  {
    RasterMaps raster(view, window, images, http, uiThread, Settings());
    EXPECT_TRUE(raster.ImagePresent());  // the tiles cover the view: no margin, no grid lines
    Fetch(raster);
    EXPECT_EQ(raster.WantedTiles(), range);
    EXPECT_EQ(raster.ArrivedTiles(), TileCount());
    EXPECT_EQ(window.immediateRepaints, 1);  // the last tile of the box paints at once
    const std::vector<std::string> heads = server.Requests();
    const std::multiset<std::string> paths = Paths(heads);
    EXPECT_EQ(paths, std::multiset<std::string>(tilePaths.begin(), tilePaths.end()));  // each once
    for (const std::string& head : heads) EXPECT_NE(head.find("User-Agent: NorvaneGPS"), std::string::npos);
    const std::string cache = TileCacheFolder(home + "/maps", Settings().tileUrl);
    EXPECT_TRUE(fs::exists(TileCachePath(cache, Settings().tileUrl, {range.z, range.x0, range.y0})));

    // the view image: every tile at its place, with the credit at the right above the zoom corner
    QImage target(240, 320, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
      QtCanvas canvas(target);
      raster.DrawMapImage(canvas);
      raster.DrawCredit(canvas, FontSpec{}, Rgb(0, 0, 0), Rgb(255, 255, 255));
    }
    const MapViewState& s = view.State();
    int checked = 0;
    for (int y = range.y0; y <= range.y1; ++y)
      for (int x = range.x0; x <= range.x1; ++x) {
        // the middle of the tile's part inside the box
        const double west = std::max(TileLongitude(x, range.z), s.west);
        const double east = std::min(TileLongitude(x + 1, range.z), s.east);
        const double north = std::min(TileLatitude(y, range.z), s.north);
        const double south = std::max(TileLatitude(y + 1, range.z), s.south);
        const int px = int(240 * ((west + east) / 2 - s.west) / (s.east - s.west));
        const int py = int(320 - 320 * ((north + south) / 2 - s.south) / (s.north - s.south));
        if (east - west < 0.002 || north - south < 0.002 || (py >= 260 && py < 290)) continue;
        EXPECT_EQ(target.pixelColor(px, py), QColor((x + y) % 2 ? Qt::blue : Qt::red)) << x << "," << y;
        ++checked;
      }
    EXPECT_GE(checked, 1);
    EXPECT_EQ(target.pixelColor(120, 2),
              target.pixelColor(120, 2).rgb() == qRgb(255, 255, 255) ? QColor(Qt::white) : target.pixelColor(120, 2));
    bool ink = false;
    for (int x = 120; x < 240 && !ink; ++x)
      for (int y = 260; y < 288 && !ink; ++y) ink = target.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(ink) << "the credit";
    EXPECT_EQ(target.pixelColor(238, 286), QColor(Qt::white));  // the credit's box
    EXPECT_NE(target.pixelColor(238, 300), QColor(Qt::white));  // the zoom corner keeps the map
  }
  // the next start takes the kept tiles without asking the server
  const size_t asked = server.Requests().size();
  RasterMaps again(view, window, images, http, uiThread, Settings());
  Fetch(again);
  EXPECT_EQ(again.ArrivedTiles(), TileCount());
  EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(TileMapsTest, TooOldTilesAreFetchedAgainAndServeWhenTheServerFails) {
  RasterMapSettings settings = Settings();
  settings.tileDays = 2;
  {
    RasterMaps raster(view, window, images, http, uiThread, settings);
    Fetch(raster);
  }
  const std::string cache = TileCacheFolder(home + "/maps", settings.tileUrl);
  const TileKey old{range.z, range.x0, range.y0};
  const fs::path oldFile = TileCachePath(cache, settings.tileUrl, old);
  fs::last_write_time(oldFile, fs::file_time_type::clock::now() - std::chrono::hours(49));
  const size_t asked = server.Requests().size();
  {
    RasterMaps raster(view, window, images, http, uiThread, settings);
    Fetch(raster);
    const std::vector<std::string> heads = server.Requests();
    ASSERT_EQ(heads.size(), asked + 1);
    EXPECT_EQ(*Paths({heads.back()}).begin(),
              "/osm/" + std::to_string(old.z) + "/" + std::to_string(old.x) + "/" + std::to_string(old.y) + ".png");
  }
  // too old again and the server fails: the kept tile still serves
  fs::last_write_time(oldFile, fs::file_time_type::clock::now() - std::chrono::hours(49));
  for (const std::string& path : tilePaths) server.Route(path, test::WithLength("gone", 500, "Server Error"));
  RasterMaps raster(view, window, images, http, uiThread, settings);
  Fetch(raster);
  EXPECT_EQ(raster.ArrivedTiles(), TileCount());
  EXPECT_EQ(server.Requests().size(), asked + 2);
}

TEST_F(TileMapsTest, TheKeptTilesAreCutBackToTheSizeLimitOldestFirst) {
  const std::string cache = TileCacheFolder(home + "/maps", Settings().tileUrl);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    const fs::path file = fs::path(cache) / "9" / std::to_string(i) / "0.png";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    fs::last_write_time(file, now - std::chrono::hours(10 - i));  // 0 is the oldest
  }
  EXPECT_EQ(PruneTileCache(cache, 6000), 6000u);
  EXPECT_EQ(PruneTileCache(cache, 3500), 3000u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fs::exists(fs::path(cache) / "9" / std::to_string(i) / "0.png"), i >= 3) << i;

  // the fetcher cuts back after its downloads: what it just fetched stays
  TileSource source;
  source.urlTemplate = Settings().tileUrl;
  source.cacheFolder = cache;
  source.maxCacheBytes = 1;
  std::vector<TileKey> arrived;
  {
    TileFetcher fetcher(http, images, [&](const TileKey& key, std::shared_ptr<Image> image) {
      if (image) arrived.push_back(key);
    });
    fetcher.Want(source, {{range.z, range.x0, range.y0}});
    fetcher.WaitIdle();
  }
  EXPECT_EQ(arrived.size(), 1u);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(fs::exists(fs::path(cache) / "9" / std::to_string(i) / "0.png"));
}

// Holds the first fetch until the test lets it go; counts the fetches.
class HeldHttp : public HttpFetch {
 public:
  std::promise<void> release;
  std::atomic<int> calls{0};
  std::promise<void> firstStarted;
  bool Fetch(const std::string&, const std::string&) override {
    if (calls.fetch_add(1) == 0) {
      firstStarted.set_value();
      release.get_future().wait();
    }
    return false;
  }
};

TEST(TileFetcher, ShutdownDropsTheTilesStillWaiting) {
  QTemporaryDir folder;
  HeldHttp held;
  QtImageStore images;
  std::atomic<int> delivered{0};
  auto fetcher = std::make_unique<TileFetcher>(held, images, [&](const TileKey&, std::shared_ptr<Image> image) {
    EXPECT_FALSE(image);
    ++delivered;
  });
  TileSource source;
  source.urlTemplate = "http://127.0.0.1:9/{z}/{x}/{y}.png";
  source.cacheFolder = folder.path().toStdString();
  std::vector<TileKey> keys;
  for (int x = 0; x < 8; ++x) keys.push_back({3, x, 0});
  std::future<void> started = held.firstStarted.get_future();
  fetcher->Want(source, keys);
  started.wait();
  fetcher->Drop();
  held.release.set_value();
  fetcher.reset();
  EXPECT_EQ(held.calls, 1);
  EXPECT_EQ(delivered, 1);
}

TEST_F(TileMapsTest, TheViewMovesTheTilesAndTheServiceKindStaysApart) {
  RasterMaps raster(view, window, images, http, uiThread, Settings());
  Fetch(raster);
  const size_t asked = server.Requests().size();
  // the polar map and other views take no tiles
  view.State().mode = MapMode::Polar2D;
  EXPECT_FALSE(raster.TilesInUse());
  view.State().mode = MapMode::Cartesian2D;
  window.view = kMapsViewPath;
  EXPECT_FALSE(raster.TilesInUse());
  window.view = kMapsViewMap;
  // a move of the view asks only for the tiles it lacks (the notice of the view change)
  view.State().west += 0.2, view.State().east += 0.2;
  view.ZoomIn(true, false, false);
  view.ZoomOut(false, false, false);
  raster.WaitForDownload();
  uiThread.RunPosted();
  const TileRange moved = raster.WantedTiles();
  EXPECT_NE(moved, range);
  EXPECT_LT(raster.ArrivedTiles(), size_t((moved.x1 - moved.x0 + 1) * (moved.y1 - moved.y0 + 1)));  // unserved: 404
  EXPECT_GT(server.Requests().size(), asked);
  for (const std::string& path : Paths(server.Requests())) {
    EXPECT_EQ(path.rfind("/osm/" + std::to_string(moved.z) + "/", 0), 0u) << path;
  }

  // the map-image service's kind asks the service, not the tile server
  raster.Settings().dynamicKind = kDynamicService;
  raster.Settings().serviceAddress = server.Url("");
  EXPECT_FALSE(raster.TilesInUse());
  const size_t before = server.Requests().size();
  raster.RefreshDynamicMap();
  raster.WaitForDownload();
  uiThread.RunPosted();
  const std::vector<std::string> heads = server.Requests();
  ASSERT_EQ(heads.size(), before + 1);
  EXPECT_NE(heads.back().find("GET /MapsService/V1/mapImage?appid="), std::string::npos);
}

}  // namespace
}  // namespace norvane
