// A stand-in for the main-window logic: it paints the background and the title, closes on
// command 199 and on the close box, and comes to the front when asked.
#include "app/main_window_logic.h"

namespace norvane {

namespace {

// This is the id of the only menu command; OnCommand and OnHotkey both act on it.
constexpr int kShutdown = 199;

// Only creation, painting, resizing, closing and the two bring-to-front events do anything here;
// every key, mouse, wheel and timer event is ignored.
class PlaceholderLogic : public WindowEvents {
 public:
  PlaceholderLogic(Platform& platform, WindowHost& host) : platform_(platform), host_(host) {}

  void OnCreate() override {
    platform_.ui.SetTitle(kCaption);
    // The menu has one popup holding one command, so 199 is the only command the menu can send.
    host_.SetMenu(Menu{99, {MenuItem::Popup("Menu", {MenuItem::Command("Shutdown", kShutdown)})}});
  }
  void OnCommand(int id, intptr_t) override {
    // The window is destroyed only when OnClose agrees, which here it always does.
    if (id == kShutdown && OnClose()) host_.Destroy();
  }
  void OnKeyDown(int, unsigned) override {}
  void OnKeyUp(int, unsigned) override {}
  void OnMouseDown(MouseButton, int, int, unsigned) override {}
  void OnMouseUp(MouseButton, int, int, unsigned) override {}
  void OnMouseMove(int, int, unsigned, bool) override {}
  void OnDoubleClick(int, int, unsigned) override {}
  void OnWheel(int, unsigned) override {}
  void OnHotkey(int id) override { OnCommand(id, 0); }
  void OnTimer(int) override {}
  // A resize invalidates the whole window, so the caption is centred again on the new size.
  void OnSize(int, int) override { host_.Invalidate(); }
  void OnPaint(Canvas& canvas) override {
    Size size = canvas.GetSize();
    canvas.FillRect(Rect{0, 0, size.width, size.height}, Rgb(255, 255, 255));
    canvas.SetTextColour(Rgb(0, 0, 0));
    canvas.DrawText(kCaption, Rect{0, 0, size.width, size.height}, kTextCenter | kTextVCenter | kTextSingleLine);
  }
  bool OnClose() override { return true; }
  void OnTrayActivated() override { host_.BringToFront(); }
  void OnSecondInstance() override { host_.BringToFront(); }

 private:
  Platform& platform_;
  WindowHost& host_;
};

}  // namespace

// The argument list is ignored, and todayInput returns a default-built record that holds no fix
// values.
MainWindowLogic MakeMainWindowLogic(Platform& platform, WindowHost& host, const std::vector<std::string>&) {
  MainWindowLogic logic;
  logic.events = std::make_unique<PlaceholderLogic>(platform, host);
  logic.todayInput = [] { return TodayStatusInput{}; };
  return logic;
}

}  // namespace norvane
