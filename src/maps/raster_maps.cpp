/*
 * Supplies the map's background pictures: an offline raster map chosen from the scanned maps
 * folder, one dynamic map image fetched from a map service on a worker thread, or web tiles
 * fetched by a TileFetcher. The view's box decides what is wanted; ChooseViewImage or WantTiles
 * gather it and DrawMapImage paints it. Background results come back through UiThread::Post and
 * reach the object only through a shared Alive record, whose owner the destructor clears.
 * chosenIndex_ and loadedIndex_ index the collection and must be adjusted whenever it changes.
 */
#include "maps/raster_maps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/geodesy.h"
#include "platform/image_store.h"
#include "platform/services.h"
#include "platform/ui_thread.h"
#include "settings/catalogue.h"
#include "settings/program_dir.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  // If to_chars fails, the text is "0" rather than a partial number.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string Join(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

constexpr int kCreditAboveBottom = 32;  // the zoom buttons' corner

// Only the Map view and the calculator views take a whole picture under the map; in other views no
// image or tiles are used.
bool ViewFitsImage(int view) {
  return view == kMapsViewMap || IsMapsCalculatorView(view);
}

}  // namespace

RasterMapSettings RasterMapSettingsOf(const SettingsValues& s, const std::string& programDirectory) {
  RasterMapSettings r;
  r.programDirectory = programDirectory;
  r.mapsDirectory = ResolveProgramPath(programDirectory, s.mapsFolder);
  r.lof = s.offlineMaps;
  r.lod = s.dynamicMaps;
  r.sdm = s.saveDynamicMaps;
  r.fmv = s.fixMapZoom;
  r.mri = s.rotateImages;
  r.mrg = s.gridOffWithMap;
  return r;
}

void ReadDynamicMapSettings(const XMLDocument& document, RasterMapSettings& r) {
  const RasterMapSettings d;  // the defaults
  // Any stored kind other than kDynamicService becomes kDynamicTiles.
  r.dynamicKind =
      GetSettingInt(kSectionNorv, "dmk", d.dynamicKind, document) == kDynamicService ? kDynamicService : kDynamicTiles;
  r.tileUrl = GetSettingString(kSectionNorv, "tileurl", d.tileUrl, document);
  r.tileCredit = GetSettingString(kSectionNorv, "tilecredit", d.tileCredit, document);
  // Stored values are clamped: days at least 0, megabytes at least 1, maximum zoom 0 to 22.
  r.tileDays = std::max(0, GetSettingInt(kSectionNorv, "tiledays", d.tileDays, document));
  r.tileMegabytes = std::max(1, GetSettingInt(kSectionNorv, "tilemb", d.tileMegabytes, document));
  r.tileMaxZoom = std::clamp(GetSettingInt(kSectionNorv, "tilezoom", d.tileMaxZoom, document), 0, 22);
  r.serviceAddress = GetSettingString(kSectionNorv, "mapservice", d.serviceAddress, document);
  r.applicationId = GetSettingString(kSectionNorv, "mapappid", d.applicationId, document).substr(0, 64);
}

DynamicMapRequest MakeDynamicMapRequest(const MapViewState& b, int width, int height, const RasterMapSettings& s) {
  const double midLon = (b.west + b.east) / 2, midLat = (b.south + b.north) / 2;
  // The radius is the statute-mile distance along the middle latitude from the west edge to the
  // middle longitude, halved.
  const double radius = Distance2D(float(b.west), float(midLat), float(midLon), float(midLat), kStatuteMiles, 0) / 2;
  DynamicMapRequest request;
  request.requestUrl = s.serviceAddress + "/MapsService/V1/mapImage?appid=" + s.applicationId +
                       "&image_type=png&longitude=" + FixedSix(midLon) + "&latitude=" + FixedSix(midLat) +
                       "&radius=" + Fixed(radius, 2) + "&image_width=" + std::to_string(unsigned(width)) +
                       "&image_height=" + std::to_string(unsigned(height));
  request.answerFile = Join(s.programDirectory, "r.xml");
  // With sdm set, each box gets its own file in the maps folder, named by its edges; otherwise
  // every download overwrites map.png.
  request.imageFile = s.sdm ? Join(s.mapsDirectory, FixedSix(b.west) + "_" + FixedSix(b.north) + "_" +
                                                        FixedSix(b.east) + "_" + FixedSix(b.south) + ".png")
                            : Join(s.programDirectory, "map.png");
  return request;
}

