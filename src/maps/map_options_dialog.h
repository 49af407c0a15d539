#pragma once

#include <functional>
#include <string>

#include "maps/map_tiles.h"
#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

class XMLDocument;

// Control ids of DIALOG_MAPOPTIONS.
inline constexpr int kMapOptionsDir = 101, kMapOptionsBrowse = 201;
inline constexpr int kMapOptionsLof = 301, kMapOptionsLod = 302, kMapOptionsSdm = 303, kMapOptionsFmv = 304;
inline constexpr int kMapOptionsMri = 305, kMapOptionsMrg = 306;
// The dynamic map's kind ("dmk": the tiles or the map-image service), the tiles' address
// template ("tileurl") and the service's address ("mapservice").
inline constexpr int kMapOptionsKind = 307, kMapOptionsTileUrl = 102, kMapOptionsService = 103;
inline constexpr int kMapAddressMax = 1000;
inline constexpr int kMapsDirectoryMax = 300;

// The raster map settings as the dialog edits them (cfg\norv).
struct MapOptions {
  std::string offlinemaps = ".\\maps";
  bool lof = false, lod = false, sdm = false, fmv = true, mri = false, mrg = true;
  int dynamicKind = 0;  // 0 map tiles, 1 the map-image service
  std::string tileUrl = kOsmTileUrl;
  std::string serviceAddress;
  bool operator==(const MapOptions&) const = default;
};

DialogTemplate MapOptionsTemplate();

// Writes the options into the main document's cfg\norv.
void StoreMapOptions(const MapOptions& options, XMLDocument& document);

// The map options (command 1901): "Use Dynamic Maps" and "Load Offline Maps" exclude each other
// (checking one unchecks the other); "..." picks the maps folder. OK writes the options back and
// calls `stored` (when given): the caller stores them and rescans the maps directory. Cancel
// changes nothing and returns false. UI thread.
bool EditMapOptions(Ui& ui, MapOptions& options, const std::function<void(const MapOptions&)>& stored = nullptr);

}  // namespace norvane
