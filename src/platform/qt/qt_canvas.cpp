/*
 * Draws on a QImage through one QPainter that lives as long as the canvas, mapping the platform's
 * pen, brush, font, text and image calls onto it. Pen, brush and font are painter state, so each
 * setter affects every later drawing call. The text colour and escapement are kept apart and used
 * only by DrawText. SaveArea, RestoreArea and ReleaseArea keep pixel copies in reusable slots,
 * named by handles that start at 1.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cstring>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_image.h"

namespace norvane {

namespace {

// Lines end at "\r\n", "\n" or a lone "\r"; a single-line text joins them with spaces.
QString TextLines(const std::string& text, bool singleLine) {
  QString s = ToQt(text);
  // The order matters: turning "\r\n" into "\n" first keeps it from becoming two line breaks.
  // Example: "a\r\nb\rc" becomes "a\nb\nc", or "a b c" as a single line.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (singleLine) s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

}  // namespace

int ToQtTextFlags(unsigned flags) {
  int q = 0;
  // When both bits are set, centring wins over right alignment and kTextVCenter wins over
  // kTextBottom. With neither set, text sits at the top left.
  if (flags & kTextCenter)
    q |= Qt::AlignHCenter;
  else if (flags & kTextRight)
    q |= Qt::AlignRight;
  else
    q |= Qt::AlignLeft;
  if (flags & kTextVCenter)
    q |= Qt::AlignVCenter;
  else if (flags & kTextBottom)
    q |= Qt::AlignBottom;
  else
    q |= Qt::AlignTop;
  if ((flags & kTextWordBreak) && !(flags & kTextSingleLine)) q |= Qt::TextWordWrap;
  if (flags & kTextNoClip) q |= Qt::TextDontClip;
  return q;
}

QtCanvas::QtCanvas(QImage& target) : target_(target), painter_(&target) {
  painter_.setPen(QPen(Qt::black, 1));
  painter_.setBrush(Qt::white);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  font_ = ToQFont(FontSpec{});
  painter_.setFont(font_);
}

QtCanvas::~QtCanvas() {
  if (painter_.isActive()) painter_.end();
}

Size QtCanvas::GetSize() const {
  return {target_.width(), target_.height()};
}

void QtCanvas::SetPen(Colour colour, int width, PenStyle style) {
  if (style == PenStyle::None) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(ToQColor(colour), std::max(1, width));
  pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  // Round joins of a line two pixels wide or less differ from bevelled ones by less than a pixel,
  // and cost a curve at every point of a long track.
  pen.setJoinStyle(width <= 2 ? Qt::BevelJoin : Qt::RoundJoin);
  // Dotted and dashed pens get flat caps, because round caps would lengthen each dash by the pen
  // width.
  if (style != PenStyle::Solid) pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
}

void QtCanvas::SetBrush(Colour colour) {
  painter_.setBrush(ToQColor(colour));
}
void QtCanvas::SetHollowBrush() {
  painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::SetFont(const FontSpec& font) {
  font_ = ToQFont(font);
  escapement_ = font.escapement;
  painter_.setFont(font_);
}

void QtCanvas::SetTextColour(Colour colour) {
  textColour_ = ToQColor(colour);
}

void QtCanvas::SetAntiAlias(bool on) {
  painter_.setRenderHint(QPainter::Antialiasing, on);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, on);
}

void QtCanvas::FillRect(const Rect& rect, Colour colour) {
  painter_.fillRect(ToQRect(rect), ToQColor(colour));
}

// The outline of a shape stays inside its rectangle: a one-pixel outline covers exactly the
// pixels from left to right - 1, as the window rectangles it replaces did.
QRect QtCanvas::OutlineRect(const Rect& rect) const {
  // Example: left 10 and right 20 give a QRect 9 wide, and a one-pixel pen then covers columns 10
  // to 19. An empty or inverted rectangle gives width 0.
  return QRect(rect.left, rect.top, std::max(0, rect.Width() - 1), std::max(0, rect.Height() - 1));
}

void QtCanvas::Rectangle(const Rect& rect) {
  if (painter_.pen().style() == Qt::NoPen) {
    // With no pen, only the brush is drawn, over the full rectangle rather than the outline
    // rectangle. With no brush either, nothing is drawn.
    if (painter_.brush().style() != Qt::NoBrush) painter_.fillRect(ToQRect(rect), painter_.brush());
    return;
  }
  painter_.drawRect(OutlineRect(rect));
}

void QtCanvas::Ellipse(const Rect& rect) {
  painter_.drawEllipse(OutlineRect(rect));
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::LineF(float x1, float y1, float x2, float y2) {
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtCanvas::Polyline(std::span<const Point> points) {
  polyline_.resize(0);  // the storage of the last line serves again
  for (const Point& p : points) polyline_ << QPoint(p.x, p.y);
  painter_.drawPolyline(polyline_);
}

void QtCanvas::Polygon(std::span<const Point> points) {
  QPolygon poly;
  for (const Point& p : points) poly << QPoint(p.x, p.y);
  painter_.drawPolygon(poly, Qt::OddEvenFill);
}

void QtCanvas::PolygonF(std::span<const PointF> points) {
  QPolygonF poly;
  for (const PointF& p : points) poly << QPointF(p.x, p.y);
  painter_.drawPolygon(poly, Qt::OddEvenFill);
}

int QtCanvas::DrawText(const std::string& text, const Rect& rect, unsigned flags) {
  QString lines = TextLines(text, flags & kTextSingleLine);
  int qtFlags = ToQtTextFlags(flags);
  QPen pen = painter_.pen();
  // Text is drawn with the text colour as the pen, and the shape pen is put back afterwards.
  painter_.setPen(textColour_);
  QRect drawn;
  if (escapement_ != 0) {
    // turned text starts at the rectangle's top left corner and is not clipped
    painter_.save();
    painter_.translate(rect.left, rect.top);
    // A positive escapement turns text anticlockwise, because Qt turns positive angles clockwise
    // when y points down. For example, 900 turns the text 90 degrees anticlockwise.
    painter_.rotate(-escapement_ / 10.0);
    painter_.drawText(QRect(0, 0, 0, 0), (qtFlags & Qt::TextWordWrap) | Qt::TextDontClip, lines, &drawn);
    painter_.restore();
  } else {
    painter_.drawText(ToQRect(rect), qtFlags, lines, &drawn);
  }
  painter_.setPen(pen);
  return drawn.height();
}

Size QtCanvas::TextExtent(const std::string& text) {
  QFontMetrics metrics(font_, &target_);
  QString lines = TextLines(text, false);
  if (!lines.contains(QLatin1Char('\n'))) return {metrics.horizontalAdvance(lines), metrics.height()};
  // Multi-line text is measured as a block: the width of the widest line and the total height. The
  // 2^20 box only has to hold that block, since no wrapping flag is given.
  QRect box = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, lines);
  return {box.width(), box.height()};
}

void QtCanvas::DrawImage(const Image& image, const Rect& destination, const Rect& source) {
  const auto* qtImage = dynamic_cast<const QtImage*>(&image);
  if (!qtImage) return;
  // An empty source rectangle stands for the whole image, and the source is scaled to fill the
  // destination.
  QRect from = source.Width() > 0 && source.Height() > 0 ? ToQRect(source) : qtImage->Get().rect();
  painter_.drawImage(ToQRect(destination), qtImage->Get(), from);
}

void QtCanvas::DrawImageRotated(const Image& image, const Rect& destination, const Rect& source, PointF pivot,
                                double angleDeg) {
  const auto* qtImage = dynamic_cast<const QtImage*>(&image);
  if (!qtImage) return;
  QRect from = source.Width() > 0 && source.Height() > 0 ? ToQRect(source) : qtImage->Get().rect();
  painter_.save();
  painter_.translate(pivot.x, pivot.y);
  painter_.rotate(angleDeg);
  // Translating, rotating and translating back turns the image about the pivot instead of the
  // origin. Positive angles turn clockwise on screen.
  painter_.translate(-pivot.x, -pivot.y);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.drawImage(ToQRect(destination), qtImage->Get(), from);
  painter_.restore();
}

int QtCanvas::SaveArea(const Rect& rect) {
  QRect area = ToQRect(rect).intersected(target_.rect());
  // An area wholly outside the image yields handle 0, which RestoreArea and ReleaseArea ignore.
  if (area.isEmpty()) return 0;
  // a released slot, one of the same size first
  size_t slot = saved_.size();
  // A free slot whose buffer already has this size is preferred, so its buffer can be reused
  // without reallocating. Otherwise the first free slot is taken, and a new slot is added only
  // when none is free.
  for (size_t i = 0; i < saved_.size(); ++i) {
    if (saved_[i].inUse) continue;
    if (slot == saved_.size()) slot = i;
    if (saved_[i].pixels.size() == area.size()) {
      slot = i;
      break;
    }
  }
  if (slot == saved_.size()) saved_.emplace_back();
  SavedArea& saved = saved_[slot];
  saved.at = area.topLeft();
  saved.inUse = true;
  const int depth = target_.depth();
  // Formats with fewer than 8 bits per pixel cannot be copied in whole bytes from a column offset,
  // so they use QImage::copy.
  if (depth % 8 != 0) {
    saved.pixels = target_.copy(area);
    return int(slot + 1);
  }
  if (saved.pixels.size() != area.size() || saved.pixels.format() != target_.format())
    saved.pixels = QImage(area.size(), target_.format());
  // Example: a 32-bit image and an area 100 pixels wide copy 400 bytes per row, starting 4 × left
  // bytes into each target row.
  const size_t bytes = size_t(area.width()) * size_t(depth / 8);
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(saved.pixels.scanLine(y), target_.constScanLine(area.top() + y) + size_t(area.left()) * (depth / 8),
                bytes);
  return int(slot + 1);
}

void QtCanvas::RestoreArea(int handle) {
  if (handle < 1 || handle > int(saved_.size()) || !saved_[size_t(handle - 1)].inUse) return;
  const SavedArea& area = saved_[size_t(handle - 1)];
  painter_.save();
  // Source mode writes the saved pixels unchanged, alpha included, instead of blending them.
  // Clipping and the transform are cleared so the pixels land where they were read from.
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.setClipping(false);
  painter_.resetTransform();
  painter_.drawImage(area.at, area.pixels);
  painter_.restore();
}

void QtCanvas::ReleaseArea(int handle) {
  if (handle < 1 || handle > int(saved_.size())) return;
  // The slot keeps its pixels, so a later SaveArea of the same size can reuse the buffer.
  saved_[size_t(handle - 1)].inUse = false;
}

}  // namespace norvane