bool FetchDynamicMap(HttpFetch& http, const DynamicMapRequest& request) {
  std::error_code ignored;
  // The old image is removed first, so a failed fetch leaves no stale picture at that path.
  std::filesystem::remove(request.imageFile, ignored);
  // Two fetches: the XML answer's root holds the image address as its first content, and that
  // address is then fetched into imageFile.
  if (!http.Fetch(request.requestUrl, request.answerFile)) return false;
  XMLDocument answer;
  answer.Load(request.answerFile);
  const XMLElement* root = answer.GetRoot();
  if (!root || root->GetContentCount() == 0) return false;
  std::string url = root->GetContents()[0]->GetText();
  const size_t first = url.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  // Surrounding spaces, tabs and line breaks are trimmed; an answer of only whitespace has already
  // failed above.
  url = url.substr(first, url.find_last_not_of(" \t\r\n") - first + 1);
  return http.Fetch(url, request.imageFile);
}

RasterMaps::RasterMaps(MapView& view, MapWindow& window, ImageStore& images, HttpFetch& http, UiThread& uiThread,
                       const RasterMapSettings& settings)
    : view_(view),
      window_(window),
      images_(images),
      http_(http),
      uiThread_(uiThread),
      settings_(settings),
      alive_(std::make_shared<Alive>(Alive{this})) {
  view_.SetNotices(this);
}

RasterMaps::~RasterMaps() {
  // Clearing the owner first turns any result still queued on the UI thread into a no-op before
  // the workers are joined.
  alive_->owner = nullptr;
  view_.SetNotices(nullptr);
  WaitForDownload();
}

void RasterMaps::ReleaseImage() {
  image_.reset();
  loadedIndex_ = -1;
}

void RasterMaps::ScanMapsDirectory() {
  // The old indexes point into the replaced collection, so the loaded image and the choice are
  // dropped.
  collection_ = norvane::ScanMapsDirectory(settings_.mapsDirectory, images_);
  ReleaseImage();
  chosenIndex_ = -1;
}

void RasterMaps::SelectMapForPoint(double lon, double lat) {
  if (!settings_.fmv || !settings_.lof) return;
  MapViewState& s = view_.State();
  std::optional<int> choice = ChooseMap(collection_, s, lon, lat);
  // No map covers the point: the image and choice are dropped and the box is left as it was.
  if (!choice) {
    ReleaseImage();
    chosenIndex_ = -1;
    return;
  }
  chosenIndex_ = *choice;
  const MAP_COLLECTION& map = collection_[size_t(*choice)];
  chosenScale_ = map.scaleMetric;
  // In views without a whole picture, only the choice and its scale are kept.
  if (!ViewFitsImage(window_.CurrentView())) return;
  const Point p = MapWorldToPixel(map, lon, lat);
  const Rect client = window_.ClientArea();
  // The box becomes the world area under a client-sized window of map pixels centred on the point;
  // a 480 x 640 client takes 240 pixels either side and 320 above and below.
  const int cx = client.Width() / 2, cy = client.Height() / 2;
  const PointF topLeft = MapPixelToWorld(map, float(p.x - cx), float(p.y - cy));
  const PointF bottomRight = MapPixelToWorld(map, float(p.x + cx), float(p.y + cy));
  // The box is rewritten only when its longitude span differs by at least 0.001, so rounding alone
  // leaves it alone.
  if (std::fabs((bottomRight.x - topLeft.x) - (s.east - s.west)) >= 0.001) {
    s.west = topLeft.x;
    s.north = topLeft.y;
    s.east = bottomRight.x;
    s.south = bottomRight.y;
  }
  source_ = {p.x - cx, p.y - cy, p.x + cx, p.y + cy};
}

bool RasterMaps::TilesInUse() const {
  return settings_.lod && settings_.dynamicKind == kDynamicTiles && !settings_.tileUrl.empty() &&
         view_.State().mode == MapMode::Cartesian2D && ViewFitsImage(window_.CurrentView());
}

