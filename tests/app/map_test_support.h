// What the tests of the maps wiring share: no image decoder, one waypoint marker, a text lookup.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "maps/map_painter.h"
#include "platform/image_store.h"

namespace norvane::test {

// No image decoder: the maps area is there, but draws no raster map.
class NoImages : public ImageStore {
 public:
  std::unique_ptr<Image> Load(const std::string&, std::string& error) override {
    error = "no decoder";
    return nullptr;
  }
};

// One waypoint marker at 10 E, 20 N whose tap text is "Camp".
class Camp : public MapMarkerSource {
 public:
  std::vector<GPS_POSITION> points = {{10, 20}};
  std::span<const GPS_POSITION> Waypoints() const override { return points; }
  std::optional<std::string> MarkerText(size_t) const override { return "Camp"; }
};

inline bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace norvane::test
