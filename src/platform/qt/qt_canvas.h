#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <optional>
#include <vector>

#include "platform/canvas.h"

namespace norvane {

// Canvas painting with QPainter into a QImage (the view's back buffer). A fresh canvas has a
// black one-pixel pen, a white brush, black text, a 12-pixel DejaVu Sans font and no
// anti-aliasing, as a fresh device context had. Text is drawn without a background.
class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& target);
  ~QtCanvas() override;

  Size GetSize() const override;
  void SetPen(Colour colour, int width = 1, PenStyle style = PenStyle::Solid) override;
  void SetBrush(Colour colour) override;
  void SetHollowBrush() override;
  void SetFont(const FontSpec& font) override;
  void SetTextColour(Colour colour) override;
  void SetAntiAlias(bool on) override;
  void FillRect(const Rect& rect, Colour colour) override;
  void Rectangle(const Rect& rect) override;
  void Ellipse(const Rect& rect) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void LineF(float x1, float y1, float x2, float y2) override;
  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void PolygonF(std::span<const PointF> points) override;
  int DrawText(const std::string& text, const Rect& rect, unsigned flags) override;
  Size TextExtent(const std::string& text) override;
  void DrawImage(const Image& image, const Rect& destination, const Rect& source) override;
  void DrawImageRotated(const Image& image, const Rect& destination, const Rect& source, PointF pivot,
                        double angleDeg) override;
  // 0 when the area lies outside the buffer. A released area's storage is taken again (without
  // a new allocation when the size is the same).
  int SaveArea(const Rect& rect) override;
  void RestoreArea(int handle) override;  // may be called again for the same area
  void ReleaseArea(int handle) override;
  // How many saved areas the canvas holds storage for (in use or released).
  size_t SavedAreaSlots() const { return saved_.size(); }

  QPainter& Painter() { return painter_; }

 private:
  struct SavedArea {
    QPoint at;
    QImage pixels;
    bool inUse = false;
  };
  QRect OutlineRect(const Rect& rect) const;

  QImage& target_;
  QPainter painter_;
  QFont font_;
  int escapement_ = 0;
  QColor textColour_ = Qt::black;
  std::vector<SavedArea> saved_;
  QPolygon polyline_;  // the points of the line drawn now, kept for the next
};

// Qt alignment flags for the canvas text flags.
int ToQtTextFlags(unsigned flags);

}  // namespace norvane