TileSource RasterMaps::Tiles() const {
  TileSource source;
  source.urlTemplate = settings_.tileUrl;
  source.cacheFolder = TileCacheFolder(settings_.mapsDirectory, settings_.tileUrl);
  // Example: 7 days gives 604800 seconds; 50 megabytes gives 52428800 bytes.
  source.maxAgeSeconds = int64_t(settings_.tileDays) * 24 * 3600;
  source.maxCacheBytes = uint64_t(settings_.tileMegabytes) << 20;
  return source;
}

void RasterMaps::WantTiles(bool again) {
  if (!TilesInUse()) return;
  const MapViewState& s = view_.State();
  const Rect client = window_.ClientArea();
  const TileRange range = TilesForBox(s.south, s.west, s.north, s.east, client.Width(), settings_.tileMaxZoom);
  const TileSource source = Tiles();
  // Unless `again` forces it, an unchanged range and source asks for nothing new.
  if (range == tileRange_ && source == tileSource_ && !again) return;
  if (!(source == tileSource_)) tiles_.clear();
  // Tiles outside the new range go; with `again`, tiles that came back without an image go too, so
  // they are asked for once more.
  std::erase_if(tiles_, [&](const auto& tile) { return !range.Contains(tile.first) || (again && !tile.second); });
  tileRange_ = range;
  tileSource_ = source;
  std::vector<TileKey> wanted;
  if (!range.Empty()) {
    // the middle of the view first
    const double cx = (range.x0 + range.x1) / 2.0, cy = (range.y0 + range.y1) / 2.0;
    for (int y = range.y0; y <= range.y1; ++y)
      for (int x = range.x0; x <= range.x1; ++x)
        if (!tiles_.count({range.z, x, y})) wanted.push_back({range.z, x, y});
    // Missing tiles are ordered by distance from the range's centre; tiles already held, even
    // imageless ones, are not asked for.
    std::sort(wanted.begin(), wanted.end(), [cx, cy](const TileKey& a, const TileKey& b) {
      return std::hypot(a.x - cx, a.y - cy) < std::hypot(b.x - cx, b.y - cy);
    });
  }
  if (!tileFetcher_) {
    // The fetcher is made once, and its callback holds the Alive record rather than this object.
    tileFetcher_ = std::make_unique<TileFetcher>(
        http_, images_, [ui = &uiThread_, alive = alive_](const TileKey& key, std::shared_ptr<Image> image) {
          ui->Post([alive, key, image] {
            if (alive->owner) alive->owner->TileArrived(key, image);
          });
        });
  }
  tilesAwaited_ = wanted.size();
  tileFetcher_->Want(source, std::move(wanted));
}

void RasterMaps::TileArrived(const TileKey& key, std::shared_ptr<Image> image) {
  if (!tileRange_.Contains(key)) return;
  const bool shown = image != nullptr;
  // A null image is stored as well, so that tile is not asked for again until a forced refresh.
  tiles_[key] = std::move(image);
  if (tilesAwaited_ > 0) --tilesAwaited_;
  // the last tile of the box shows at once (the throttle would drop it); the others when the
  // throttle lets them
  if (tilesAwaited_ == 0)
    window_.RequestRepaint(true);
  else if (shown)
    window_.RequestRepaint(false);
}

size_t RasterMaps::ArrivedTiles() const {
  // Only tiles that have an image and lie in the current range count.
  return size_t(std::count_if(tiles_.begin(), tiles_.end(),
                              [this](const auto& tile) { return tile.second && tileRange_.Contains(tile.first); }));
}

