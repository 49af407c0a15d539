#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>

#include "platform/geometry.h"

namespace norvane {

// Conversions at the Qt edge: text is UTF-8 inside the program, colours keep red in the lowest
// byte, rectangles have exclusive right and bottom edges.

inline QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string FromQt(const QString& text) {
  return text.toStdString();
}

inline QColor ToQColor(Colour c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline Colour FromQColor(const QColor& c) {
  return Rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

inline QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}
inline Rect FromQRect(const QRect& r) {
  return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace norvane
