#include "views/sun_moon_view.h"

#include <algorithm>
#include <cmath>

#include "core/coordinate_text.h"
#include "views/gps_view.h"

namespace norvane {

namespace {

constexpr double kViewsPi = 3.14159265358979323846;
constexpr unsigned kLine = kTextLeft | kTextSingleLine | kTextNoClip;
const char* const kDayNames[SkyInfo::kMoonDays] = {"Today", "Tomorrow", "+2", "+3"};

void AddTime(TextBuffer& t, const SYSTEMTIME& time) {
  t.Padded(time.wHour, 2).Add(':').Padded(time.wMinute, 2);
}

// "Sunrise/Sunset\t hh:mm - hh:mm", or the kind of day when the sun does not rise or set.
void AddSunLine(TextBuffer& t, const SunRecord& sun, const TextTable& texts) {
  t.Add(texts.Text(928)).Add('/').Add(texts.Text(929)).Add("\t ");
  switch (sun.day) {
    case SunDay::kRiseAndSet:
      AddTime(t, sun.sunrise);
      t.Add(" - ");
      AddTime(t, sun.sunset);
      break;
    case SunDay::kMidnightSun:
      t.Add("--:-- (midnight sun)");
      break;
    case SunDay::kPolarNight:
      t.Add("--:-- (polar night)");
      break;
  }
}

int Minutes(const SYSTEMTIME& t) {
  return t.wHour * 60 + t.wMinute;
}

}  // namespace

int MoonLitOutline(const Rect& square, double elongation, PointF* points, int steps) {
  const float cx = float(square.left) + float(square.Width()) / 2;
  const float cy = float(square.top) + float(square.Height()) / 2;
  const float r = float(std::min(square.Width(), square.Height())) / 2;
  const bool waxing = elongation >= 0;
  const float side = waxing ? 1.0f : -1.0f;
  const float k = float(std::cos(std::fabs(elongation)));  // 1 new, -1 full
  int n = 0;
  for (int i = 0; i <= steps; ++i) {  // the limb, top to bottom
    const double phi = -kViewsPi / 2 + kViewsPi * i / steps;
    points[n++] = {cx + side * r * float(std::cos(phi)), cy + r * float(std::sin(phi))};
  }
  for (int i = steps; i >= 0; --i) {  // the terminator, bottom to top
    const double phi = -kViewsPi / 2 + kViewsPi * i / steps;
    points[n++] = {cx + side * k * r * float(std::cos(phi)), cy + r * float(std::sin(phi))};
  }
  return n;
}

namespace {

// The top of both views: the status icons, then lines of `text` in the data font and the fix
// colour from the top down, one line per call.
class TextLines {
 public:
  TextLines(const ViewPaint& p, TextBuffer& text, Rect& recordIcon) : c_(p.canvas), text_(text) {
    const Size size = c_.GetSize();
    width_ = size.width;
    DrawStatusIcons(p, {0, 0, size.width, size.height}, text_, recordIcon);
    c_.SetFont(p.fonts.data);
    line_ = c_.TextExtent("abc012").height + 2;
    c_.SetTextColour(p.FixColour());
  }
  // Draws the text as the next line.
  void operator()() {
    c_.DrawText(text_.Str(), {4, y_, width_ - 4, y_ + line_}, kLine);
    y_ += line_;
  }
  int Bottom() const { return y_; }

