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
// The view's options of DIALOG_MAPOPTIONS: "Map to position", "Map Rotates Position", "Use Grid",
// "Map Cut View", "Compass to map", "Show Icons", and "Map margin:".
inline constexpr int kMapOptionsMfp = 308, kMapOptionsMrp = 309, kMapOptionsMug = 310, kMapOptionsMcv = 311;
inline constexpr int kMapOptionsMpc = 312, kMapOptionsSmi = 313, kMapOptionsMargin = 104;
// Control ids of DIALOG_3DMAPOPTIONS.
inline constexpr int kMap3DPwa = 401, kMap3DDzg = 402, kMap3DTid = 403, kMap3DWid = 404, kMap3DMr3p = 405;
inline constexpr int kMap3DMzs = 105;
inline constexpr int kMapsDirectoryMax = 300;

// The raster map settings as the dialog edits them (cfg\norv).
struct MapOptions {
  std::string offlinemaps = ".\\maps";
  bool lof = false, lod = false, sdm = false, fmv = true, mri = false, mrg = true;
  int dynamicKind = 0;  // 0 map tiles, 1 the map-image service
  std::string tileUrl = kOsmTileUrl;
  std::string serviceAddress;
  bool mfp = false, mrp = true, mug = true, mcv = false, mpc = false, smi = true;
  int margin = 20;  // above 50 reads as 20
  bool operator==(const MapOptions&) const = default;
};

// The 3D map settings as DIALOG_3DMAPOPTIONS edits them (cfg\norv).
struct Map3DOptions {
  bool pwa = false;   // "Project Waypoint Z"
  bool dzg = false;   // "Draw Z grid"
  float mzs = 0.01f;  // "Z Axis Scaling:" (0 reads as 0.01)
  bool tid = true;    // "Track 3D directions when 3D map"
  bool wid = true;    // "Wp 3D when 3D map"
  bool mr3p = true;   // "Map Rotates 3D Position"
  bool operator==(const Map3DOptions&) const = default;
};

DialogTemplate MapOptionsTemplate();

// Writes the options into the main document's cfg\norv.
void StoreMapOptions(const MapOptions& options, XMLDocument& document);

// The map options (command 1901): "Use Dynamic Maps" and "Load Offline Maps" exclude each other
// (checking one unchecks the other); "..." picks the maps folder. OK writes the options back and
// calls `stored` (when given): the caller stores them and rescans the maps directory. Cancel
// changes nothing and returns false. UI thread.
bool EditMapOptions(Ui& ui, MapOptions& options, const std::function<void(const MapOptions&)>& stored = nullptr);

DialogTemplate Map3DOptionsTemplate();
void StoreMap3DOptions(const Map3DOptions& options, XMLDocument& document);
// The 3D map options (command 1921): OK takes the entries (a "Z Axis Scaling:" that is not a
// number reads as 0, and 0 as 0.01) and returns true; Cancel changes nothing. UI thread.
bool EditMap3DOptions(Ui& ui, Map3DOptions& options);

}  // namespace norvane