void RasterMaps::ChooseViewImage() {
  if (TilesInUse()) {
    WantTiles(false);
    return;
  }
  const MapViewState& s = view_.State();
  if (settings_.lod || !settings_.lof || s.mode != MapMode::Cartesian2D || !ViewFitsImage(window_.CurrentView()))
    return;
  const double lon = (s.west + s.east) / 2, lat = (s.south + s.north) / 2;
  // SelectMapForPoint may first move the box to the chosen map's scale; when no choice is held,
  // the map is chosen here for the box's centre.
  SelectMapForPoint(lon, lat);
  std::optional<int> choice;
  if (chosenIndex_ == -1)
    choice = ChooseMap(collection_, view_.State(), lon, lat);
  else
    choice = chosenIndex_;
  if (!choice) {
    ReleaseImage();
    return;
  }
  // The same map already loaded is kept, so repaints do not reload the file.
  if (*choice == loadedIndex_ && image_) return;
  ReleaseImage();
  std::string why;
  image_ = images_.Load(collection_[size_t(*choice)].path, why);
  if (!image_) return;
  loadedIndex_ = *choice;
  // With mri off, loading an image resets the map's rotation to 0, so the image is drawn unturned.
  if (!settings_.mri) view_.State().rotationDeg = 0;
}

void RasterMaps::DrawMapImage(Canvas& canvas) const {
  if (TilesInUse()) {
    DrawTiles(canvas);
    return;
  }
  if (!ImagePresent()) return;
  const Rect client = window_.ClientArea();
  const int w = client.Width(), h = client.Height();
  canvas.FillRect({client.left, client.top, client.left + w, client.top + h}, Rgb(0, 0, 0));
  const Size size = image_->GetSize();
  // The client-sized region from the source's top-left corner, cut to the image.
  const Rect region{source_.left, source_.top, source_.left + w, source_.top + h};
  // Example: source_ at (-100, 50), a 480 x 640 client and a 1000 x 600 image give region (-100,
  // 50)-(380, 690) and cut (0, 50)-(380, 600), drawn 100 pixels right of the client's left edge.
  const Rect cut{std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, size.width),
                 std::min(region.bottom, size.height)};
  if (cut.Width() <= 0 || cut.Height() <= 0) return;
  const Rect destination{client.left + cut.left - region.left, client.top + cut.top - region.top,
                         client.left + cut.right - region.left, client.top + cut.bottom - region.top};
  const int rotation = view_.State().rotationDeg;
  if (rotation == 0) {
    canvas.DrawImage(*image_, destination, cut);
    return;
  }
  // turned with the map: about the client area's centre, the way the map's points turn
  const PointF pivot{float(client.Width() / 2 + client.left), float(client.Height() / 2 + client.top)};
  canvas.DrawImageRotated(*image_, destination, cut, pivot, rotation);
}

void RasterMaps::DrawTiles(Canvas& canvas) const {
  const MapViewState& s = view_.State();
  const Rect client = window_.ClientArea();
  const double w = client.Width(), h = client.Height();
  const double lonSpan = s.east - s.west, latSpan = s.north - s.south;
  // The negated tests also reject NaN spans.
  if (!(lonSpan > 0) || !(latSpan > 0)) return;
  const int rotation = s.rotationDeg;
  const PointF pivot{float(client.Width() / 2 + client.left), float(client.Height() / 2 + client.top)};
  // Screen x of a longitude and y of a latitude, as the cartesian map places its points.
  auto screenX = [&](double lon) { return client.left + int(std::floor(w * (lon - s.west) / lonSpan)); };
  auto screenY = [&](double lat) { return client.top + int(std::floor(h - h * (lat - s.south) / latSpan)); };
  const int z = tileRange_.z;
  for (const auto& [key, image] : tiles_) {
    if (!image || !tileRange_.Contains(key)) continue;
    const Size size = image->GetSize();
    if (size.width <= 0 || size.height <= 0) continue;
    const int left = screenX(TileLongitude(key.x, z)), right = screenX(TileLongitude(key.x + 1, z));
    // The tile is Mercator and the map is not: it is laid in strips, each at its own latitudes.
    const int strips = std::min(8, size.height);
    for (int k = 0; k < strips; ++k) {
      const int srcTop = size.height * k / strips, srcBottom = size.height * (k + 1) / strips;
      const int top = screenY(TileLatitude(key.y + double(srcTop) / size.height, z));
      const int bottom = screenY(TileLatitude(key.y + double(srcBottom) / size.height, z));
      if (bottom <= top || right <= left) continue;
      const Rect destination{left, top, right, bottom}, source{0, srcTop, size.width, srcBottom};
      if (rotation == 0) {
        // Only unrotated strips are tested against the client; rotated strips are always drawn.
        if (bottom < client.top || top > client.bottom || right < client.left || left > client.right) continue;
        canvas.DrawImage(*image, destination, source);
      } else {
        canvas.DrawImageRotated(*image, destination, source, pivot, rotation);
      }
    }
  }
}

