/*
 * Converts between longitude and latitude and Web Mercator tile coordinates, picks the zoom and
 * tile range that cover a box, builds tile addresses and cache paths, and serves tiles from a disk
 * cache backed by HTTP. TileFile returns a kept file while it is young enough and fetches
 * otherwise. TileFetcher's worker thread pops keys from a queue shared under one mutex and
 * resolves each through TileFile. It then loads the image and hands it to the deliver callback
 * with the lock released, and prunes the cache once the queue drains after any download.
 */
#include "maps/map_tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "files/private_folder.h"
#include "platform/image_store.h"
#include "platform/services.h"

namespace norvane {

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace fs = std::filesystem;

// ldexp(1, z) is exactly 2^z, e.g. 8 tiles each way at zoom 3.
double TilesAcross(int z) {
  return std::ldexp(1.0, z);
}

// Looks only at the path before any query or fragment and takes what follows its last dot,
// provided that dot comes after the last slash. ".../{y}.jpg?key=1" gives "jpg"; ".../{y}" or an
// extension that is empty, longer than four characters or not alphanumeric gives "png".
std::string Extension(const std::string& urlTemplate) {
  std::string path = urlTemplate.substr(0, urlTemplate.find_first_of("?#"));
  const size_t slash = path.rfind('/'), dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "png";
  std::string ext = path.substr(dot + 1);
  const bool plain = !ext.empty() && ext.size() <= 4 && std::all_of(ext.begin(), ext.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c));
  });
  return plain ? ext : "png";
}

}  // namespace

double TileXOf(double lon, int z) {
  return (lon + 180) / 360 * TilesAcross(z);
}

// The clamp keeps tan finite at the poles; latitude 0 maps to 2^z / 2, the middle row.
double TileYOf(double lat, int z) {
  lat = std::clamp(lat, -kTileMaxLatitude, kTileMaxLatitude);
  const double rad = lat * kPi / 180;
  return (1 - std::asinh(std::tan(rad)) / kPi) / 2 * TilesAcross(z);
}

double TileLongitude(double tileX, int z) {
  return tileX / TilesAcross(z) * 360 - 180;
}

double TileLatitude(double tileY, int z) {
  return std::atan(std::sinh(kPi * (1 - 2 * tileY / TilesAcross(z)))) * 180 / kPi;
}

// z = log2(width * 360 / (256 * span)): 1024 pixels showing all 360 degrees gives log2(4) = 2. A
// NaN or non-positive span, or no width, gives 0; a negative maxZoom acts as 0.
int TileZoomFor(double lonSpan, int widthPx, int maxZoom) {
  if (!(lonSpan > 0) || widthPx <= 0) return 0;
  const double z = std::log2(widthPx * 360.0 / (kTileSize * lonSpan));
  return std::clamp(int(std::lround(z)), 0, std::max(maxZoom, 0));
}

