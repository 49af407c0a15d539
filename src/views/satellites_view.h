#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "views/liveness_mark.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// A satellite the satellites view draws.
struct SkySatellite {
  int32_t prn = 0;      // the bar's number ("%02u")
  int tableIndex = 0;   // the entry's position in the table: the sky plot's label ("%u")
  float elevation = 0;  // degrees
  float azimuth = 0;    // degrees
  float snr = 0;        // dB
  bool used = false;    // used in the solution
  char system = 0;      // the letter of a satellite system other than GPS, 0 for GPS
};

// The present satellites in drawing order. Room for the 35 table entries and the satellites
// of the other systems a receiver may list besides them.
struct SkyList {
  static constexpr int kCapacity = kSatelliteSlots + 64;
  SkySatellite items[kCapacity];
  int count = 0;
};

// The present entries of the snapshot's table in table order: all 35 entries, or the first
// in-view-count entries (clamped to the table) under the platform GPS interface; an entry is
// present when its in-view flag is set. Satellites of other systems join here, after the GPS
// entries, each with its system letter. Fills `list` in place; no heap allocation.
void CollectSkySatellites(const FixSnapshot& snapshot, SkyList& list);

// The geometry of the satellites view on a canvas of `client` size.
// The bar area's top: B - 0.2 B with B the height.
int BarAreaTop(Size client);
// The k-th of n bars: (b k, B - 0.2 B SNR / 100, b (k + 1), B) with b = W / n; SNR is taken
// within 0 to 100.
Rect BarRect(Size client, int n, int k, float snr);
// The sky plot: the largest square between the top and the bar area, centred horizontally.
Rect SkySquare(Size client);
// A satellite's point in the sky plot: r elevation / 90 above the centre (r half the side),
// turned about the centre by the azimuth (degrees, clockwise from up) plus the sky rotation.
PointF SkyPoint(const Rect& square, float elevation, float azimuth, float skyRotation);

// The satellites view (view 5): signal bars and sky plot. One painter lives for the whole run
// with its liveness mark and the sky rotation; UI thread only. Painting allocates nothing once
// the painter's text buffer has its working size.
class SatellitesPainter {
 public:
  // Draws the status icons, the liveness mark, the bars and the sky plot of the snapshot's
  // satellites; nothing at all when the fix has no satellite record.
  void DrawSatellites(const ViewPaint& p);
  // The same with a list already collected.
  void DrawSatellites(const ViewPaint& p, const SkyList& list);

  // The sky rotation in radians, in [0, 2 pi); the motion-sensor input turns it.
  float SkyRotation() const { return skyRotation_; }
  void TurnSky(float radians);

  const Rect& RecordIcon() const { return recordIcon_; }

 private:
  TextBuffer text_;
  LivenessMark mark_{'\\'};
  SkyList list_;
  float skyRotation_ = 0;
  Rect recordIcon_;
};

}  // namespace norvane