void RasterMaps::DrawCredit(Canvas& canvas, const FontSpec& font, Colour text, Colour back) const {
  if (!TilesInUse() || settings_.tileCredit.empty()) return;
  const Rect client = window_.ClientArea();
  canvas.SetFont(font);
  const Size extent = canvas.TextExtent(settings_.tileCredit);
  // at the right, above the zoom-out button's corner
  const int bottom = client.bottom - kCreditAboveBottom;
  // The credit box sits at the right edge, 6 pixels wider and 2 taller than the text.
  const Rect box{client.right - extent.width - 6, bottom - extent.height - 2, client.right, bottom};
  canvas.FillRect(box, back);
  canvas.SetTextColour(text);
  canvas.DrawText(settings_.tileCredit, box, kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
}

bool RasterMaps::DeleteMap(int index) {
  if (index < 0 || size_t(index) >= collection_.size()) return false;
  std::error_code error;
  // A false return with no error, meaning the file was already gone, still drops the entry.
  if (!std::filesystem::remove(collection_[size_t(index)].path, error) && error) return false;
  collection_.erase(collection_.begin() + index);
  // Indexes above the removed map shift down by one so that they keep naming the same maps; a
  // removed loaded or chosen map is released or unchosen.
  if (loadedIndex_ == index)
    ReleaseImage();
  else if (loadedIndex_ > index)
    --loadedIndex_;
  if (chosenIndex_ == index)
    chosenIndex_ = -1;
  else if (chosenIndex_ > index)
    --chosenIndex_;
  return true;
}

void RasterMaps::RefreshDynamicMap() {
  if (!settings_.lod) return;
  if (settings_.dynamicKind == kDynamicTiles) {
    WantTiles(true);
    return;
  }
  const Rect client = window_.ClientArea();
  // The service's picture fills the client, so it is drawn from its own top-left corner.
  source_ = {0, 0, client.Width(), client.Height()};
  ReleaseImage();
  if (settings_.serviceAddress.empty()) return;
  // Only one download runs at a time: a request made during one is remembered and started when it
  // ends.
  if (downloading_) {
    downloadAgain_ = true;  // the running download is for an older box
    return;
  }
  StartDownload();
}

void RasterMaps::StartDownload() {
  const Rect client = window_.ClientArea();
  DynamicMapRequest request = MakeDynamicMapRequest(view_.State(), client.Width(), client.Height(), settings_);
  // The previous worker must be joined before worker_ is reassigned, because assigning to a
  // joinable std::thread terminates the program.
  WaitForDownload();
  downloading_ = true;
  worker_ = std::thread([http = &http_, ui = &uiThread_, alive = alive_, request = std::move(request)] {
    const bool ok = FetchDynamicMap(*http, request);
    ui->Post([alive, ok, file = request.imageFile] {
      if (alive->owner) alive->owner->DownloadEnded(ok, file);
    });
  });
}

void RasterMaps::EndDownloads() {
  tileFetcher_.reset();
  WaitForDownload();
}

void RasterMaps::WaitForDownload() {
  if (worker_.joinable()) worker_.join();
  if (tileFetcher_) tileFetcher_->WaitIdle();
}

void RasterMaps::DownloadEnded(bool ok, const std::string& imageFile) {
  downloading_ = false;
  // A newer box was asked for during the download, so this result is dropped and the download
  // restarts if dynamic maps and a service are still set.
  if (downloadAgain_) {
    downloadAgain_ = false;
    if (settings_.lod && !settings_.serviceAddress.empty()) StartDownload();
    return;
  }
  if (!ok || !settings_.lod) return;
  std::string why;
  image_ = images_.Load(imageFile, why);
  // The image is not an offline map, so no collection index is loaded.
  loadedIndex_ = -1;
  if (image_) window_.RequestRepaint(false);
}

}  // namespace norvane
