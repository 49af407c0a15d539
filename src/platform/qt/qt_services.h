#pragma once

#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

#include "platform/qt/qt_live_map.h"
#include "platform/services.h"
#include "platform/timers.h"

namespace norvane {

// UrlOpener and DesktopOpener: platform/qt/qt_live_map.h.

// A file path or a web address as a URL: anything with a scheme of two or more letters
// ("http://", "mailto:") is taken as it is, everything else as a local path.
QUrl ToUrl(const std::string& pathOrUrl);

// The window's numbered timers over QTimer; each firing calls onTimer(id) on the GUI thread.
class QtTimers : public Timers {
 public:
  explicit QtTimers(std::function<void(int id)> onTimer) : onTimer_(std::move(onTimer)) {}
  ~QtTimers() override;
  void Set(int id, unsigned milliseconds) override;
  void Kill(int id) override;
  bool IsRunning(int id) const;

 private:
  std::function<void(int)> onTimer_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

class QtShell : public Shell {
 public:
  explicit QtShell(UrlOpener opener = DesktopOpener()) : opener_(std::move(opener)) {}
  bool Open(const std::string& pathOrUrl) override;

 private:
  UrlOpener opener_;
};

// The notification-area icon. Where the desktop has no tray it does nothing: Available() says so.
// A click on the icon calls onActivated (the window brings itself to the front).
class QtTray : public Tray {
 public:
  explicit QtTray(std::function<void()> onActivated = {});
  ~QtTray() override;
  void Show(const std::string& tooltip) override;
  void Hide() override;
  bool Available() const;
  bool Shown() const;

 private:
  std::function<void()> onActivated_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace norvane
