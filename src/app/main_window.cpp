#include "app/main_window.h"

#include <cstdio>

#include "app/menus.h"
#include "app/nmea_monitor.h"
#include "app/views.h"
#include "xml/xml_document.h"

namespace norvane {

MainWindow::MainWindow(Program& program, WindowHost& host) : program_(program), host_(host) {}

void MainWindow::OnCreate() {
  SetViewMenu(99, false);
  SetListVisible(false);
  program_.platform.list.SetColours(program_.scheme.Info(), program_.scheme.Bk());
}

GpsReceiverHooks MainWindow::ReceiverHooks() {
  GpsReceiverHooks hooks;
  Features& features = program_.features;
  UiThread& ui = program_.platform.uiThread;
  hooks.onGpsData = [this](const GpsMessage& m) { OnGpsData(m); };
  // The reader parses the next block while the window works on this one. The per-fix work reads
  // each message's own snapshot; of what the reader's step writes it reads only the main track's
  // state, which the navigation step of a playing track changes (it ends at the last target): while
  // a track plays, that step waits until the window has handled the messages before it.
  hooks.queueBlocks = GpsReceiver::kQueuedBlocks;
  hooks.stepAfterWindow = [&features] { return features.tracks->State() == TrackState::Playing; };
  hooks.perFixStep = [&features](const GPS_CURRENT& fix) {
    for (Feature* feature : features.All()) feature->OnReaderFix(fix);
  };
  hooks.afterChunk = [&features] { features.gps->AfterChunk(); };
  // The receiver may ask from the reader thread: the work runs on the UI thread.
  hooks.requestRepaint = [this, &ui] { ui.Post([this] { RequestRepaint(false); }); };
  hooks.refreshStatistics = [&features, &ui] { ui.Post([&features] { features.views->RefreshStatistics(); }); };
  hooks.droppedChunk = [this, &ui](std::string_view chunk) {
    ui.Post([this, text = std::string(chunk)] {
      if (currentView_ == kViewMonitor) AddMonitorLine(text);
    });
  };
  return hooks;
}

void MainWindow::OnSize(int width, int height) {
  if (currentView_ == kViewMonitor) program_.platform.list.SetColumnWidth(0, width - 5);
}

void MainWindow::RequestRepaint(bool immediate) {
  if (!throttle_.Allow(program_.platform.clock.TickCount())) return;
  if (immediate)
    host_.PaintNow();
  else
    host_.Invalidate();
}

void MainWindow::SetViewMenu(int menuId, bool picking) {
  menuId_ = picking ? 90 : menuId;
  host_.SetMenu(LoadMenu(menuId_));
  picking_ = picking;
  throttle_.Clear();
}

void MainWindow::SetZoomHotkeys(bool on) {
  if (currentView_ != kViewTracks) program_.features.tracks->ReleaseSelection();
  host_.SetZoomHotkeys(on);
}

void MainWindow::PostCommand(int id, intptr_t param) {
  program_.platform.uiThread.Post([this, id, param] { SendCommand(id, param); });
}

void MainWindow::SetListVisible(bool visible) {
  listVisible_ = visible;
  program_.platform.list.SetVisible(visible);
}

void MainWindow::SetTitle(const std::string& title) {
  title_ = title;
  program_.platform.ui.SetTitle(title);
}

void MainWindow::SelectView(int command, intptr_t param) {
  const ViewInfo* view = FindViewCommand(command);
  if (!view) return;
  int previous = currentView_;
  bool shown = view->list == Switch::On;
  if (shown && (param == kPickingRequest || param == kPickingForAlarms)) {
    previousView_ = param == kPickingForAlarms ? -1 : currentView_;
    picking_ = true;
  }
  currentView_ = view->viewId;
  viewCommand_ = command;
  std::string title = view->titleText ? program_.Text(view->titleText) : std::string(kCaption);
  SetTitle(title.empty() ? view->title : title);
  if (view->menu) SetViewMenu(view->menu, view->pickMenu && picking_);
  if (view->list != Switch::Unchanged) SetListVisible(shown);
  if (view->hotkeys != Switch::Unchanged) SetZoomHotkeys(view->hotkeys == Switch::On);

  // The list shows only its own view's rows: another view's rows are never shown (or picked)
  // under these columns. The view's area fills it (OnViewCommand below).
  auto& list = program_.platform.list;
  if (shown) {
    if (listRowsView_ != view->viewId) list.Clear();
    listRowsView_ = view->viewId;
    list.SetColumns(ListColumns(command, program_.settings.longDistanceUnit));
    if (command == kCmdViewMonitor) list.SetColumnWidth(0, host_.ClientSize().width - 5);
    if (command == kCmdViewTracks)  // the track list's five columns are 40 pixels wide
      for (int c = 0; c < 5; ++c) list.SetColumnWidth(c, 40);
  }
  for (Feature* feature : program_.features.All()) feature->OnViewCommand(command, previous);
  RequestRepaint();
}

void MainWindow::ShowViewState(int viewId, int menuId, const std::string& title) {
  currentView_ = viewId;
  viewCommand_ = 0;
  SetTitle(title);
  SetViewMenu(menuId, false);
  SetListVisible(false);
}

void MainWindow::ShowUserScreen(const std::string& name) {
  currentView_ = kViewUserScreen;
  viewCommand_ = 0;
  SetTitle(name);
  SetListVisible(false);
  SetZoomHotkeys(false);
  RequestRepaint();
}

void MainWindow::ReturnToPreviousView() {
  int view = previousView_;
  if (view < 0) {  // the waypoint alarms' pick has no view to return to
    picking_ = false;
    SelectView(kCmdViewGps, 0);
    return;
  }
  const ViewInfo* info = FindView(view);
  std::string title = kCaption;
  if (info && info->titleText) title = program_.Text(info->titleText);
  if (info && title.empty()) title = info->title;
  ShowViewState(view, IsCalculatorView(view) ? 91 : 99, title);
  if (info && info->hotkeys != Switch::Unchanged) SetZoomHotkeys(info->hotkeys == Switch::On);
}

void MainWindow::StartPicking(int state, int listCommand, intptr_t param) {
  pickingState_ = state;
  SelectView(listCommand, param);
}

void MainWindow::SetScheme(int scheme) {
  program_.scheme.SetScheme(scheme);
  program_.features.views->LoadBackground(scheme);
  program_.platform.list.SetColours(program_.scheme.Info(), program_.scheme.Bk());
  RequestRepaint();
}

void MainWindow::CycleView(bool next) {
  bool playing = MainTrackState() == TrackState::Playing;
  bool map3D = program_.features.maps->Is3D();
  PostCommand(norvane::ViewCycleCommand(currentView_, viewCommand_, next, map3D, playing));
}

void MainWindow::AddMonitorLine(const std::string& line) {
  auto& list = program_.platform.list;
  list.AddRow({line});
  list.ScrollToEnd();
}

void MainWindow::About() {
  XMLVersionInfo version = XMLDocument::GetVersion();
  char text[512];
  std::snprintf(text, sizeof text, "%s + XML 0x%u%02X.", title_.c_str(), version.versionMajor, version.versionMinor);
  std::string box = std::string(text) + "\r\n\r\nNorvane GPS, a portable build for Linux desktops.";
  Ui& ui = program_.platform.ui;
  ui.MessageBox(box, kCaption, kMbOk);
  const std::string& credit = program_.Text(1);
  if (!credit.empty()) ui.MessageBox(credit, kCaption, kMbOk);
}

bool MainWindow::OnClose() {
  program_.platform.liveMap.Close();
  TrackState state = MainTrackState();
  if (state == TrackState::Recording || state == TrackState::Playing) SendCommand(kCmdEndRecording, 0);
  program_.stop = true;
  for (Feature* feature : program_.features.All()) feature->OnClosing();
  SetListVisible(false);
  return true;
}

void MainWindow::CloseWindow() {
  if (OnClose()) host_.Destroy();
}

}  // namespace norvane
