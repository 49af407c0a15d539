#pragma once

#include "core/moon.h"
#include "core/sun.h"
#include "views/status_icons.h"
#include "views/text_buffer.h"
#include "views/view_paint.h"

namespace norvane {

// What the Sun info and Moon info views show: the sun of today and tomorrow at the fix, the moon
// of today and the next days. The views area computes it (core's astronomy) before painting.
struct SkyInfo {
  SYSTEMTIME localDate{};  // the day of `today`
  SunRecord today, tomorrow;
  static constexpr int kMoonDays = 4;
  MoonRecord moon[kMoonDays];  // today, tomorrow, ...
};

// The lit part of the moon's disk in `square` for the elongation (moon minus sun longitude,
// radians in (-pi, pi]): 0 new, pi full; lit on the right while waxing. The outline of the lit
// part: the limb half-circle and the terminator, `steps` + 1 points each; returns the point
// count written (at most 2 (steps + 1)).
int MoonLitOutline(const Rect& square, double elongation, PointF* points, int steps);

// The Sun info (11) and Moon info (12) views: text lines and, on the Moon view, the drawn phase.
// One painter for the run; UI thread. No allocation once its buffer has its working size.
class SunMoonPainter {
 public:
  // "Sunrise/Sunset\t hh:mm - hh:mm" for today and tomorrow, "%s \t %s" lines for the position
  // and the day length.
  void DrawSun(const ViewPaint& p, const SkyInfo& sky, const TextTable& texts);
  // "%s: %s [%.2f%%]" per day (the moon's text, the phase name, the lit part) and "%s: %s" for
  // the phase of today, over a drawing of today's phase.
  void DrawMoon(const ViewPaint& p, const SkyInfo& sky, const TextTable& texts);

 private:
  TextBuffer text_;
  Rect recordIcon_;
  PointF outline_[2 * 65];
};

}  // namespace norvane