 private:
  Canvas& c_;
  TextBuffer& text_;
  int width_ = 0, line_ = 0, y_ = 4;
};

}  // namespace

void SunMoonPainter::DrawSun(const ViewPaint& p, const SkyInfo& sky, const TextTable& texts) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  TextLines draw(p, text_, recordIcon_);
  text_.Clear();
  AddSunLine(text_, sky.today, texts);
  draw();
  text_.Clear().Add(kDayNames[1]).Add(" \t ");
  if (sky.tomorrow.day == SunDay::kRiseAndSet) {
    AddTime(text_, sky.tomorrow.sunrise);
    text_.Add(" - ");
    AddTime(text_, sky.tomorrow.sunset);
  } else {
    text_.Add("--:--");
  }
  draw();
  if (sky.today.day == SunDay::kRiseAndSet) {
    // a sunset before the sunrise on the clock is the next day's (far from the zone's meridian)
    const int length = (Minutes(sky.today.sunset) - Minutes(sky.today.sunrise) + 24 * 60) % (24 * 60);
    text_.Clear().Add("Day").Add(" \t ").Padded(unsigned(length / 60), 2).Add(':').Padded(unsigned(length % 60), 2);
    draw();
  }
  text_.Clear().Add("X").Add(" \t ");
  AddDms(text_, p.Fix().x, 0);
  draw();
  text_.Clear().Add("Y").Add(" \t ");
  AddDms(text_, p.Fix().y, 1);
  draw();

  // the day as a bar: night in LtGray, daylight in Err, now as an Info line
  const Rect bar{4, draw.Bottom() + 8, size.width - 4, draw.Bottom() + 24};
  if (bar.Width() <= 0) return;
  c.FillRect(bar, p.scheme.LtGray());
  const auto xOf = [&](int minutes) { return bar.left + bar.Width() * minutes / (24 * 60); };
  if (sky.today.day == SunDay::kRiseAndSet) {
    const int rise = xOf(Minutes(sky.today.sunrise)), set = xOf(Minutes(sky.today.sunset));
    if (rise <= set) {
      c.FillRect({rise, bar.top, set, bar.bottom}, p.scheme.Err());
    } else {  // daylight over midnight: two parts
      c.FillRect({bar.left, bar.top, set, bar.bottom}, p.scheme.Err());
      c.FillRect({rise, bar.top, bar.right, bar.bottom}, p.scheme.Err());
    }
  } else if (sky.today.day == SunDay::kMidnightSun)
    c.FillRect(bar, p.scheme.Err());
  const int now = xOf(Minutes(p.Fix().localTime));
  c.SetPen(p.scheme.Info(), 2);
  c.Line(now, bar.top - 4, now, bar.bottom + 4);
}

void SunMoonPainter::DrawMoon(const ViewPaint& p, const SkyInfo& sky, const TextTable& texts) {
  Canvas& c = p.canvas;
  const Size size = c.GetSize();
  TextLines draw(p, text_, recordIcon_);
  const MoonRecord& today = sky.moon[0];
  text_.Clear().Add(texts.Text(930)).Add(": ").Add(today.phaseName);
  draw();
  for (int d = 0; d < SkyInfo::kMoonDays; ++d) {
    const MoonRecord& m = sky.moon[d];
    const double lit = std::min(100.0, std::max(0.0, double(m.illumination) - 0.5));
    text_.Clear().Add(kDayNames[d]).Add(": ").Add(m.phaseName).Add(" [").Fixed(lit, 2).Add("%]");
    draw();
  }

  // today's phase: the dark disk, then its lit part
  const int room = std::min(size.width - 8, size.height - draw.Bottom() - 44);
  if (room < 10) return;
  const int left = (size.width - room) / 2, top = draw.Bottom() + 4;
  const Rect disk{left, top, left + room, top + room};
  const double elongation = today.moonLongitude - today.sunLongitude;
  const double e = std::remainder(elongation, 2 * kViewsPi);
  c.SetAntiAlias(true);
  c.SetPen(p.scheme.Gray(), 1);
  c.SetBrush(p.scheme.LtGray());
  c.Ellipse(disk);
  const int n = MoonLitOutline(disk, e, outline_, 64);
  c.SetPen(p.scheme.Err(), 1);
  c.SetBrush(p.scheme.Err());
  c.PolygonF({outline_, size_t(n)});
  c.SetAntiAlias(false);
}

}  // namespace norvane
