#include "maps/raster_maps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/geodesy.h"
#include "platform/image_store.h"
#include "platform/services.h"
#include "platform/ui_thread.h"
#include "settings/program_dir.h"
#include "settings/settings_values.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string Join(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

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

DynamicMapRequest MakeDynamicMapRequest(const MapViewState& b, int width, int height, const RasterMapSettings& s) {
  const double midLon = (b.west + b.east) / 2, midLat = (b.south + b.north) / 2;
  const double radius = Distance2D(float(b.west), float(midLat), float(midLon), float(midLat), kStatuteMiles, 0) / 2;
  DynamicMapRequest request;
  request.requestUrl = s.serviceAddress + "/MapsService/V1/mapImage?appid=" + s.applicationId +
                       "&image_type=png&longitude=" + FixedSix(midLon) + "&latitude=" + FixedSix(midLat) +
                       "&radius=" + Fixed(radius, 2) + "&image_width=" + std::to_string(unsigned(width)) +
                       "&image_height=" + std::to_string(unsigned(height));
  request.answerFile = Join(s.programDirectory, "r.xml");
  request.imageFile = s.sdm ? Join(s.mapsDirectory, FixedSix(b.west) + "_" + FixedSix(b.north) + "_" +
                                                        FixedSix(b.east) + "_" + FixedSix(b.south) + ".png")
                            : Join(s.programDirectory, "map.png");
  return request;
}

bool FetchDynamicMap(HttpFetch& http, const DynamicMapRequest& request) {
  std::error_code ignored;
  std::filesystem::remove(request.imageFile, ignored);
  if (!http.Fetch(request.requestUrl, request.answerFile)) return false;
  XMLDocument answer;
  answer.Load(request.answerFile);
  const XMLElement* root = answer.GetRoot();
  if (!root || root->GetContentCount() == 0) return false;
  std::string url = root->GetContents()[0]->GetText();
  const size_t first = url.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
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
  alive_->owner = nullptr;
  view_.SetNotices(nullptr);
  WaitForDownload();
}

void RasterMaps::ReleaseImage() {
  image_.reset();
  loadedIndex_ = -1;
}

void RasterMaps::ScanMapsDirectory() {
  collection_ = norvane::ScanMapsDirectory(settings_.mapsDirectory, images_);
  ReleaseImage();
  chosenIndex_ = -1;
}

void RasterMaps::SelectMapForPoint(double lon, double lat) {
  if (!settings_.fmv || !settings_.lof) return;
  MapViewState& s = view_.State();
  std::optional<int> choice = ChooseMap(collection_, s, lon, lat);
  if (!choice) {
    ReleaseImage();
    chosenIndex_ = -1;
    return;
  }
  chosenIndex_ = *choice;
  const MAP_COLLECTION& map = collection_[size_t(*choice)];
  chosenScale_ = map.scaleMetric;
  if (!ViewFitsImage(window_.CurrentView())) return;
  const Point p = MapWorldToPixel(map, lon, lat);
  const Rect client = window_.ClientArea();
  const int cx = client.Width() / 2, cy = client.Height() / 2;
  const PointF topLeft = MapPixelToWorld(map, float(p.x - cx), float(p.y - cy));
  const PointF bottomRight = MapPixelToWorld(map, float(p.x + cx), float(p.y + cy));
  if (std::fabs((bottomRight.x - topLeft.x) - (s.east - s.west)) >= 0.001) {
    s.west = topLeft.x;
    s.north = topLeft.y;
    s.east = bottomRight.x;
    s.south = bottomRight.y;
  }
  source_ = {p.x - cx, p.y - cy, p.x + cx, p.y + cy};
}

void RasterMaps::ChooseViewImage() {
  const MapViewState& s = view_.State();
  if (settings_.lod || !settings_.lof || s.mode != MapMode::Cartesian2D || !ViewFitsImage(window_.CurrentView()))
    return;
  const double lon = (s.west + s.east) / 2, lat = (s.south + s.north) / 2;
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
  if (*choice == loadedIndex_ && image_) return;
  ReleaseImage();
  std::string why;
  image_ = images_.Load(collection_[size_t(*choice)].path, why);
  if (!image_) return;
  loadedIndex_ = *choice;
  if (!settings_.mri) view_.State().rotationDeg = 0;
}

void RasterMaps::DrawMapImage(Canvas& canvas) const {
  if (!ImagePresent()) return;
  const Rect client = window_.ClientArea();
  const int w = client.Width(), h = client.Height();
  canvas.FillRect({client.left, client.top, client.left + w, client.top + h}, Rgb(0, 0, 0));
  const Size size = image_->GetSize();
  // The client-sized region from the source's top-left corner, cut to the image.
  const Rect region{source_.left, source_.top, source_.left + w, source_.top + h};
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

bool RasterMaps::DeleteMap(int index) {
  if (index < 0 || size_t(index) >= collection_.size()) return false;
  std::error_code error;
  if (!std::filesystem::remove(collection_[size_t(index)].path, error) && error) return false;
  collection_.erase(collection_.begin() + index);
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
  const Rect client = window_.ClientArea();
  source_ = {0, 0, client.Width(), client.Height()};
  ReleaseImage();
  if (settings_.serviceAddress.empty()) return;
  if (downloading_) {
    downloadAgain_ = true;  // the running download is for an older box
    return;
  }
  StartDownload();
}

void RasterMaps::StartDownload() {
  const Rect client = window_.ClientArea();
  DynamicMapRequest request = MakeDynamicMapRequest(view_.State(), client.Width(), client.Height(), settings_);
  WaitForDownload();
  downloading_ = true;
  worker_ = std::thread([http = &http_, ui = &uiThread_, alive = alive_, request = std::move(request)] {
    const bool ok = FetchDynamicMap(*http, request);
    ui->Post([alive, ok, file = request.imageFile] {
      if (alive->owner) alive->owner->DownloadEnded(ok, file);
    });
  });
}

void RasterMaps::WaitForDownload() {
  if (worker_.joinable()) worker_.join();
}

void RasterMaps::DownloadEnded(bool ok, const std::string& imageFile) {
  downloading_ = false;
  if (downloadAgain_) {
    downloadAgain_ = false;
    if (settings_.lod && !settings_.serviceAddress.empty()) StartDownload();
    return;
  }
  if (!ok || !settings_.lod) return;
  std::string why;
  image_ = images_.Load(imageFile, why);
  loadedIndex_ = -1;
  if (image_) window_.RequestRepaint(false);
}

}  // namespace norvane
