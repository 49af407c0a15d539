/*
 * Converts between the program's FontSpec and QFont. ToQFont always builds a pixel-sized font and
 * shrinks it when the spec asks for a cell height; FromQFont reads a font back as a negative
 * character height, starting from a base spec for what QFont lacks.
 */
#include "platform/qt/qt_font.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_convert.h"

namespace norvane {

QFont ToQFont(const FontSpec& wanted) {
  QFont font(ToQt(wanted.face));
  int height = wanted.height == 0 ? -12 : wanted.height;
  font.setPixelSize(std::max(1, std::abs(height)));
  font.setWeight(QFont::Weight(wanted.weight <= 0 ? 400 : std::clamp(wanted.weight, 100, 900)));
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  if (height > 0) {
    // a cell height: shrink the character size until the line height matches
    int cell = QFontMetrics(font).height();
    // One proportional pass, so the cell is only approximated: wanted cell 20, measured 24 at 20
    // pixels gives 20*20/24 = 16.67, rounded to 17 pixels.
    if (cell > height) font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
  }
  return font;
}

FontSpec FromQFont(const QFont& font, const FontSpec& base) {
  FontSpec wanted = base;
  wanted.face = FromQt(font.family());
  int pixels = font.pixelSize();
  // A point-sized font has no pixel size, so 96 dpi is assumed: 9 pt gives 12 pixels.
  if (pixels <= 0) pixels = int(std::lround(font.pointSizeF() * 96.0 / 72.0));
  wanted.height = -std::max(1, pixels);
  wanted.weight = int(font.weight());
  wanted.italic = font.italic();
  wanted.underline = font.underline();
  return wanted;
}

}  // namespace norvane
