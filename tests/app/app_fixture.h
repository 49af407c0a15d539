/*
 * Declares the test doubles for the app's window logic, plus the fixture that puts them together.
 * FakeWindowHost and RecordingCanvas stand in for the real window and canvas, recording calls and
 * giving back fixed sizes. FakeArea wraps any feature area so each step runs a test-set
 * std::function, and the specific fakes add the state their area's queries report. AppFixture owns
 * a TempHome, a FakePlatform, the Program and the window, and keeps references to the fakes the
 * Program's feature slots own. Its member order is also its construction order.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "support/fake_platform.h"

namespace norvane::test {

// What the window logic asked of the real window.
class FakeWindowHost : public WindowHost {
 public:
  std::vector<int> menus;  // ids set, in order
  // Starts at 240×320, and each SetClientSize replaces it.
  Size client{240, 320};
  std::vector<Size> resized;
  int paintsNow = 0, invalidates = 0, broughtToFront = 0, destroyed = 0, overlays = 0;
  std::vector<bool> hotkeys;
  Point cursor{10, 20};

  void SetMenu(const Menu& menu) override { menus.push_back(menu.id); }
  Size ClientSize() const override { return client; }
  // Records the request and updates the size, so ClientSize reports the last resize.
  void SetClientSize(int w, int h) override { resized.push_back({w, h}), client = {w, h}; }
  void PaintNow() override { ++paintsNow; }
  void Invalidate() override { ++invalidates; }
  void BringToFront() override { ++broughtToFront; }
  void Destroy() override { ++destroyed; }
  void SetZoomHotkeys(bool on) override { hotkeys.push_back(on); }
  bool shiftDown = false;
  // Reports only Shift as down, and only while shiftDown is set.
  bool IsKeyDown(int vk) const override { return vk == vk::kShift && shiftDown; }
  Point CursorPosition() const override { return cursor; }
  std::function<void(Canvas&)> lastOverlay;
  // Keeps the last overlay painter, so a test can replay it on a RecordingCanvas.
  void PaintOverlay(const std::function<void(Canvas&)>& paint) override { ++overlays, lastOverlay = paint; }
  // Counts immediate paints and invalidations together, since either one redraws the window.
  int Repaints() const { return paintsNow + invalidates; }
};

// Records fills and texts.
struct RecordingCanvas : Canvas {
  Size size{240, 320};
  std::vector<std::pair<Rect, Colour>> fills;
  std::vector<std::string> texts;
  std::vector<Colour> textColours;
  Size GetSize() const override { return size; }
  void SetPen(Colour, int, PenStyle) override {}
  void SetBrush(Colour) override {}
  void SetHollowBrush() override {}
  void SetFont(const FontSpec&) override {}
  void SetTextColour(Colour c) override { textColours.push_back(c); }
  void SetAntiAlias(bool) override {}
  void FillRect(const Rect& r, Colour c) override { fills.push_back({r, c}); }
  void Rectangle(const Rect&) override {}
  void Ellipse(const Rect&) override {}
  void Line(int, int, int, int) override {}
  void LineF(float, float, float, float) override {}
  void Polyline(std::span<const Point>) override {}
  void Polygon(std::span<const Point>) override {}
  void PolygonF(std::span<const PointF>) override {}
  // Records the text and reports a height of 12, the same as TextExtent.
  int DrawText(const std::string& t, const Rect&, unsigned) override { return texts.push_back(t), 12; }
  // Every string measures 10×12, whatever its length.
  Size TextExtent(const std::string&) override { return {10, 12}; }
  void DrawImage(const Image&, const Rect&, const Rect&) override {}
  // Saving returns handle 0, and restoring does nothing.
  int SaveArea(const Rect&) override { return 0; }
  void RestoreArea(int) override {}
};

// A feature area whose steps do what the test sets (nothing when unset); its commands and views
// stay the area's own.
template <class Area>
struct FakeArea : Area {
  // An unset hook leaves the step doing nothing: OnCommand returns 0, the bool steps return false,
  // and the void steps return at once. Commands() and Views() are not overridden, so the ranges
  // are the area's own.
  std::function<int(int id, intptr_t param)> onCommand;
  std::function<void(int command, int previousView)> onViewCommand;
  std::function<bool(const Pick&)> onPicked;
  std::function<bool(int viewId)> onListGoUp;
  std::function<bool(Canvas&, int viewId)> onPaint;
  std::function<void(const FixEvent&)> onFix, onFixPassed;
  std::function<void(const GPS_CURRENT&)> onReaderFix;
  std::function<void(int id)> onTimer;
  std::function<void()> onStart, onClosing, onShutdown;

  int OnCommand(int id, intptr_t param) override { return onCommand ? onCommand(id, param) : 0; }
  void OnViewCommand(int command, int previousView) override {
    if (onViewCommand) onViewCommand(command, previousView);
  }
  bool OnPicked(const Pick& pick) override { return onPicked && onPicked(pick); }
  bool ListGoUp(int viewId) override { return onListGoUp && onListGoUp(viewId); }
  bool Paint(Canvas& canvas, int viewId) override { return onPaint && onPaint(canvas, viewId); }
  void OnFix(const FixEvent& fix) override {
    if (onFix) onFix(fix);
  }
  void OnFixPassed(const FixEvent& fix) override {
    if (onFixPassed) onFixPassed(fix);
  }
  void OnReaderFix(const GPS_CURRENT& fix) override {
    if (onReaderFix) onReaderFix(fix);
  }
  void OnTimer(int id) override {
    if (onTimer) onTimer(id);
  }
  void Start() override {
    if (onStart) onStart();
  }
  void OnClosing() override {
    if (onClosing) onClosing();
  }
  void Shutdown() override {
    if (onShutdown) onShutdown();
  }
};

// The GPS area: records what the window asked of it.
struct FakeGps : FakeArea<GpsFeature> {
  bool open = false;
  std::vector<std::string> calls;
  bool IsOpen() const override { return open; }
  void Tap() override { calls.push_back("tap"); }
  void DoubleClickTap() override { calls.push_back("doubletap"); }
  void EditNextSentence() override { calls.push_back("editnext"); }
  void PointClick(double, double) override { calls.push_back("point"); }
  void LoadFromTrack(int row, bool save) override {
    calls.push_back("track " + std::to_string(row) + (save ? " save" : ""));
  }
  void AfterChunk() override { calls.push_back("chunk"); }
  // Records the path, then fails with logFileWhy when it is set, writing the reason only when a
  // pointer was given.
  bool LoadLogFile(const std::string& path, std::string* why = nullptr) override {
    calls.push_back("log " + path);
    if (!logFileWhy.empty() && why) *why = logFileWhy;
    return logFileWhy.empty();
  }
  std::string logFileWhy;  // when set, LoadLogFile fails for this reason
};

struct FakeTracks : FakeArea<TracksFeature> {
  TrackState state = TrackState::Idle;
  bool recordOnClick = false, drawing = false;
  int clickRequests = 0, releases = 0;
  std::vector<PointF> drawn;
  TrackState State() const override { return state; }
  bool RecordsOnClick() const override { return recordOnClick; }
  void RequestClickPoint() override { ++clickRequests; }
  bool IsDrawing() const override { return drawing; }
  void AddDrawnPoint(PointF world) override { drawn.push_back(world); }
  void ReleaseSelection() override { ++releases; }
  int speedLimitPoints = 0;
  // Counts, and returns true, only while recording; the count starts at 0, so the increment always
  // gives a nonzero value.
  bool SpeedLimitPoint() override { return state == TrackState::Recording && ++speedLimitPoints; }
};

struct FakeViews : FakeArea<ViewsFeature> {
  bool sport = false;
  GpsViewArea area = GpsViewArea::None;
  std::vector<int> backgrounds;
  std::function<void()> onRefreshStatistics;
  bool SportTimingRuns() const override { return sport; }
  void RefreshStatistics() override {
    if (onRefreshStatistics) onRefreshStatistics();
  }
  void LoadBackground(int scheme) override { backgrounds.push_back(scheme); }
  // Reports the same area for every point.
  GpsViewArea GpsViewAreaAt(int, int) const override { return area; }
};

struct FakeAlarms : FakeArea<AlarmsFeature> {
  int speedLimitDialogs = 0;
  void SpeedLimitDialog() override { ++speedLimitDialogs; }
};

struct FakeWaypoints : FakeArea<WaypointsFeature> {
  std::optional<PickedWaypoint> selected;
  std::optional<PickedWaypoint> SelectedWaypoint() const override { return selected; }
};

struct FakeNavigation : FakeArea<NavigationFeature> {
  int advanced = 0;
  void ForceAdvance() override { ++advanced; }
};

struct FakeMaps : FakeArea<MapsFeature> {
  std::optional<MapBox> box;
  bool in3D = false;
  std::function<MapButtonHit(int x, int y)> buttonAt;
  std::function<std::optional<std::string>(int x, int y)> markerTextAt;
  std::function<std::optional<PointF>(int x, int y)> screenToWorld;
  std::optional<MapBox> Box() const override { return box; }
  // Stores the box, so the next Box() returns it.
  void SetBox(const MapBox& b) override { box = b; }
  bool Is3D() const override { return in3D; }
  // With no hook set, every point gives a default MapButtonHit.
  MapButtonHit ButtonAt(int x, int y) const override { return buttonAt ? buttonAt(x, y) : MapButtonHit{}; }
  std::optional<std::string> MarkerTextAt(int x, int y) const override {
    return markerTextAt ? markerTextAt(x, y) : std::nullopt;
  }
  std::optional<PointF> ScreenToWorld(int x, int y) const override {
    return screenToWorld ? screenToWorld(x, y) : std::nullopt;
  }
};

// A temporary program directory, removed at the end.
struct TempHome {
  std::filesystem::path dir;
  TempHome() {
    // The process id and a per-process counter keep folders apart across parallel test processes
    // and across fixtures within one process.
    dir = std::filesystem::temp_directory_path() /
          ("norvane_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);  // a program folder must be private
  }
  // Removes the folder with everything written into it.
  ~TempHome() { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  static inline int counter = 0;
};

// A program on the fake platform with its window logic, every feature area of the feature folders
// a fake; the general options are the program's own.
struct AppFixture {
  // An empty string writes no norv.xml.
  explicit AppFixture(const std::string& norvXml = {});

  TempHome home;
  FakePlatform platform;
  // Declared after home and platform, because making the program needs both.
  std::unique_ptr<Program> program;
  FakeWindowHost host;
  // Declared after host, since the window is built on it.
  std::unique_ptr<MainWindow> window;
  // These references point at objects owned by the program's feature slots, and are valid only
  // while those slots keep them.
  FakeGps& gps;
  FakeTracks& tracks;
  FakeViews& views;
  FakeAlarms& alarms;
  FakeWaypoints& waypoints;
  FakeNavigation& navigation;
  FakeMaps& maps;
  FakeArea<OnlineFeature>& online;
  FakeArea<FormatsFeature>& formats;
  FakeArea<ToolsFeature>& tools;

  MainWindow& W() { return *window; }
  // Runs the posted work (PostCommand and the like) until nothing is left.
  int RunPosted();
};

}  // namespace norvane::test
