// Keys, wheel and pointer input of the main window.
#include <cstdio>

#include "app/main_window.h"
#include "app/map_drag.h"
#include "app/views.h"
#include "core/geodesy.h"
#include "settings/settings_store.h"

namespace norvane {

// Does nothing while the options grid is open. Otherwise the order is: digit keys, then the
// special keys, then the arrow keys.
void MainWindow::OnKeyDown(int vk, unsigned modifiers) {
  if (program_.features.options->GridOpen()) return;
  if (vk >= '1' && vk <= '9') {
    // Indexed by vk - '1'; the range check above keeps the index within the nine entries. For
    // example, '3' gives index 2, which posts 350.
    static constexpr int kDigitCommands[] = {201, 213, 350, 204, 205, 206, 207, 219, 209};  // view commands
    PostCommand(kDigitCommands[vk - '1']);
    return;
  }
  switch (vk) {
    case vk::kEscape:
      // On any other view, Escape is swallowed without effect.
      if (currentView_ == kViewMonitor) program_.platform.list.Clear();
      return;
    case vk::kSpace:
      program_.features.gps->Tap();
      return;
    // Back is swallowed on the other views or while the list is hidden.
    case vk::kBack:  // the track and waypoint lists: the "Back" command
      if (listVisible_ &&
          (currentView_ == kViewTracks || currentView_ == kViewWaypoints || currentView_ == kViewSpaceWaypoints))
        PostCommand(kCmdBack);
      return;
    case vk::kReturn:
      powerFlag_ = false;  // the device hooks of 105 and 329 do nothing here
      // Return forces the navigation to the next point only during playback on the GPS view.
      if (currentView_ == kViewGps && MainTrackState() == TrackState::Playing)
        program_.features.navigation->ForceAdvance();
      return;
    default:
      break;
  }
  // Any other key ends here.
  bool arrows = vk == vk::kLeft || vk == vk::kRight || vk == vk::kUp || vk == vk::kDown;
  if (!arrows) return;
  if (IsMapLikeView(currentView_)) {
    // With Shift held, only Right and Left act. Up and Down do nothing and never change the view.
    if (modifiers & kModShift) {
      if (vk == vk::kRight) PostCommand(kCmdRotateRight);
      if (vk == vk::kLeft) PostCommand(kCmdRotateLeft);
      return;
    }
    // The index vk - vk::kLeft needs the arrow codes to run consecutively as Left, Up, Right,
    // Down, which is the order of this table.
    static constexpr int kPan[] = {kCmdMoveLeft, kCmdMoveUp, kCmdMoveRight, kCmdMoveDown};
    if (SendCommand(kPan[vk - vk::kLeft], 0) != 0) return;  // the map moved
  }
  // Reached on views that are not map-like, or when the pan command returned 0. Then Right and
  // Left step through the views, while Up and Down do nothing.
  if (vk == vk::kRight) PostCommand(kCmdNextView);
  if (vk == vk::kLeft) PostCommand(kCmdPreviousView);
}

// Forwarded to the feature that owns the current view, only while the list is shown. A view with
// no owner ignores the activation.
void MainWindow::OnListActivated(int row) {
  if (!listVisible_) return;
  if (Feature* owner = program_.features.ViewOwner(currentView_)) owner->OnListActivated(currentView_, row);
}

void MainWindow::OnListClicked(int row, int x, int y) {
  if (!listVisible_) return;
  if (Feature* owner = program_.features.ViewOwner(currentView_)) owner->OnListClicked(currentView_, row, x, y);
}

// One zoom step per event, whatever the size of the delta. A delta of 0 does nothing.
void MainWindow::OnWheel(int delta, unsigned) {
  if (delta > 0) SendCommand(kCmdZoomIn, 0);
  if (delta < 0) SendCommand(kCmdZoomOut, 0);
}

void MainWindow::OnMouseDown(MouseButton button, int x, int y, unsigned) {
  // Any other button, or a right press outside the GPS view, is ignored.
  if (button == MouseButton::Left) return LeftButtonDown(x, y);
  if (button == MouseButton::Right && currentView_ == kViewGps) program_.features.gps->EditNextSentence();
}

// Tries each target in order and stops at the first that takes the press: the GPS-view record
// icons, a click point while recording, the map drag or drawing, a map button (auto-repeated by
// timer 7), a marker, and finally the world point under the pointer.
void MainWindow::LeftButtonDown(int x, int y) {
  Features& features = program_.features;
  TracksFeature& tracks = *features.tracks;
  MapGeometry& map = *features.maps;
  // Rearmed to 10 by every left press, whatever it hits.
  fix_.overlayCountdown = 10;
  Size client = host_.ClientSize();
  int w = client.width, h = client.height;
  TrackState state = MainTrackState();
  bool recordingOrPaused = state == TrackState::Recording || state == TrackState::Paused;
  if (currentView_ == kViewGps && recordingOrPaused) {
    // The pause icon sits at x 35 to 67 across the bottom 32 pixels, and its hit returns at once.
    if (Rect{35, h - 32, 67, h}.Contains(x, y)) {  // the pause icon
      SendCommand(kCmdPauseResume, 0);
      return;
    }
    // The photo hit does not return, so the same press also goes through the checks below.
    if (state == TrackState::Recording && Rect{w - 35, h - 32, w - 3, h}.Contains(x, y))  // the photo icon
      SendCommand(kCmdImageForPosition, 0);
  }
  if (recordingOrPaused && tracks.RecordsOnClick()) {
    // Without a drawing rectangle, the whole client area counts.
    Rect r = features.views->DrawingRect().value_or(Rect{0, 0, w, h});
    if (r.Contains(x, y)) {
      program_.platform.sound.PlayCue("SPD");
      tracks.RequestClickPoint();
      return;
    }
  }
  if (currentView_ == kViewMap) {
    // On the Map view a press starts a drag (the first LeftDrag call only stores the origin),
    // unless a map button is repeating. While a track is being drawn, the press only adds a point.
    if (!repeating_) LeftDrag(x, y);
    if (tracks.IsDrawing()) return;
  }
  if (!IsMapLikeView(currentView_)) return;

  MapButtonHit hit = map.ButtonAt(x, y);
  Timers& timers = program_.platform.timers;
  // The command runs once now. repeating_ blocks dragging, and timer 7 is set with 100. OnMouseUp
  // kills the timer.
  if (hit.kind == MapButtonHit::Button) {
    SendCommand(hit.command, 0);
    pressPosition_ = {x, y};
    repeating_ = true;
    timers.Set(7, 100);
    return;
  }
  // A press on anything other than a button stops any repeat in progress.
  timers.Kill(7);
  repeating_ = false;
  if (hit.kind == MapButtonHit::StripBelowButtons) return;
  if (std::optional<std::string> text = map.MarkerTextAt(x, y)) {
    ShowInfoBox(*text);
    return;
  }
  // Nothing happens when the point maps to no world position.
  std::optional<PointF> world = map.ScreenToWorld(x, y);
  if (!world) return;
  features.gps->PointClick(world->x, world->y);
  // Without a receiver, the distance is measured from a default fix.
  GPS_CURRENT fix = program_.receiver ? program_.receiver->Fix() : GPS_CURRENT{};
  double d =
      Distance2D(float(fix.x), float(fix.y), world->x, world->y, kCurrentLongUnit, program_.settings.longDistanceUnit);
  char text[128];
  // For example, world (10.5, 59.25) at d = 3.2 gives "10.5000,59.2500\r\n(3.20)". snprintf cuts
  // anything longer than 127 characters.
  std::snprintf(text, sizeof text, "%.4f,%.4f\r\n(%.2f)", world->x, world->y, d);
  ShowInfoBox(text);
}

// Sets infoBoxDrawn_ so that the next left button release repaints the window over the box. The
// overlay first fills a 20-pixel bottom strip, then a box as tall as the text.
void MainWindow::ShowInfoBox(const std::string& text) {
  infoBoxDrawn_ = true;
  Colour bk = program_.scheme.Bk();
  Colour ok = program_.scheme.OK();
  host_.PaintOverlay([text, bk, ok](Canvas& canvas) {
    Size s = canvas.GetSize();
    canvas.FillRect({0, s.height - 20, s.width, s.height}, bk);
    // The text height, word-wrapped to the client width.
    int lines = 0, lineHeight = 0;
    size_t start = 0;
    // Splits the text at '\n' and drops a trailing '\r'. A text ending in '\n' still counts one
    // last empty line, and the loop ends through the break.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // An empty line is measured as " " so that it still has a height.
      Size extent = canvas.TextExtent(line.empty() ? " " : line);
      lineHeight = std::max(lineHeight, extent.height);
      // Each line takes its width divided by the client width, rounded up, as its row count. For
      // example, 250 pixels on a 240-pixel client gives 2 rows, and a zero-width canvas counts 1
      // row.
      lines += s.width > 0 ? std::max(1, (extent.width + s.width - 1) / s.width) : 1;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // Every row is given the tallest line's height, and the box grows up from the bottom edge.
    int height = lines * lineHeight;
    Rect box{0, s.height - height, s.width, s.height};
    canvas.FillRect(box, bk);
    canvas.SetTextColour(ok);
    canvas.DrawText(text, box, kTextLeft | kTextWordBreak);
  });
}

// Works in two modes. While a track is drawn, it paints a segment from the previous point and adds
// the world point; the first point gives a zero-length segment. Otherwise the first call stores
// the origin, and each later call moves the map box by the distance since the previous call.
void MainWindow::LeftDrag(int x, int y) {
  Features& features = program_.features;
  if (features.tracks->IsDrawing()) {
    Point from = drawnPrevious_.value_or(Point{x, y});
    Colour ok = program_.scheme.OK();
    int width = program_.settings.mapLineWidth;
    host_.PaintOverlay([from, x, y, ok, width](Canvas& canvas) {
      canvas.SetPen(ok, width);
      canvas.Line(from.x, from.y, x, y);
    });
    drawnPrevious_ = Point{x, y};
    if (std::optional<PointF> world = features.maps->ScreenToWorld(x, y)) features.tracks->AddDrawnPoint(*world);
    return;
  }
  // Leaving drawing mode forgets the last drawn point, so the next drawing starts from its own
  // first point.
  drawnPrevious_.reset();
  if (!dragOrigin_) {
    dragOrigin_ = Point{x, y};
    return;
  }
  int dx = x - dragOrigin_->x, dy = y - dragOrigin_->y;
  // The origin moves with each step, so each delta is measured from the previous event only.
  dragOrigin_ = Point{x, y};
  std::optional<MapBox> box = features.maps->Box();
  // Without a map box, the step is dropped, but the origin has already moved.
  if (!box) return;
  Size client = host_.ClientSize();
  DragMapBox(*box, dx, dy, client.width, client.height);
  features.maps->SetBox(*box);
  // Tells OnMouseUp to call DragEnded.
  dragMoved_ = true;
  RequestRepaint();
}

void MainWindow::OnMouseMove(int x, int y, unsigned, bool leftDown) {
  // Drags on both the Map and the Path views. A press starts a drag only on the Map view, so on
  // Path the first move stores the origin.
  if (leftDown && (currentView_ == kViewMap || currentView_ == kViewPath) && !repeating_) LeftDrag(x, y);
}

void MainWindow::OnMouseUp(MouseButton button, int, int, unsigned) {
  if (button != MouseButton::Left) return;
  program_.platform.timers.Kill(7);
  repeating_ = false;
  // Repaints only if an info box was painted since the press, which removes the overlay.
  if (infoBoxDrawn_) RequestRepaint();
  infoBoxDrawn_ = false;
  dragOrigin_.reset();
  if (dragMoved_) program_.features.maps->DragEnded();  // a dynamic map follows the new box
  dragMoved_ = false;
}

// Rearms the double-click countdown, then acts on the GPS-view area that was hit. Every view gets
// a repaint at the end.
void MainWindow::OnDoubleClick(int x, int y, unsigned) {
  fix_.doubleClickCountdown = 10;
  if (currentView_ == kViewGps) {
    GpsViewArea area = program_.features.views->GpsViewAreaAt(x, y);
    SettingsValues& s = program_.settings;
    switch (area) {
      case GpsViewArea::SpeedUnit:
        // Cycles 0 to 3 and wraps, so 3 becomes 0. The new unit is also copied into the receiver's
        // settings when a receiver exists.
        s.speedUnit = (s.speedUnit + 1) % 4;  // for this run only
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = s.speedUnit;
          program_.receiver->SetSettings(rs);
        }
        ClearRepaintThrottle();
        RequestRepaint(true);
        break;
      case GpsViewArea::Coordinates:
        // Cycles 0 to 2 and, unlike the speed unit, is written to the main document.
        s.coordinateForm = (s.coordinateForm + 1) % 3;
        SetSettingInt("cfg\\norv", "xmv", s.coordinateForm, *program_.main.document);
        ClearRepaintThrottle();
        RequestRepaint(true);
        break;
      case GpsViewArea::SpeedNumber:
        // The dialog opens only while the track area has no speed-limit point.
        if (!program_.features.tracks->SpeedLimitPoint()) program_.features.alarms->SpeedLimitDialog();
        break;
      case GpsViewArea::Compass:
        break;
      case GpsViewArea::None:
        program_.features.gps->DoubleClickTap();
        break;
    }
  }
  RequestRepaint();
}

}  // namespace norvane