TileRange TilesForBox(double south, double west, double north, double east, int widthPx, int maxZoom) {
  TileRange r;
  // The negated comparisons also reject NaN; a box whose east is below its west yields the empty
  // range.
  if (!(east > west) || !(north > south) || widthPx <= 0) return r;
  r.z = TileZoomFor(east - west, widthPx, maxZoom);
  const int last = int(TilesAcross(r.z)) - 1;
  r.x0 = std::clamp(int(std::floor(TileXOf(west, r.z))), 0, last);
  // Ceil minus one gives the last tile touched, so an edge lying exactly on a tile boundary does
  // not pull in the next tile. Rows run from the north edge because tile y grows southwards.
  r.x1 = std::clamp(int(std::ceil(TileXOf(east, r.z))) - 1, 0, last);
  r.y0 = std::clamp(int(std::floor(TileYOf(north, r.z))), 0, last);
  r.y1 = std::clamp(int(std::ceil(TileYOf(south, r.z))) - 1, 0, last);
  // Keeps at least one tile per axis when rounding leaves the end before the start.
  if (r.x1 < r.x0) r.x1 = r.x0;
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

std::string TileUrl(const std::string& urlTemplate, const TileKey& key) {
  std::string url;
  url.reserve(urlTemplate.size() + 16);
  for (size_t i = 0; i < urlTemplate.size(); ++i) {
    // Only single-letter placeholders are replaced; any other brace text is copied as is. The i +
    // 2 test keeps the closing-brace read in range.
    if (urlTemplate[i] == '{' && i + 2 < urlTemplate.size() && urlTemplate[i + 2] == '}') {
      const char name = urlTemplate[i + 1];
      if (name == 'z' || name == 'x' || name == 'y') {
        url += std::to_string(name == 'z' ? key.z : name == 'x' ? key.x : key.y);
        i += 2;
        continue;
      }
      if (name == 's') {
        // Picks a, b or c by (x + y) mod 3, so neighbouring tiles use different subdomains.
        url += "abc"[(key.x + key.y) % 3];
        i += 2;
        continue;
      }
    }
    url += urlTemplate[i];
  }
  return url;
}

std::string TileCacheFolder(const std::string& mapsDirectory, const std::string& urlTemplate) {
  // 64-bit FNV-1a: the same template always maps to the same folder.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : urlTemplate) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return (fs::path(mapsDirectory) / "tiles" / hex).string();
}

std::string TileCachePath(const std::string& cacheFolder, const std::string& urlTemplate, const TileKey& key) {
  return (fs::path(cacheFolder) / std::to_string(key.z) / std::to_string(key.x) /
          (std::to_string(key.y) + "." + Extension(urlTemplate)))
      .string();
}

std::string TileFile(HttpFetch& http, const TileSource& source, const TileKey& key, bool* fetched) {
  if (fetched) *fetched = false;
  const fs::path path = TileCachePath(source.cacheFolder, source.urlTemplate, key);
  std::error_code error;
  // The error_code overloads report failures instead of throwing; a file whose time cannot be read
  // is treated as too old.
  const bool kept = fs::is_regular_file(path, error);
  if (kept) {
    const auto written = fs::last_write_time(path, error);
    if (!error) {
      const auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - written);
      if (age.count() < source.maxAgeSeconds) return path.string();
    }
  }
  // When the folder cannot be made, a stale tile still serves.
  if (!files::MakeFolder(path.parent_path(), files::FolderUse::kProgram).Ok()) return kept ? path.string() : "";
  // The download writes straight to the cache path.
  if (http.Fetch(TileUrl(source.urlTemplate, key), path.string())) {
    if (fetched) *fetched = true;
    return path.string();
  }
  return kept ? path.string() : "";
}

uint64_t PruneTileCache(const std::string& cacheFolder, uint64_t maxBytes) {
  struct Kept {
    fs::file_time_type written;
    uint64_t bytes;
    fs::path path;
  };
  std::vector<Kept> files;
  uint64_t total = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(cacheFolder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    Kept k{it->last_write_time(error), it->file_size(error), it->path()};
    if (error) continue;
    total += k.bytes;
    files.push_back(std::move(k));
  }
  if (total <= maxBytes) return total;
  // Oldest first; a failed removal leaves the total unchanged and the loop moves on.
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
  for (const Kept& k : files) {
    if (total <= maxBytes) break;
    if (fs::remove(k.path, error)) total -= k.bytes;
  }
  return total;
}

TileFetcher::TileFetcher(HttpFetch& http, ImageStore& images, Deliver deliver)
    : http_(http), images_(images), deliver_(std::move(deliver)), worker_([this] { Run(); }) {}

// Clearing the queue makes the worker stop after the tile in hand, whose delivery still runs
// before join returns.
TileFetcher::~TileFetcher() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void TileFetcher::Want(const TileSource& source, std::vector<TileKey> keys) {
  {
    std::lock_guard lock(mutex_);
    source_ = source;
    waiting_.assign(keys.begin(), keys.end());
  }
  wake_.notify_all();
}

void TileFetcher::Drop() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
}

void TileFetcher::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void TileFetcher::Run() {
  bool downloaded = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) break;
    const TileKey key = waiting_.front();
    waiting_.pop_front();
    // A copy taken under the lock, so Want may replace the source during the fetch.
    const TileSource source = source_;
    busy_ = true;
    lock.unlock();

    bool fetched = false;
    const std::string file = TileFile(http_, source, key, &fetched);
    downloaded = downloaded || fetched;
    std::shared_ptr<Image> image;
    if (!file.empty()) {
      std::string why;
      image = images_.Load(file, why);
    }
    // Called with the lock released, so the callback may call Want or Drop; it runs with a null
    // image too.
    deliver_(key, std::move(image));

    lock.lock();
    // Prunes only once the queue is empty and something was downloaded since the last prune, using
    // the last tile's source.
    if (waiting_.empty() && downloaded) {
      lock.unlock();
      PruneTileCache(source.cacheFolder, source.maxCacheBytes);
      downloaded = false;
      lock.lock();
    }
    busy_ = false;
    // busy_ is cleared before the notify so WaitIdle's predicate sees it.
    if (waiting_.empty()) idle_.notify_all();
  }
  // Wakes any WaitIdle caller once the worker stops.
  busy_ = false;
  idle_.notify_all();
}

}  // namespace norvane
