// Painting allocates nothing per item: once a painter's text buffer has its working size, a
// repaint of the GPS view or the satellites view makes no heap allocation at all, however many
// satellites are in view.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "view_rig.h"
#include "views/gps_view.h"
#include "views/satellites_view.h"

namespace {
void* volatile sink = nullptr;
thread_local bool counting = false;
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace norvane {
namespace {

// A canvas that draws nothing and measures every text with a fixed size.
class NullCanvas : public Canvas {
 public:
  Size GetSize() const override { return {240, 320}; }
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
  int SaveArea(const Rect&) override { return 0; }
  void RestoreArea(int) override {}
};

long Allocations(const std::function<void()>& paint) {
  allocations = 0;
  counting = true;
  paint();
  counting = false;
  return allocations;
}

TEST(PainterAllocations, RepaintsAllocateNothing) {
  NullCanvas canvas;
  ColourScheme scheme;
  const DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  FixSnapshot snapshot = test::KnownFix();
  for (int i = 0; i < kSatelliteSlots; ++i)
    snapshot.satellites.entries[i] = {1, uint8_t(i % 2), i, float(i * 2), float(i * 10), float(20 + i)};
  GpsViewSettings settings;
  ViewState state;
  state.trackState = 1;
  state.trackPoints = 1234, state.pointLimit = 5000;
  const PursuedObject pursued[] = {{1, 11, 48}, {2, 12, 47}, {3, 13, 46}};
  GpsViewPainter gps;
  SatellitesPainter satellites;

  for (int xmv = 0; xmv < 3; ++xmv) {
    settings.units.xmv = xmv;
    settings.utmType = 23;
    settings.pursuitEnabled = xmv == 1;
    const ViewPaint p{canvas, scheme, fonts, snapshot, settings, state};
    gps.DrawGpsView(p, kGpsViewAll, false, nullptr, pursued);  // the buffers reach their size
    satellites.DrawSatellites(p);
    EXPECT_EQ(Allocations([&] { gps.DrawGpsView(p, kGpsViewAll, false, nullptr, pursued); }), 0) << xmv;
    EXPECT_EQ(Allocations([&] { satellites.DrawSatellites(p); }), 0) << xmv;
  }
  // The counter does count: a string that leaves the small buffer allocates.
  EXPECT_GT(Allocations([] {
              std::string s(100, 'x');
              sink = s.data();
            }),
            0);
}

}  // namespace
}  // namespace norvane
