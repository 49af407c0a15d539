#pragma once

#include <cstdlib>
#include <filesystem>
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
  Size client{240, 320};
  std::vector<Size> resized;
  int paintsNow = 0, invalidates = 0, broughtToFront = 0, destroyed = 0, overlays = 0;
  std::vector<bool> hotkeys;
  Point cursor{10, 20};

  void SetMenu(const Menu& menu) override { menus.push_back(menu.id); }
  Size ClientSize() const override { return client; }
  void SetClientSize(int w, int h) override { resized.push_back({w, h}), client = {w, h}; }
  void PaintNow() override { ++paintsNow; }
  void Invalidate() override { ++invalidates; }
  void BringToFront() override { ++broughtToFront; }
  void Destroy() override { ++destroyed; }
  void SetZoomHotkeys(bool on) override { hotkeys.push_back(on); }
  bool shiftDown = false;
  bool IsKeyDown(int vk) const override { return vk == vk::kShift && shiftDown; }
  Point CursorPosition() const override { return cursor; }
  std::function<void(Canvas&)> lastOverlay;
  void PaintOverlay(const std::function<void(Canvas&)>& paint) override { ++overlays, lastOverlay = paint; }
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
  int DrawText(const std::string& t, const Rect&, unsigned) override { return texts.push_back(t), 12; }
  Size TextExtent(const std::string&) override { return {10, 12}; }
  void DrawImage(const Image&, const Rect&, const Rect&) override {}
  int SaveArea(const Rect&) override { return 0; }
  void RestoreArea(int) override {}
};

class FakeGpsCommands : public GpsCommands {
 public:
  bool connectResult = true, open = false, simulation = false;
  std::vector<std::string> calls;
  void Setup() override { calls.push_back("setup"); }
  bool Connect() override {
    calls.push_back("connect");
    open = connectResult;
    return connectResult;
  }
  void Disconnect() override { calls.push_back("disconnect"), open = false; }
  void TimeToSystem() override { calls.push_back("time"); }
  bool IsOpen() const override { return open; }
  bool IsSimulation() const override { return simulation; }
  void CloseAtExit() override { calls.push_back("exit"); }
};

class FakeSimulationCommands : public SimulationCommands {
 public:
  SimulationMode mode = kSimTapping;
  std::vector<std::string> calls;
  void SetMode(SimulationMode m) override { mode = m; }
  SimulationMode Mode() const override { return mode; }
  void Tap() override { calls.push_back("tap"); }
  void DoubleClickTap() override { calls.push_back("doubletap"); }
  void EditNextSentence() override { calls.push_back("editnext"); }
  void PointClick(double x, double y) override { calls.push_back("point"); }
  void EditExisting() override { calls.push_back("edit"); }
  void SendPositionAsWpl() override { calls.push_back("wpl"); }
  void LoadFromTrack(int row, bool save) override {
    calls.push_back("track " + std::to_string(row) + (save ? " save" : ""));
  }
  bool LoadLogFile(const std::string& path, std::string* why = nullptr) override {
    calls.push_back("log " + path);
    if (!logFileWhy.empty() && why) *why = logFileWhy;
    return logFileWhy.empty();
  }
  std::string logFileWhy;  // when set, LoadLogFile fails for this reason
  void WakeReader() override { calls.push_back("wake"); }
};

// A temporary program directory, removed at the end.
struct TempHome {
  std::filesystem::path dir;
  TempHome() {
    dir = std::filesystem::temp_directory_path() /
          ("norvane_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);  // a program folder must be private
  }
  ~TempHome() { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  static inline int counter = 0;
};

// A program on the fake platform with its window logic, the GPS and simulation fakes wired.
struct AppFixture {
  explicit AppFixture(const std::string& norvXml = {});

  TempHome home;
  FakePlatform platform;
  std::unique_ptr<Program> program;
  FakeWindowHost host;
  FakeGpsCommands gps;
  FakeSimulationCommands sim;
  std::unique_ptr<MainWindow> window;

  MainWindow& W() { return *window; }
  // Runs the posted work (PostCommand and the like) until nothing is left.
  int RunPosted();
};

}  // namespace norvane::test
