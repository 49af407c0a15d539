/*
 * Reads raster map bounds and pixel size from map file names, builds the sorted collection of a
 * maps directory, and picks the map that best covers a view box. ParseMapFileName uses the
 * scanf-like readers to turn a name into a MAP_COLLECTION. ScanMapsDirectory fills in any missing
 * size from the image, then adds the scale metric that ChooseMap sorts by. ChooseMap ranks maps
 * with MapScore and may lower the zoom-out depth held in the MapViewState. The pixel and world
 * conversions map the image rectangle linearly onto the map's bounds, and FixedSix formats numbers
 * without regard to the locale.
 */
#include "maps/map_collection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/geodesy.h"
#include "platform/image_store.h"

namespace norvane {
namespace {

// "%f" of a scanf: leading blanks, then the longest number; false when there is none.
bool ScanFloat(std::string_view& text, float& value) {
  // The blanks are consumed even when no number follows, so the caller's view has already moved
  // past them on a false return.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  const char* begin = text.data();
  // from_chars accepts a leading '-' but not a '+', so the plus sign is stepped over here.
  if (!text.empty() && text[0] == '+') ++begin;
  // General format takes both plain and exponent forms: "12.5_60" reads 12.5 and leaves "_60".
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc()) return false;
  text.remove_prefix(size_t(end - text.data()));
  return true;
}

// "%u": leading blanks, then digits (a sign is taken as scanf takes it).
bool ScanUnsigned(std::string_view& text, unsigned& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  unsigned long long v = 0;
  // Only digits may follow the sign; "-_" or "_" fails, with the sign already consumed.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc()) return false;
  text.remove_prefix(size_t(end - text.data()));
  // A minus wraps modulo 2^32 the way scanf's %u does: "-3" gives 4294967293.
  value = negative ? unsigned(-(long long)v) : unsigned(v);
  return true;
}

// Consumes exactly one expected character; the scan chain stops at the first mismatch.
bool Literal(std::string_view& text, char c) {
  if (text.empty() || text[0] != c) return false;
  text.remove_prefix(1);
  return true;
}

bool IsMapExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  // The extension must be exactly three characters: "a.jpeg" gives 5 here and is rejected.
  if (dot == std::string_view::npos || name.size() - dot != 4) return false;
  std::string ext(name.substr(dot + 1));
  // Upper-casing makes "x.Png" and "x.PNG" match alike.
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext == "JPG" || ext == "GIF" || ext == "PNG";
}

}  // namespace

std::string FixedSix(double value) {
  char text[64];
  // Fixed notation with six decimals: 2.5 gives "2.500000", with no locale separator.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  // The 64-character buffer is too small for very large values (1e300 needs over 300 digits), and
  // those come out as "0.000000".
  if (error != std::errc()) return "0.000000";
  return std::string(text, end);
}

std::optional<MAP_COLLECTION> ParseMapFileName(std::string_view name) {
  if (!IsMapExtension(name)) return std::nullopt;
  MAP_COLLECTION map;
  std::string_view t = name;
  // The fields read so far stay; the first that does not read ends the scan.
  ScanFloat(t, map.west) && Literal(t, '_') && ScanFloat(t, map.north) && Literal(t, '_') && ScanFloat(t, map.east) &&
      Literal(t, '_') && ScanFloat(t, map.south) && Literal(t, '_') && ScanUnsigned(t, map.width) && Literal(t, '_') &&
      ScanUnsigned(t, map.height);
  // A zero south also rejects names whose scan stopped before south: "a_b.png" reads nothing and
  // is dropped, while "10_60_20_50.png" is kept with a width and height of 0.
  if (map.south == 0) return std::nullopt;
  return map;
}

float MapScaleMetric(const MAP_COLLECTION& m) {
  // The middle latitude: north 60 and south 50 give 55.
  const float mid = m.north + (m.south - m.north) / 2;
  return float(Distance2D(m.west, mid, m.east, mid, kStatuteMiles, 0));
}

std::vector<MAP_COLLECTION> ScanMapsDirectory(const std::string& directory, ImageStore& images) {
  std::vector<MAP_COLLECTION> maps;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // A listing error ends the loop; files listed before it are still used.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) continue;
    files.push_back(it->path());
  }
  // Sorting by full path makes the collection's order, and with it ChooseMap's tie-breaking, the
  // same on every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::optional<MAP_COLLECTION> map = ParseMapFileName(file.filename().string());
    if (!map) continue;
    map->path = (std::filesystem::path(directory) / file.filename()).string();
    // The image is opened only when the name gave no size.
    if (map->width == 0 || map->height == 0) {
      std::string why;
      std::unique_ptr<Image> image = images.Load(map->path, why);
      // A failed load yields a default Size, so the map keeps sizes of 0.
      const Size size = image ? image->GetSize() : Size{};
      map->width = unsigned(size.width);
      map->height = unsigned(size.height);
    }
    map->scaleMetric = MapScaleMetric(*map);
    maps.push_back(std::move(*map));
  }
  return maps;
}

