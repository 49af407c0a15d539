/*
 * Implements the offscreen painting rig. KnownFix fills the fix every view test starts from. Begin
 * fills the image with the scheme's Bk and stacks a RecordingCanvas on a QtCanvas over it, and End
 * drops the Qt canvas so the pixels can be read. At, Text and Count then read back pixels and
 * recorded texts.
 */
#include "view_rig.h"

namespace norvane::test {

FixSnapshot KnownFix() {
  FixSnapshot s;
  s.fix.fixStatus = 1;
  s.fix.x = 11.5;
  s.fix.y = 48.125;
  s.fix.z = 545.4;
  s.fix.utcTime = {2026, 3, 0, 23, 12, 35, 19, 0};
  s.fix.localTime = {2026, 3, 0, 23, 13, 35, 19, 0};
  SetSpeedsFromKnots(s.fix, 22.4f);
  s.fix.course = 84.4;
  s.hasSatellites = true;
  s.protocol = kProtocolNmea;
  GPS_SATELLITES& t = s.satellites;
  t.usedCount = 3;
  t.inViewCount = 4;
  t.pdop = 1.8f, t.hdop = 0.9f, t.vdop = 1.5f;
  auto put = [&](int prn, float elevation, float azimuth, float snr, bool used) {
    // Entries are indexed by PRN, and each entry is filled in order with 1, the used flag, the
    // PRN, elevation, azimuth and SNR.
    t.entries[prn] = {1, uint8_t(used ? 1 : 0), prn, elevation, azimuth, snr};
  };
  put(3, 60, 45, 42, true);
  put(7, 25, 130, 30, true);
  put(19, 10, 250, 18, false);
  put(28, 75, 300, 47, true);
  return s;
}

ViewRig::ViewRig(int width, int height)
    : fonts(MakeDisplayFonts(std::nullopt, 1, 1)), image_(width, height, QImage::Format_RGB32) {}

ViewPaint ViewRig::Begin() {
  const Colour bk = scheme.Bk();
  image_.fill(QColor(RedOf(bk), GreenOf(bk), BlueOf(bk)));
  qt_ = std::make_unique<QtCanvas>(image_);
  recording_ = std::make_unique<RecordingCanvas>(*qt_);
  // The ViewPaint is built from the rig's scheme, fonts, snapshot, settings and state, so whatever
  // a test sets on them before Begin is what the painters get.
  return ViewPaint{*recording_, scheme, fonts, snapshot, settings, state};
}

void ViewRig::End() {
  // Only the Qt canvas is released; the recording stays, so Text and Canvas still see this paint's
  // texts until the next Begin.
  qt_.reset();
}

Colour ViewRig::At(int x, int y) const {
  const QRgb p = image_.pixel(x, y);
  return Rgb(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
}

const DrawnText* ViewRig::Text(std::string_view prefix) const {
  if (!recording_) return nullptr;
  const std::vector<DrawnText>& texts = recording_->texts;
  // The search starts from the newest text, so the last matching text drawn wins; before any Begin
  // nothing is recorded and the result is null.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (std::string_view(it->text).substr(0, prefix.size()) == prefix) return &*it;
  return nullptr;
}

int ViewRig::Count(const Rect& rect, Colour colour) const {
  int n = 0;
  // The rectangle is clamped to the image, so parts lying outside it count nothing.
  for (int y = std::max(0, rect.top); y < std::min(image_.height(), rect.bottom); ++y)
    for (int x = std::max(0, rect.left); x < std::min(image_.width(), rect.right); ++x)
      if (At(x, y) == colour) ++n;
  return n;
}

}  // namespace norvane::test
