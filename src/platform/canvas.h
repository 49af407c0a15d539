#pragma once

#include <span>
#include <string>

#include "platform/geometry.h"

namespace norvane {

enum class PenStyle { Solid, Dot, Dash, None };

// A font description. It is also the fixed-size record the font setting stores.
struct FontSpec {
  std::string face = "DejaVu Sans";
  int height = 12;   // pixels; negative means character height as a window font would take it
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  int escapement = 0;  // tenths of degrees, counter-clockwise
};

// Text layout flags, with the values the drawing code has always used.
enum TextFlags : unsigned {
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextVCenter = 0x4,
  kTextBottom = 0x8,
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
};

// An image the canvas can draw (a map tile, an icon, a photo). Made by ImageStore. Used by one
// thread at a time; it may be made on another thread than the one that draws it.
class Image {
 public:
  virtual ~Image() = default;
  virtual Size GetSize() const = 0;
};

// Painting into the back buffer of the current view. The thread that paints (the UI thread)
// owns the canvas for the paint; nothing else touches it meanwhile.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual Size GetSize() const = 0;
  virtual void SetPen(Colour colour, int width = 1, PenStyle style = PenStyle::Solid) = 0;
  virtual void SetBrush(Colour colour) = 0;
  virtual void SetHollowBrush() = 0;
  virtual void SetFont(const FontSpec& font) = 0;
  virtual void SetTextColour(Colour colour) = 0;
  virtual void SetAntiAlias(bool on) = 0;
  virtual void FillRect(const Rect& rect, Colour colour) = 0;
  virtual void Rectangle(const Rect& rect) = 0;  // outline with the pen, inside with the brush
  virtual void Ellipse(const Rect& rect) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void LineF(float x1, float y1, float x2, float y2) = 0;
  virtual void Polyline(std::span<const Point> points) = 0;
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void PolygonF(std::span<const PointF> points) = 0;
  // Draws text (UTF-8, "\r\n" or "\n" between lines) in a rectangle; returns the text height.
  virtual int DrawText(const std::string& text, const Rect& rect, unsigned flags) = 0;
  virtual Size TextExtent(const std::string& text) = 0;
  virtual void DrawImage(const Image& image, const Rect& destination, const Rect& source) = 0;
  // Draws the source part of an image (all of it when `source` is empty) into `destination`,
  // the whole turned by `angleDeg` degrees clockwise on the screen about `pivot`. A canvas that
  // cannot turn images draws them unturned.
  virtual void DrawImageRotated(const Image& image, const Rect& destination, const Rect& source, PointF pivot,
                                double angleDeg) {
    DrawImage(image, destination, source);
  }
  // Keeps a copy of an area so that it can be put back after something was drawn over it.
  virtual int SaveArea(const Rect& rect) = 0;
  virtual void RestoreArea(int handle) = 0;
  // The saved area is no longer needed: its handle stops working and its storage serves the next
  // SaveArea, so a save-under taken again and again does not grow the canvas.
  virtual void ReleaseArea(int handle) {}
};

}  // namespace norvane
