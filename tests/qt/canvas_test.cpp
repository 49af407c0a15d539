/*
 * Tests QtCanvas drawing on a 200 x 120 white QImage by reading pixels back. It covers colour byte
 * order, exclusive right and bottom edges, pens, brushes, shapes, anti-aliasing, text placement,
 * saved areas and rotated or scaled images. The fixture's At turns a pixel into a Colour, and
 * Inked finds the bounding box of all non-white pixels. Pixels are read only after the canvas has
 * gone out of scope or its Painter() has been ended. The FontSpec conversions to and from QFont,
 * and image loading through QtImageStore, are covered at the end.
 */
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_image.h"

namespace norvane {
namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kGreen = Rgb(0, 160, 0);

class CanvasTest : public testing::Test {
 protected:
  // RGB32 without alpha, filled white in SetUp, so any non-white pixel is ink.
  QImage image{200, 120, QImage::Format_RGB32};
  void SetUp() override { image.fill(Qt::white); }
  Colour At(int x, int y) const {
    QRgb p = image.pixel(x, y);
    return Rgb(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
  }
  // The box of every pixel that is not white, as a Rect with exclusive right and bottom.
  Rect Inked() const {
    // Starts inverted (left = width, right = 0) so the first inked pixel sets every edge. With no
    // ink, left stays above right, which tests check before using the box.
    Rect box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (At(x, y) != kWhite) {
          box.left = std::min(box.left, x), box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  }
};

TEST_F(CanvasTest, ColoursKeepRedInTheLowestByte) {
  {
    // The inner scope ends the canvas before pixels are read.
    QtCanvas canvas(image);
    canvas.FillRect({10, 10, 20, 20}, 0x000000FF);  // red
    canvas.FillRect({30, 10, 40, 20}, 0x00FF0000);  // blue
  }
  EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(35, 15), qRgb(0, 0, 255));
  // right and bottom are exclusive
  EXPECT_EQ(At(20, 15), kWhite);
  EXPECT_EQ(At(15, 20), kWhite);
  // {10, 10, 20, 20} covers pixels 10 to 19 on each axis.
  EXPECT_EQ(At(19, 19), kRed);
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenInsideItsBoundsAndFillsWithTheBrush) {
  {
    QtCanvas canvas(image);
    canvas.SetPen(kBlue);
    canvas.SetBrush(kRed);
    canvas.Rectangle({10, 10, 30, 30});
    canvas.SetHollowBrush();
    canvas.Rectangle({50, 10, 70, 30});
    canvas.SetPen(kBlue, 1, PenStyle::None);
    canvas.SetBrush(kGreen);
    canvas.Rectangle({90, 10, 110, 30});
  }
  // A 1-px outline sits on columns 10 and 29 inside {10, 10, 30, 30}, with 30 outside.
  EXPECT_EQ(At(10, 20), kBlue);
  EXPECT_EQ(At(29, 20), kBlue);
  EXPECT_EQ(At(30, 20), kWhite);
  EXPECT_EQ(At(20, 29), kBlue);
  EXPECT_EQ(At(20, 20), kRed);
  EXPECT_EQ(At(50, 20), kBlue);
  EXPECT_EQ(At(60, 20), kWhite);  // hollow
  EXPECT_EQ(At(90, 10), kGreen);  // no pen: the brush fills the whole rectangle
  EXPECT_EQ(At(109, 29), kGreen);
  EXPECT_EQ(At(110, 29), kWhite);
}

TEST_F(CanvasTest, LinesFollowThePenWidthAndStyle) {
  {
    QtCanvas canvas(image);
    canvas.SetPen(kRed, 1);
    canvas.Line(10, 10, 100, 10);
    canvas.SetPen(kBlue, 5);
    canvas.Line(10, 40, 100, 40);
    canvas.SetPen(kRed, 1, PenStyle::Dot);
    canvas.Line(10, 70, 100, 70);
    canvas.SetPen(kRed, 1, PenStyle::None);
    canvas.Line(10, 90, 100, 90);
  }
  // A 1-px line covers only row 10, from x = 10 to 99.
  for (int x = 10; x < 100; ++x) ASSERT_EQ(At(x, 10), kRed) << x;
  EXPECT_EQ(At(50, 9), kWhite);
  EXPECT_EQ(At(50, 11), kWhite);
  // A 5-px line centred on y = 40 covers rows 38 to 42, so row 44 stays white.
  EXPECT_EQ(At(50, 38), kBlue);
  EXPECT_EQ(At(50, 42), kBlue);
  EXPECT_EQ(At(50, 44), kWhite);
  int inked = 0;
  // Counts red pixels along the 90-pixel dotted row.
  for (int x = 10; x < 100; ++x) inked += At(x, 70) == kRed;
  EXPECT_GT(inked, 20);           // a dotted line has dots ...
  EXPECT_LT(inked, 80);           // ... and gaps
  EXPECT_EQ(Inked().bottom, 71);  // nothing drawn with no pen
}

TEST_F(CanvasTest, ShapesFillTheirInside) {
  {
    QtCanvas canvas(image);
    canvas.SetPen(kBlue);
    canvas.SetBrush(kRed);
    std::vector<Point> triangle{{10, 100}, {50, 100}, {30, 60}};
    // (30, 90) lies inside this triangle, (75, 75) inside the float square, and (130, 30) at the
    // ellipse's centre.
    canvas.Polygon(triangle);
    std::vector<PointF> square{{60.f, 60.f}, {90.f, 60.f}, {90.f, 90.f}, {60.f, 90.f}};
    canvas.PolygonF(square);
    canvas.Ellipse({100, 10, 160, 50});
    std::vector<Point> open{{170, 10}, {190, 10}, {190, 30}};
    canvas.Polyline(open);
  }
  EXPECT_EQ(At(30, 90), kRed);
  EXPECT_EQ(At(75, 75), kRed);
  EXPECT_EQ(At(130, 30), kRed);
  EXPECT_EQ(At(101, 11), kWhite);  // outside the ellipse, inside its rectangle
  // The polyline's first segment runs along y = 10 in the blue pen.
  EXPECT_EQ(At(180, 10), kBlue);
  EXPECT_EQ(At(185, 20), kWhite);  // a polyline is not filled
}

TEST_F(CanvasTest, AntiAliasingBlendsEdgesOnlyWhenOn) {
  auto mixed = [&] {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += At(x, y) != kWhite && At(x, y) != Rgb(0, 0, 0);
    return count;
  };
  {
    QtCanvas canvas(image);
    canvas.LineF(10.f, 10.f, 190.f, 100.f);
  }
  // Without anti-aliasing, the diagonal leaves only pure black and white.
  EXPECT_EQ(mixed(), 0);
  {
    QtCanvas canvas(image);
    canvas.SetAntiAlias(true);
    canvas.LineF(10.f, 100.f, 190.f, 15.f);
  }
  EXPECT_GT(mixed(), 50);
}

TEST_F(CanvasTest, TextLiesInItsBoxWhereTheFlagsPutIt) {
  // The box's centre is (100, 60), which the centred case checks against.
  const Rect box{20, 20, 180, 100};
  struct Case {
    unsigned flags;
    const char* name;
  } cases[] = {{kTextLeft, "left top"},
               {kTextCenter | kTextVCenter | kTextSingleLine, "centre"},
               {kTextRight | kTextBottom | kTextSingleLine, "right bottom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image is shared across cases, so each case starts white again.
    image.fill(Qt::white);
    {
      QtCanvas canvas(image);
      canvas.SetTextColour(kBlue);
      FontSpec font;
      // A negative height is a pixel size; the QtFont test shows -20 becomes pixelSize 20.
      font.height = -20;
      canvas.SetFont(font);
      canvas.DrawText("Mag", box, c.flags);
    }
    Rect ink = Inked();
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.bottom, box.bottom);
    int middleX = (ink.left + ink.right) / 2, middleY = (ink.top + ink.bottom) / 2;
    if (c.flags & kTextCenter) {
      EXPECT_NEAR(middleX, 100, 3);
      EXPECT_NEAR(middleY, 60, 4);
    } else if (c.flags & kTextRight) {
      // Right-bottom text must end within 10 px of the box's right and bottom edges.
      EXPECT_GT(ink.right, 170);
      EXPECT_GT(ink.bottom, 90);
    } else {
      // Left-top text must start within 4 px of the left edge and 10 px of the top.
      EXPECT_LT(ink.left, 24);
      EXPECT_LT(ink.top, 30);
    }
  }
}

TEST_F(CanvasTest, TextLinesWrapAndClip) {
  QtCanvas canvas(image);
  FontSpec font;
  font.height = -16;
  canvas.SetFont(font);
  Size one = canvas.TextExtent("Line");
  EXPECT_GT(one.width, 10);
  EXPECT_GE(one.height, 16);
  EXPECT_GT(canvas.TextExtent("Line Line").width, one.width);
  // DrawText returns the drawn height. "\r\n" breaks the line, so two lines give at least twice
  // one line's height, less 2 px of slack.
  int twoLines = canvas.DrawText("one\r\ntwo", {0, 0, 200, 120}, kTextLeft);
  EXPECT_GE(twoLines, 2 * one.height - 2);
  EXPECT_EQ(canvas.DrawText("one\r\ntwo", {0, 0, 200, 120}, kTextSingleLine), one.height);
  // A 60-px-wide box forces the words onto at least three lines.
  EXPECT_GE(canvas.DrawText("some words that cannot fit", {0, 0, 60, 120}, kTextWordBreak), 3 * one.height - 2);
  // Ends painting so the image can be refilled while this canvas object still exists.
  canvas.Painter().end();
  // clipped to its rectangle unless told otherwise
  image.fill(Qt::white);
  {
    QtCanvas again(image);
    again.SetFont(font);
    // Ten Ws are wider than the 30-px box, so any ink past x = 40 would mean no clipping.
    again.DrawText("WWWWWWWWWW", {10, 10, 40, 40}, kTextSingleLine);
  }
  EXPECT_LE(Inked().right, 40);
}

TEST_F(CanvasTest, TurnedTextRunsUpwards) {
  {
    QtCanvas canvas(image);
    FontSpec font;
    font.height = -16;
    font.escapement = 900;  // a quarter turn counter-clockwise
    canvas.SetFont(font);
    canvas.DrawText("Northing", {100, 110, 180, 130}, kTextLeft);
  }
  Rect ink = Inked();
  // Text turned upright is more than twice as tall as it is wide.
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 111);  // the text rises from its starting point
}

TEST_F(CanvasTest, RestoreAreaPutsSavedPixelsBack) {
  QtCanvas canvas(image);
  canvas.FillRect({0, 0, 100, 100}, kGreen);
  // A non-zero handle means the area was saved; 0 is returned for an area outside the image.
  int handle = canvas.SaveArea({10, 10, 60, 60});
  ASSERT_NE(handle, 0);
  EXPECT_EQ(canvas.SaveArea({300, 300, 310, 310}), 0);  // outside the buffer
  // The restored pixels must match exactly even with anti-aliasing on.
  canvas.SetAntiAlias(true);
  canvas.FillRect({0, 0, 200, 120}, kRed);
  canvas.RestoreArea(handle);
  canvas.Painter().end();
  // The saved {10, 10, 60, 60} covers pixels 10 to 59, so (60, 60) stays red.
  EXPECT_EQ(At(10, 10), kGreen);
  EXPECT_EQ(At(59, 59), kGreen);
  EXPECT_EQ(At(60, 60), kRed);
  EXPECT_EQ(At(9, 9), kRed);
}

TEST_F(CanvasTest, ASaveUnderTakenAgainReusesItsStorage) {
  QtCanvas canvas(image);
  int handle = 0;
  // 200 rounds of releasing and saving a 22 x 22 area at a moving x. On the first round,
  // ReleaseArea gets handle 0.
  for (int i = 0; i < 200; ++i) {
    canvas.FillRect({0, 0, 100, 100}, i % 2 ? kGreen : kRed);
    canvas.ReleaseArea(handle);
    handle = canvas.SaveArea({i % 50, 10, i % 50 + 22, 32});
    ASSERT_NE(handle, 0);
  }
  // Every save of the same size reused one slot.
  EXPECT_EQ(canvas.SavedAreaSlots(), 1u);
  // the same size again takes the same slot, with the pixels of the new place
  canvas.FillRect({0, 0, 100, 100}, kRed);
  canvas.ReleaseArea(handle);
  // The same 22 x 22 size, after a release, gets the same handle.
  EXPECT_EQ(canvas.SaveArea({5, 5, 27, 27}), handle);
  canvas.FillRect({0, 0, 100, 100}, kGreen);
  canvas.RestoreArea(handle);                      // the last save: red
  int second = canvas.SaveArea({60, 60, 70, 70});  // a save while the first is in use takes a new slot
  EXPECT_NE(second, handle);
  EXPECT_EQ(canvas.SavedAreaSlots(), 2u);
  canvas.ReleaseArea(handle);
  canvas.RestoreArea(handle);  // released: nothing is put back
  canvas.Painter().end();
  // Red is restored only over pixels 5 to 26 of the saved area.
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(26, 26), kRed);
  EXPECT_EQ(At(27, 27), kGreen);
  EXPECT_EQ(At(4, 4), kGreen);
}

