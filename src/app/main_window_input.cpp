// Keys, wheel and pointer input of the main window.
#include <cstdio>

#include "app/main_window.h"
#include "app/map_drag.h"
#include "app/scheme_colours.h"
#include "app/views.h"
#include "core/geodesy.h"
#include "settings/settings_store.h"

namespace norvane {

int MainWindow::TrackState() const {
  return program_.hooks.mainTrackState ? program_.hooks.mainTrackState() : 0;
}

void MainWindow::OnKeyDown(int vk, unsigned modifiers) {
  if (allOptionsOpen_) return;
  if (vk >= '1' && vk <= '9') {
    static constexpr int kDigitCommands[] = {201, 213, 350, 204, 205, 206, 207, 219, 209};
    PostCommand(kDigitCommands[vk - '1']);
    return;
  }
  switch (vk) {
    case vk::kEscape:
      if (currentView_ == kViewMonitor) program_.platform.list.Clear();
      return;
    case vk::kSpace:
      if (program_.sim) program_.sim->Tap();
      return;
    case vk::kReturn:
      powerFlag_ = false;  // the device hooks of 105 and 329 do nothing here
      if (currentView_ == kViewGps && TrackState() == 3 && program_.hooks.forceAdvance) program_.hooks.forceAdvance();
      return;
    default:
      break;
  }
  bool arrows = vk == vk::kLeft || vk == vk::kRight || vk == vk::kUp || vk == vk::kDown;
  if (!arrows) return;
  if (IsMapLikeView(currentView_)) {
    if (modifiers & kModShift) {
      if (vk == vk::kRight) PostCommand(339);
      if (vk == vk::kLeft) PostCommand(340);
      return;
    }
    static constexpr int kPan[] = {336, 333, 334, 335};  // Left, Up, Right, Down
    if (Owner(CommandOwner::Map, kPan[vk - vk::kLeft], 0) != 0) return;
  }
  if (vk == vk::kRight) PostCommand(345);
  if (vk == vk::kLeft) PostCommand(346);
}

void MainWindow::OnWheel(int delta, unsigned) {
  if (delta > 0) OnCommand(331, 0);
  if (delta < 0) OnCommand(332, 0);
}

void MainWindow::OnMouseDown(MouseButton button, int x, int y, unsigned) {
  if (button == MouseButton::Left) return LeftButtonDown(x, y);
  if (button == MouseButton::Right && currentView_ == kViewGps && program_.sim) program_.sim->EditNextSentence();
}

void MainWindow::LeftButtonDown(int x, int y) {
  AppHooks& hooks = program_.hooks;
  fix_.overlayCountdown = 10;
  Size client = host_.ClientSize();
  int w = client.width, h = client.height;
  int state = TrackState();
  bool recordingOrPaused = state == 1 || state == 2;
  if (currentView_ == kViewGps && recordingOrPaused) {
    if (Rect{35, h - 32, 67, h}.Contains(x, y)) {
      OnCommand(1203, 0);
      return;
    }
    if (state == 1 && Rect{w - 35, h - 32, w - 3, h}.Contains(x, y)) OnCommand(505, 0);
  }
  if (recordingOrPaused && Hook(hooks.recordOnClick)) {
    std::optional<Rect> area = hooks.drawingRect ? hooks.drawingRect() : std::nullopt;
    Rect r = area ? *area : Rect{0, 0, w, h};
    if (r.Contains(x, y)) {
      program_.platform.sound.PlayCue("SPD");
      if (hooks.setClickRequest) hooks.setClickRequest();
      return;
    }
  }
  if (currentView_ == kViewMap) {
    if (!repeating_) LeftDrag(x, y);
    if (Hook(hooks.trackDrawingMode)) return;
  }
  if (!IsMapLikeView(currentView_)) return;

  MapButtonHit hit = hooks.mapButtonAt ? hooks.mapButtonAt(x, y) : MapButtonHit{};
  Timers& timers = program_.platform.timers;
  if (hit.kind == MapButtonHit::Button) {
    OnCommand(hit.command, 0);
    pressPosition_ = {x, y};
    repeating_ = true;
    timers.Set(7, 100);
    return;
  }
  timers.Kill(7);
  repeating_ = false;
  if (hit.kind == MapButtonHit::StripBelowButtons) return;
  if (hooks.markerHitText) {
    if (std::optional<std::string> text = hooks.markerHitText(x, y)) {
      ShowInfoBox(*text);
      return;
    }
  }
  std::optional<PointF> world = hooks.screenToWorld ? hooks.screenToWorld(x, y) : std::nullopt;
  if (!world) return;
  if (program_.sim && program_.sim->Mode() == kSimPoint && program_.gps && program_.gps->IsOpen())
    program_.sim->PointClick(world->x, world->y);
  GPS_CURRENT fix = program_.receiver ? program_.receiver->Fix() : GPS_CURRENT{};
  double d = Distance2D(float(fix.x), float(fix.y), world->x, world->y, kCurrentLongUnit, program_.settings.dmvl);
  char text[128];
  std::snprintf(text, sizeof text, "%.4f,%.4f\r\n(%.2f)", world->x, world->y, d);
  ShowInfoBox(text);
}

void MainWindow::ShowInfoBox(const std::string& text) {
  infoBoxDrawn_ = true;
  int scheme = program_.colourScheme;
  Colour bk = SchemeColour(ColourRole::Bk, scheme, program_.settings.cc);
  Colour ok = SchemeColour(ColourRole::OK, scheme, program_.settings.cc);
  host_.PaintOverlay([text, bk, ok](Canvas& canvas) {
    Size s = canvas.GetSize();
    canvas.FillRect({0, s.height - 20, s.width, s.height}, bk);
    // The text height, word-wrapped to the client width.
    int lines = 0, lineHeight = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Size extent = canvas.TextExtent(line.empty() ? " " : line);
      lineHeight = std::max(lineHeight, extent.height);
      lines += s.width > 0 ? std::max(1, (extent.width + s.width - 1) / s.width) : 1;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    int height = lines * lineHeight;
    Rect box{0, s.height - height, s.width, s.height};
    canvas.FillRect(box, bk);
    canvas.SetTextColour(ok);
    canvas.DrawText(text, box, kTextLeft | kTextWordBreak);
  });
}

void MainWindow::LeftDrag(int x, int y) {
  AppHooks& hooks = program_.hooks;
  if (Hook(hooks.trackDrawingMode)) {
    Point from = drawnPrevious_.value_or(Point{x, y});
    Colour ok = SchemeColour(ColourRole::OK, program_.colourScheme, program_.settings.cc);
    int width = program_.settings.mls;
    host_.PaintOverlay([from, x, y, ok, width](Canvas& canvas) {
      canvas.SetPen(ok, width);
      canvas.Line(from.x, from.y, x, y);
    });
    drawnPrevious_ = Point{x, y};
    if (hooks.trackDrawingPoint) hooks.trackDrawingPoint(x, y);
    return;
  }
  drawnPrevious_.reset();
  if (!dragOrigin_) {
    dragOrigin_ = Point{x, y};
    return;
  }
  int dx = x - dragOrigin_->x, dy = y - dragOrigin_->y;
  dragOrigin_ = Point{x, y};
  MapBox* box = hooks.mapBox ? hooks.mapBox() : nullptr;
  if (!box) return;
  Size client = host_.ClientSize();
  DragMapBox(*box, dx, dy, client.width, client.height);
  RequestRepaint();
}

void MainWindow::OnMouseMove(int x, int y, unsigned, bool leftDown) {
  if (leftDown && (currentView_ == kViewMap || currentView_ == kViewPath) && !repeating_) LeftDrag(x, y);
}

void MainWindow::OnMouseUp(MouseButton button, int, int, unsigned) {
  if (button != MouseButton::Left) return;
  program_.platform.timers.Kill(7);
  repeating_ = false;
  if (infoBoxDrawn_) RequestRepaint();
  infoBoxDrawn_ = false;
  dragOrigin_.reset();
}

void MainWindow::OnDoubleClick(int x, int y, unsigned) {
  fix_.doubleClickCountdown = 10;
  if (currentView_ == kViewGps) {
    GpsViewArea area = program_.hooks.gpsViewAreaAt ? program_.hooks.gpsViewAreaAt(x, y) : GpsViewArea::None;
    SettingsValues& s = program_.settings;
    switch (area) {
      case GpsViewArea::SpeedUnit:
        s.smv = (s.smv + 1) % 4;  // for this run only
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = s.smv;
          program_.receiver->SetSettings(rs);
        }
        ClearRepaintThrottle();
        RequestRepaint(true);
        break;
      case GpsViewArea::Coordinates:
        s.xmv = (s.xmv + 1) % 3;
        SetSettingInt("cfg\\norv", "xmv", s.xmv, *program_.main.document);
        ClearRepaintThrottle();
        RequestRepaint(true);
        break;
      case GpsViewArea::SpeedNumber:
        if (program_.hooks.speedLimitDialog) program_.hooks.speedLimitDialog(TrackState() == 1);
        break;
      case GpsViewArea::Compass:
        break;
      case GpsViewArea::None:
        if (program_.sim) program_.sim->DoubleClickTap();
        break;
    }
  }
  RequestRepaint();
}

}  // namespace norvane
