#include "platform/qt/qt_font.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_convert.h"

namespace norvane {

QFont ToQFont(const FontSpec& spec) {
  QFont font(ToQt(spec.face));
  int height = spec.height == 0 ? -12 : spec.height;
  font.setPixelSize(std::max(1, std::abs(height)));
  font.setWeight(QFont::Weight(spec.weight <= 0 ? 400 : std::clamp(spec.weight, 100, 900)));
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  if (height > 0) {
    // a cell height: shrink the character size until the line height matches
    int cell = QFontMetrics(font).height();
    if (cell > height) font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
  }
  return font;
}

FontSpec FromQFont(const QFont& font, const FontSpec& base) {
  FontSpec spec = base;
  spec.face = FromQt(font.family());
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = int(std::lround(font.pointSizeF() * 96.0 / 72.0));
  spec.height = -std::max(1, pixels);
  spec.weight = int(font.weight());
  spec.italic = font.italic();
  spec.underline = font.underline();
  return spec;
}

}  // namespace norvane
