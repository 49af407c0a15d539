// A canvas that draws nothing and measures every text at 7 pixels a character and 12 high: the
// painters' own cost and allocations, without the platform's drawing.
#pragma once

#include <span>
#include <string>

#include "platform/canvas.h"

namespace norvane::test {

class NullCanvas : public Canvas {
 public:
  explicit NullCanvas(Size size = {240, 320}) : size_(size) {}
  Size GetSize() const override { return size_; }
  void SetPen(Colour, int, PenStyle) override {}
  void SetBrush(Colour) override {}
  void SetHollowBrush() override {}
  void SetFont(const FontSpec&) override {}
  void SetTextColour(Colour) override {}
  void SetAntiAlias(bool) override {}
  void FillRect(const Rect&, Colour) override {}
  void Rectangle(const Rect&) override {}
  void Ellipse(const Rect&) override {}
  void Line(int, int, int, int) override {}
  void LineF(float, float, float, float) override {}
  void Polyline(std::span<const Point>) override {}
  void Polygon(std::span<const Point>) override {}
  void PolygonF(std::span<const PointF>) override {}
  int DrawText(const std::string&, const Rect&, unsigned) override { return 12; }
  Size TextExtent(const std::string& text) override { return {int(text.size()) * 7, 12}; }
  void DrawImage(const Image&, const Rect&, const Rect&) override {}
  int SaveArea(const Rect&) override { return ++saved_; }
  void RestoreArea(int) override {}

 private:
  Size size_;
  int saved_ = 0;
};

}  // namespace norvane::test