TEST_F(CanvasTest, ImagesDrawTurnedAboutAPoint) {
  QImage source(40, 10, QImage::Format_RGB32);
  source.fill(Qt::blue);
  for (int y = 0; y < 10; ++y) source.setPixel(39, y, qRgb(255, 0, 0));  // the east end is red
  QtImage turned(source);
  QtCanvas canvas(image);
  canvas.FillRect({0, 0, 200, 200}, kGreen);
  // a bar 40 x 10 centred on (100, 100), turned a quarter clockwise: it stands upright with its
  // east end at the bottom
  canvas.DrawImageRotated(turned, {80, 95, 120, 105}, {}, {100, 100}, 90);
  canvas.Painter().end();
  EXPECT_EQ(At(100, 85), Rgb(0, 0, 255));
  EXPECT_EQ(At(115, 100), kGreen);
  EXPECT_EQ(At(100, 119), kRed);
}

TEST_F(CanvasTest, ImagesLoadFromFilesAndDrawScaled) {
  // PNG, JPEG and GIF support depends on the Qt image plugins present.
  for (const char* format : {"png", "jpeg", "gif"})
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains(format)) << format;
  QTemporaryDir dir;
  QImage source(4, 2, QImage::Format_RGB32);
  source.fill(Qt::blue);
  for (int y = 0; y < 2; ++y) source.setPixel(0, y, qRgb(255, 0, 0));
  QString path = dir.filePath("tile.png");
  ASSERT_TRUE(source.save(path));

  QtImageStore store;
  std::string error;
  auto loaded = store.Load(path.toStdString(), error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->GetSize(), (Size{4, 2}));
  EXPECT_FALSE(store.Load(dir.filePath("missing.png").toStdString(), error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  {
    QtCanvas canvas(image);
    // A 4 x 2 image drawn into 40 x 20 makes each pixel 10 x 10. The red column covers x 0 to 9,
    // and the image ends before x = 40.
    canvas.DrawImage(*loaded, {0, 0, 40, 20}, {});               // whole image, ten times larger
    canvas.DrawImage(*loaded, {100, 0, 120, 20}, {1, 0, 4, 2});  // only the blue part
  }
  EXPECT_EQ(At(5, 10), kRed);
  EXPECT_EQ(At(30, 10), kBlue);
  EXPECT_EQ(At(40, 10), kWhite);
  // The source rectangle {1, 0, 4, 2} skips the red column, so the scaled part is all blue.
  EXPECT_EQ(At(101, 1), kBlue);
}

TEST(QtFont, SpecHeightsAndWeights) {
  FontSpec character;
  character.height = -20;
  character.weight = 700;
  character.italic = true;
  QFont font = ToQFont(character);
  // Height -20 becomes pixelSize 20, and weight 700 becomes QFont::Bold.
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());

  FontSpec cell;
  cell.height = 20;
  // A positive height is the whole cell: the line height stays at most 21, and the pixel size is
  // below 20.
  EXPECT_LE(QFontMetrics(ToQFont(cell)).height(), 21);
  EXPECT_LT(ToQFont(cell).pixelSize(), 20);

  FontSpec turned;
  turned.escapement = 900;
  // Height, weight and italic come back from the QFont, and the escapement is kept from the second
  // argument.
  FontSpec back = FromQFont(font, turned);
  EXPECT_EQ(back.height, -20);
  EXPECT_EQ(back.weight, 700);
  EXPECT_TRUE(back.italic);
  EXPECT_EQ(back.escapement, 900);
}

}  // namespace
}  // namespace norvane
