#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_view_state.h"

namespace norvane {

class ImageStore;

// One calibrated raster map of the maps directory. Its file name (without the extension) is
// west_north_east_south_width_height: the top-left and bottom-right corners in degrees and the
// pixel size, which may be missing or 0 (then it is read from the image).
struct MAP_COLLECTION {
  std::string path;  // maps directory and file name
  unsigned width = 0, height = 0;
  float west = 0, north = 0, east = 0, south = 0;
  float scaleMetric = 0;  // the map's width in miles along its middle latitude
};

// A map file name read into its bounds and size; nothing when it is not a JPG, GIF or PNG
// (compared without regard to case) or its south reads as 0. Numbers are read as "%f" and "%u"
// read them, independent of the locale.
std::optional<MAP_COLLECTION> ParseMapFileName(std::string_view fileName);

// The width in miles along the middle latitude.
float MapScaleMetric(const MAP_COLLECTION& map);

// Rebuilds the collection from the files of `directory` in directory order (sorted by name, so
// that the order is the same on every run); sizes missing from a name come from the image. An
// image that cannot be opened gives sizes of 0. UI thread (ImageStore).
std::vector<MAP_COLLECTION> ScanMapsDirectory(const std::string& directory, ImageStore& images);

// The percentage of the view's box that the map covers, plus one when (lon, lat) lies on it.
int MapScore(const MAP_COLLECTION& map, const MapViewState& box, double lon, double lat);

// The map for a point at the view's zoom-out depth: the candidates that cover part of the box,
// one per scale (the better score; the later map on a tie), most detailed first; the zoom-out
// depth picks among them and is lowered to the last candidate. Nothing with an empty collection or
// when no map covers the box.
std::optional<int> ChooseMap(const std::vector<MAP_COLLECTION>& maps, MapViewState& state, double lon, double lat);

// Image pixels and coordinates of a map.
PointF MapPixelToWorld(const MAP_COLLECTION& map, float x, float y);
Point MapWorldToPixel(const MAP_COLLECTION& map, double lon, double lat);

// A number as "%f" writes it (six decimals), independent of the locale.
std::string FixedSix(double value);

}  // namespace norvane