int MapScore(const MAP_COLLECTION& m, const MapViewState& b, double lon, double lat) {
  // A map that misses the box entirely scores 0 and is never a candidate.
  if (m.east < b.west || m.west > b.east || m.north < b.south || m.south > b.north) return 0;
  const double left = std::max<double>(m.west, b.west), right = std::min<double>(m.east, b.east);
  const double top = std::min<double>(m.north, b.north), bottom = std::max<double>(m.south, b.south);
  // fabs keeps the areas positive whichever way the edges are ordered. Example: box 10..20 by
  // 50..60 and map 15..25 by 50..60 give an overlap of 5*10=50 over a box of 100, a score of 50,
  // or 51 with the point on the map.
  const double overlap = std::fabs((right - left) * (top - bottom));
  const double box = std::fabs((b.east - b.west) * (b.north - b.south));
  // A map that covers the whole box caps at 100.
  int score = overlap >= box ? 100 : int(100 * overlap / box);
  if (m.west <= lon && lon <= m.east && m.south <= lat && lat <= m.north) ++score;
  return score;
}

std::optional<int> ChooseMap(const std::vector<MAP_COLLECTION>& maps, MapViewState& state, double lon, double lat) {
  if (maps.empty()) return std::nullopt;
  struct Candidate {
    int index, score;
    float scaleMetric;
  };
  std::vector<Candidate> kept;
  int highest = 0;
  for (size_t i = 0; i < maps.size(); ++i) {
    const int score = MapScore(maps[i], state, lon, lat);
    // highest is the largest score, seeded from the first map's score.
    if (i == 0 || score > highest) highest = score;
    if (score <= 0) continue;
    const Candidate fresh{int(i), score, maps[i].scaleMetric};
    auto rival = [&](const Candidate& e) {
      // Two candidates are rivals when their widths differ by under one mile, or when the kept one
      // outscores the new one by more than 50.
      return std::fabs(e.scaleMetric - fresh.scaleMetric) < 1 || e.score > fresh.score + 50;
    };
    const bool beaten =
        std::any_of(kept.begin(), kept.end(), [&](const Candidate& e) { return rival(e) && e.score > fresh.score; });
    if (beaten) continue;
    // A new map survives only if no rival outscores it, and it then replaces every rival scoring
    // at most as much, so on a tie the later map wins.
    std::erase_if(kept, [&](const Candidate& e) { return rival(e) && e.score <= fresh.score; });
    kept.push_back(fresh);
  }
  // With no candidates left, the zoom-out depth restarts at 0.
  if (kept.empty()) state.zoomOutDepth = 0;
  if (highest < 1 || kept.empty()) return std::nullopt;
  // The narrowest (most detailed) map comes first; stable sort keeps equal widths in scan order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Candidate& a, const Candidate& b) { return a.scaleMetric < b.scaleMetric; });
  // kept is non-empty here, so size()-1 cannot wrap; a depth of 5 with three candidates becomes 2.
  if (state.zoomOutDepth > kept.size() - 1) state.zoomOutDepth = unsigned(kept.size() - 1);
  return kept[state.zoomOutDepth].index;
}

PointF MapPixelToWorld(const MAP_COLLECTION& m, float x, float y) {
  // A linear map of pixels onto bounds: a width of 1000, west 10 and east 20 turn x=250 into 12.5;
  // y grows downward from north.
  return {m.west + x * (m.east - m.west) / float(m.width), m.north - y * (m.north - m.south) / float(m.height)};
}

Point MapWorldToPixel(const MAP_COLLECTION& m, double lon, double lat) {
  // The inverse of MapPixelToWorld: lon 12.5 on that map gives x=250.
  const double x = m.width * (lon - m.west) / (m.east - m.west);
  const double y = m.height * (m.north - lat) / (m.north - m.south);
  // A map with zero span gives an infinite or NaN value, which becomes 0; clamping to ±1e9 keeps
  // the int conversion in range.
  auto clampInt = [](double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -1e9, 1e9));
  };
  return {clampInt(x), clampInt(y)};
}

}  // namespace norvane
