/*
 * Desktop services for the window. ToUrl and QtShell open paths or addresses through an injected
 * opener, QtTimers keeps one reusable QTimer per id, and QtTray shows a tray icon that is made on
 * the first Show.
 */
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>

#include "platform/qt/qt_convert.h"

namespace norvane {

QUrl ToUrl(const std::string& pathOrUrl) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  QString text = ToQt(pathOrUrl);
  if (scheme.match(text).hasMatch()) return QUrl(text);
  // Backslashes become slashes, and a relative path is resolved against the current directory.
  return QUrl::fromLocalFile(QFileInfo(QDir::fromNativeSeparators(text)).absoluteFilePath());
}

QtTimers::~QtTimers() = default;

void QtTimers::Set(int id, unsigned milliseconds) {
  // operator[] makes an empty slot for a new id; the timer is created once and reused, and start()
  // restarts a running timer with the new period.
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] { onTimer_(id); });
  }
  // a period under 10 ms is taken as 10 ms, as window timers always did, so that a 0 cannot spin
  timer->start(int(std::clamp<unsigned>(milliseconds, 10, 0x7FFFFFFF)));
}

// The timer object stays (stopped) so that a timer may kill itself from its own callback.
void QtTimers::Kill(int id) {
  auto found = timers_.find(id);
  if (found != timers_.end()) found->second->stop();
}

bool QtTimers::IsRunning(int id) const {
  auto found = timers_.find(id);
  return found != timers_.end() && found->second->isActive();
}

bool QtShell::Open(const std::string& pathOrUrl) {
  // An empty string is refused without calling the opener.
  if (pathOrUrl.empty()) return false;
  return opener_(ToUrl(pathOrUrl));
}

namespace {

// A plain round icon until the program's icon resource is there.
QIcon DefaultTrayIcon() {
  QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) return icon;
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 128, 0));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(2, 2, 28, 28);
  return QIcon(pixmap);
}

}  // namespace

QtTray::QtTray(std::function<void()> onActivated) : onActivated_(std::move(onActivated)) {}

QtTray::~QtTray() = default;

bool QtTray::Available() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtTray::Shown() const {
  return icon_ && icon_->isVisible();
}

void QtTray::Show(const std::string& tooltip) {
  if (!Available()) return;
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>(DefaultTrayIcon());
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       // Only a single click (Trigger) counts; a double click or a context-menu
                       // request does not.
                       if (reason == QSystemTrayIcon::Trigger && onActivated_) onActivated_();
                     });
  }
  icon_->setToolTip(ToQt(tooltip));
  icon_->show();
}

void QtTray::Hide() {
  if (icon_) icon_->hide();
}

}  // namespace norvane
