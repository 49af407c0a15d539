#pragma once

#include <cstdint>

namespace norvane {

// Colours are 32-bit values with red in the lowest byte, green next, then blue.
using Colour = uint32_t;
constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Colour(r) | (Colour(g) << 8) | (Colour(b) << 16);
}
constexpr uint8_t RedOf(Colour c) {
  return uint8_t(c & 0xFF);
}
constexpr uint8_t GreenOf(Colour c) {
  return uint8_t((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(Colour c) {
  return uint8_t((c >> 16) & 0xFF);
}

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
struct PointF {
  float x = 0, y = 0;
};
struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};
// Right and bottom are exclusive, as in every window rectangle.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace norvane
