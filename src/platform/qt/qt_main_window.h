#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/qt/qt_list_control.h"
#include "platform/qt/qt_ui.h"
#include "platform/window_events.h"
#include "platform/window_host.h"

class QShortcut;

namespace norvane {

// The program's one top-level window, "NORV DEBUG", 240 x 320 client pixels at start. The client
// area paints through a back buffer (a QImage the client size: WindowEvents::OnPaint draws into
// it, then it is copied to the screen) and is covered by the list control (child 901) while that
// is shown. Keys (as virtual-key codes), the wheel, the mouse, menu commands, the zoom hotkeys,
// the close box, the tray icon and a second instance are forwarded to the attached WindowEvents.
class QtMainWindow : public QMainWindow, public WindowHost {
 public:
  static constexpr int kListControlId = 901;

  QtMainWindow();
  ~QtMainWindow() override;

  // Connects the main-window logic: OnCreate, then OnSize with the client size. Events that come
  // before have nowhere to go and are dropped (paints show a white client area).
  void Attach(WindowEvents& events);

  QtListControl& List() { return *list_; }
  // The Ui port with this window as the parent of every prompt; Repaint paints now.
  QtUi& UiPort() { return *ui_; }
  QWidget* Client() const;
  const QImage& BackBuffer() const { return backBuffer_; }

  // Called by the window's timers, the tray icon and the single-instance channel.
  void TimerFired(int id);
  void TrayActivated();
  void SecondInstance();

  // Told once the window is destroyed (the entry point ends the event loop there).
  std::function<void()> onDestroyed;
  bool IsDestroyed() const { return destroyed_; }

  // WindowHost
  void SetMenu(const Menu& menu) override;
  Size ClientSize() const override;
  void SetClientSize(int width, int height) override;
  void PaintNow() override;
  void Invalidate() override;
  void BringToFront() override;
  void Destroy() override;
  void SetZoomHotkeys(bool on) override;
  bool IsKeyDown(int vkCode) const override;
  Point CursorPosition() const override;
  // Draws over the back buffer as the last paint left it and shows the result at once, without
  // painting the view again; the next paint of the view replaces it. While the list covers the
  // client area the drawing shows on a transparent layer above the list until the next
  // Invalidate or PaintNow.
  void PaintOverlay(const std::function<void(Canvas&)>& paint) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class ClientArea;
  friend class ClientArea;
  class ListOverlay;

  void PaintClient(QWidget& client);
  void ClientResized(int width, int height);

  WindowEvents* events_ = nullptr;
  ClientArea* client_ = nullptr;
  std::unique_ptr<QtListControl> list_;
  ListOverlay* listOverlay_ = nullptr;  // owned by the client area
  std::unique_ptr<QtUi> ui_;
  QImage backBuffer_;
  std::vector<QShortcut*> hotkeys_;
  std::set<int> keysDown_;
  bool destroyed_ = false;
  bool inCloseEvent_ = false;
  bool showBufferOnly_ = false;
};

}  // namespace norvane
