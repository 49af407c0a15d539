#pragma once

#include <compare>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/canvas.h"

namespace norvane {

class HttpFetch;
class ImageStore;

// Slippy-map tiles: the z/x/y scheme of OpenStreetMap and most tile servers (Web Mercator,
// 256-pixel square tiles, 2^z tiles each way at zoom z, x eastwards from 180 W, y southwards
// from 85.0511 N).
inline constexpr int kTileSize = 256;
inline constexpr double kTileMaxLatitude = 85.0511287798;
inline constexpr const char* kOsmTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* kOsmTileCredit = "\xC2\xA9 OpenStreetMap contributors";

struct TileKey {
  int z = 0, x = 0, y = 0;
  auto operator<=>(const TileKey&) const = default;
};

// The tiles of one zoom level that cover a box, both ends included.
struct TileRange {
  int z = -1, x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Contains(const TileKey& k) const { return k.z == z && k.x >= x0 && k.x <= x1 && k.y >= y0 && k.y <= y1; }
  bool Empty() const { return z < 0 || x1 < x0 || y1 < y0; }
  bool operator==(const TileRange&) const = default;
};

// Fractional tile coordinates of a longitude or latitude at zoom z, and back.
double TileXOf(double lon, int z);
double TileYOf(double lat, int z);  // the latitude is held within the Mercator limits
double TileLongitude(double tileX, int z);
double TileLatitude(double tileY, int z);

// The zoom level whose tile pixels come closest to the screen pixels of a box `lonSpan` degrees
// wide shown `widthPx` pixels wide, within 0 and `maxZoom`.
int TileZoomFor(double lonSpan, int widthPx, int maxZoom);
// The tiles at the closest zoom level that cover the box; none for an empty box or screen.
TileRange TilesForBox(double south, double west, double north, double east, int widthPx, int maxZoom);

// A tile's address: "{z}", "{x}" and "{y}" of the template filled in ("{s}" becomes a, b or c).
std::string TileUrl(const std::string& urlTemplate, const TileKey& key);

// Where the tiles of one template are kept: "<maps folder>/tiles/<16 hex digits of the
// template's FNV-1a hash>"; a tile is "<z>/<x>/<y>.<the template's extension, png when none>".
std::string TileCacheFolder(const std::string& mapsDirectory, const std::string& urlTemplate);
std::string TileCachePath(const std::string& cacheFolder, const std::string& urlTemplate, const TileKey& key);

// How tiles are fetched and kept.
struct TileSource {
  std::string urlTemplate = kOsmTileUrl;
  std::string cacheFolder;
  int64_t maxAgeSeconds = 7 * 24 * 3600;  // a kept tile older than this is fetched again
  uint64_t maxCacheBytes = 100ull << 20;  // the kept tiles are cut back to this size
  bool operator==(const TileSource&) const = default;
};

// The file of a tile ready to draw: a kept tile younger than the age limit, else the tile fetched
// anew (`fetched` set); a kept tile that is too old still serves when the fetch fails. Empty when
// there is none. Worker threads only (it blocks on the network).
std::string TileFile(HttpFetch& http, const TileSource& source, const TileKey& key, bool* fetched = nullptr);

// Deletes the oldest kept tiles (by modification time) until the folder holds at most `maxBytes`.
// Returns the bytes kept. Worker threads only.
uint64_t PruneTileCache(const std::string& cacheFolder, uint64_t maxBytes);

// Fetches tiles on a worker thread of its own. `Want` replaces the tiles still waiting; each tile
// taken is handed to `deliver` on the worker thread with its image (null when there is none), so
// the caller posts it to its own thread. After a run of downloads the cache is cut back to its
// size limit. Want, WaitIdle and the destructor run on the owner's thread (the UI thread).
class TileFetcher {
 public:
  using Deliver = std::function<void(const TileKey& key, std::shared_ptr<Image> image)>;
  TileFetcher(HttpFetch& http, ImageStore& images, Deliver deliver);
  ~TileFetcher();  // waits for the tile in hand
  TileFetcher(const TileFetcher&) = delete;
  TileFetcher& operator=(const TileFetcher&) = delete;

  void Want(const TileSource& source, std::vector<TileKey> keys);
  // Drops the tiles still waiting (the tile in hand still arrives).
  void Drop();
  // Waits until nothing waits and no tile is in hand (tests, shutdown).
  void WaitIdle();

 private:
  void Run();

  HttpFetch& http_;
  ImageStore& images_;
  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  TileSource source_;
  std::deque<TileKey> waiting_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace norvane
