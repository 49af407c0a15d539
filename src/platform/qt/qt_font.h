#pragma once

#include <QFont>

#include "platform/canvas.h"

namespace norvane {

// FontSpec <-> QFont. A negative height is the character height in pixels, a positive one the
// cell height (character plus internal leading), 0 the default 12 pixels; weights share the
// 100..900 scale.
QFont ToQFont(const FontSpec& wanted);
// The answer keeps the escapement of `base`, which QFont does not carry.
FontSpec FromQFont(const QFont& font, const FontSpec& base = {});

}  // namespace norvane
