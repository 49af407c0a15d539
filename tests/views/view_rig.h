#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "views/view_paint.h"

namespace norvane::test {

// A text the painters drew: what, where, how and in which colour and font.
struct DrawnText {
  std::string text;
  Rect rect;
  unsigned flags = 0;
  Colour colour = 0;
  FontSpec font;
};

// Passes every call to the Qt canvas and keeps the texts and fills, so that tests can check
// what was written where while the pixels come from the real painting.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Canvas& inner) : inner_(inner) {}

  std::vector<DrawnText> texts;
  std::vector<std::pair<Rect, Colour>> fills;

  Size GetSize() const override { return inner_.GetSize(); }
  void SetPen(Colour colour, int width, PenStyle style) override { inner_.SetPen(colour, width, style); }
  void SetBrush(Colour colour) override { inner_.SetBrush(colour); }
  void SetHollowBrush() override { inner_.SetHollowBrush(); }
  void SetFont(const FontSpec& font) override {
    font_ = font;
    inner_.SetFont(font);
  }
  void SetTextColour(Colour colour) override {
    colour_ = colour;
    inner_.SetTextColour(colour);
  }
  void SetAntiAlias(bool on) override { inner_.SetAntiAlias(on); }
  void FillRect(const Rect& rect, Colour colour) override {
    fills.push_back({rect, colour});
    inner_.FillRect(rect, colour);
  }
  void Rectangle(const Rect& rect) override { inner_.Rectangle(rect); }
  void Ellipse(const Rect& rect) override { inner_.Ellipse(rect); }
  void Line(int x1, int y1, int x2, int y2) override { inner_.Line(x1, y1, x2, y2); }
  void LineF(float x1, float y1, float x2, float y2) override { inner_.LineF(x1, y1, x2, y2); }
  void Polyline(std::span<const Point> points) override { inner_.Polyline(points); }
  void Polygon(std::span<const Point> points) override { inner_.Polygon(points); }
  void PolygonF(std::span<const PointF> points) override { inner_.PolygonF(points); }
  int DrawText(const std::string& text, const Rect& rect, unsigned flags) override {
    texts.push_back({text, rect, flags, colour_, font_});
    return inner_.DrawText(text, rect, flags);
  }
  Size TextExtent(const std::string& text) override { return inner_.TextExtent(text); }
  void DrawImage(const Image& image, const Rect& destination, const Rect& source) override {
    inner_.DrawImage(image, destination, source);
  }
  void DrawImageRotated(const Image& image, const Rect& destination, const Rect& source, PointF pivot,
                        double angleDeg) override {
    inner_.DrawImageRotated(image, destination, source, pivot, angleDeg);
  }
  int SaveArea(const Rect& rect) override { return inner_.SaveArea(rect); }
  void RestoreArea(int handle) override { inner_.RestoreArea(handle); }
  void ReleaseArea(int handle) override { inner_.ReleaseArea(handle); }

 private:
  Canvas& inner_;
  FontSpec font_;
  Colour colour_ = 0;
};

// The fix every view test paints: a valid fix at 11.5 E, 48.125 N, 545.4 m, 22.4 knots on
// course 84.4 at 13:35:19 local time, with four satellites in view, three of them used.
FixSnapshot KnownFix();

// One view painted offscreen at a client size, as the main window paints it: the back buffer
// filled with the scheme's Bk, then the painter. Begin() opens the canvas, End() finishes the
// painting so that pixels can be read.
class ViewRig {
 public:
  explicit ViewRig(int width = 240, int height = 320);

  ColourScheme scheme;
  DisplayFonts fonts;
  FixSnapshot snapshot = KnownFix();
  GpsViewSettings settings;
  ViewState state;

  ViewPaint Begin();
  void End();
  RecordingCanvas& Canvas() { return *recording_; }
  const QImage& Image() const { return image_; }
  Colour At(int x, int y) const;
  // The last text drawn that starts with `prefix`, or null.
  const DrawnText* Text(std::string_view prefix) const;
  // Pixels of `colour` inside a rectangle.
  int Count(const Rect& rect, Colour colour) const;

 private:
  QImage image_;
  std::unique_ptr<QtCanvas> qt_;
  std::unique_ptr<RecordingCanvas> recording_;
};

}  // namespace norvane::test
