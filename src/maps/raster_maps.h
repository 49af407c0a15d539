#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "maps/map_collection.h"
#include "maps/map_tiles.h"
#include "maps/map_view.h"
#include "platform/canvas.h"

namespace norvane {

class HttpFetch;
class ImageStore;
class UiThread;
class XMLDocument;
struct SettingsValues;

// The kinds of dynamic map ("dmk"): slippy-map tiles, or the map-image service's one image.
inline constexpr int kDynamicTiles = 0, kDynamicService = 1;

// The settings of the raster maps (cfg\norv) and where their files go.
struct RasterMapSettings {
  std::string mapsDirectory;  // the "offlinemaps" folder, resolved against the program directory
  std::string programDirectory;
  bool lof = false;  // "Load Offline Maps"
  bool lod = false;  // "Use Dynamic Maps"
  bool sdm = false;  // "Save Dynamic Maps"
  bool fmv = true;   // "Fix Map Zoom": the image's native scale sets the box
  bool mri = false;  // "Rotate images": keep the rotation when an image is loaded
  bool mrg = true;   // "Remove when map": no grid lines over an image
  // The map-image service: its address (scheme and host, no trailing slash) and the application
  // identifier it is asked with. Without an address no dynamic map is fetched.
  std::string serviceAddress;
  std::string applicationId = "NorvaneGPS-dynamic-maps-0000000000000000000000000000000000000000";
  // The dynamic map in use, and the tiles: their address template, the credit drawn on the map,
  // how long a kept tile serves, how much the kept tiles may take and the deepest zoom level.
  int dynamicKind = kDynamicTiles;
  std::string tileUrl = kOsmTileUrl;
  std::string tileCredit = kOsmTileCredit;
  int tileDays = 7;
  int tileMegabytes = 100;
  int tileMaxZoom = 19;
};
RasterMapSettings RasterMapSettingsOf(const SettingsValues& settings, const std::string& programDirectory);
// The dynamic map's own settings of cfg\norv: "dmk" (0 tiles, 1 the map-image service), "tileurl",
// "tilecredit", "tiledays", "tilemb", "tilezoom", "mapservice" and "mapappid" (the service's
// address and application identifier).
void ReadDynamicMapSettings(const XMLDocument& document, RasterMapSettings& settings);

// The request of one dynamic map, made on the UI thread and carried out by the worker.
struct DynamicMapRequest {
  std::string requestUrl;  // the service request for the box
  std::string answerFile;  // where the service's answer goes (r.xml in the program directory)
  std::string imageFile;   // where the image goes
};
// The request for the view's box and a client area of width x height.
DynamicMapRequest MakeDynamicMapRequest(const MapViewState& box, int width, int height,
                                        const RasterMapSettings& settings);
// Carries out a request: the answer's root text is the image's address, fetched into the image
// file. True when the image file arrived. Worker threads only (it blocks on the network).
bool FetchDynamicMap(HttpFetch& http, const DynamicMapRequest& request);

// The raster map library: the collection of calibrated maps, the image behind the cartesian map
// (an offline map for the place and zoom depth, or a dynamic map downloaded for the box) and its
// drawing. It registers with the map view for its notices. Every member runs on the UI thread;
// the dynamic map's download runs on a worker thread of its own, which hands the image back to
// the UI thread through UiThread::Post.
class RasterMaps : public MapViewNotices {
 public:
  RasterMaps(MapView& view, MapWindow& window, ImageStore& images, HttpFetch& http, UiThread& uiThread,
             const RasterMapSettings& settings);
  ~RasterMaps() override;
  RasterMaps(const RasterMaps&) = delete;
  RasterMaps& operator=(const RasterMaps&) = delete;

  RasterMapSettings& Settings() { return settings_; }
  const std::vector<MAP_COLLECTION>& Collection() const { return collection_; }

  // Rebuilds the collection from the maps directory (at start, after the map options).
  void ScanMapsDirectory();
  // The position-based choice (with "Fix Map Zoom" and offline maps on): remembers the map for
  // the point and, on the Map view and the calculator views, fits the box to the image at its
  // native scale.
  void SelectMapForPoint(double lon, double lat);
  // Before the cartesian map is drawn: picks and loads the image for the box.
  void ChooseViewImage();
  // An image is loaded for the view (the map paint's image test); the tiles cover the view while
  // they are in use, even before they arrive.
  bool ImagePresent() const { return TilesInUse() || (image_ && !(source_.right == 0 && source_.bottom == 0)); }
  // The dynamic map is made of tiles for this view: dynamic maps on, the tile kind, the cartesian
  // 2D mode, on the Map view or a calculator view.
  bool TilesInUse() const;
  // The image test of the map paint: an image is loaded and raster maps are in use.
  bool ImageForView() const { return ImagePresent() && (settings_.lod || settings_.lof); }
  // Draws the loaded image at the client area's origin, black where the image has no pixels; or
  // the tiles that have arrived, each at its place in the box.
  void DrawMapImage(Canvas& canvas) const;
  // The tiles' credit at the right of the client area, above the zoom buttons' corner (drawn
  // over everything else).
  void DrawCredit(Canvas& canvas, const FontSpec& font, Colour text, Colour back) const;
  // The tiles wanted for the box now and how many of them have arrived.
  const TileRange& WantedTiles() const { return tileRange_; }
  size_t ArrivedTiles() const;
  // Starts the download of a dynamic map for the box ("Use Dynamic Maps" on).
  void RefreshDynamicMap();
  // Waits for a running download to end, tiles included (tests). Its result still arrives by
  // Post.
  void WaitForDownload();
  // Shutdown: the tiles still waiting are dropped, and the download in hand is waited for.
  void EndDownloads();

  int LoadedIndex() const { return loadedIndex_; }
  int ChosenIndex() const { return chosenIndex_; }
  const Rect& SourceRect() const { return source_; }
  // Deletes a map of the collection and its file (the Custom maps view's "Delete").
  bool DeleteMap(int index);

  // MapViewNotices.
  void OnViewChanged() override { RefreshDynamicMap(); }
  void OnPointChosen(double x, double y) override { SelectMapForPoint(x, y); }

 private:
  struct Alive {
    RasterMaps* owner;
  };
  void ReleaseImage();
  void DownloadEnded(bool ok, const std::string& imageFile);
  void StartDownload();
  // Asks the fetcher for the tiles of the box that are not there yet; `again` also retries the
  // ones that failed.
  void WantTiles(bool again);
  void TileArrived(const TileKey& key, std::shared_ptr<Image> image);
  void DrawTiles(Canvas& canvas) const;
  TileSource Tiles() const;

  MapView& view_;
  MapWindow& window_;
  ImageStore& images_;
  HttpFetch& http_;
  UiThread& uiThread_;
  RasterMapSettings settings_;
  std::vector<MAP_COLLECTION> collection_;
  std::unique_ptr<Image> image_;
  int loadedIndex_ = -1;
  int chosenIndex_ = -1;
  float chosenScale_ = 0;
  Rect source_;
  std::shared_ptr<Alive> alive_;
  std::thread worker_;
  bool downloading_ = false, downloadAgain_ = false;
  TileRange tileRange_;
  TileSource tileSource_;
  std::map<TileKey, std::shared_ptr<Image>> tiles_;  // the box's tiles: null when it failed
  size_t tilesAwaited_ = 0;                          // asked for and not arrived yet
  std::unique_ptr<TileFetcher> tileFetcher_;         // made with the first tile wanted
};

}  // namespace norvane
