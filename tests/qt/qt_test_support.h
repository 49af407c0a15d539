#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace norvane::test {

// Runs `act` on the first modal window or popup that appears (after the code under test opened
// it and entered its event loop). Gives up after thirty seconds (a sanitizer build on a busy
// machine is slow to show a window) so that a test never hangs.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act, started] {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (w && w->isVisible()) {
      poll->deleteLater();
      poll->stop();
      act(w);
    } else if (started->elapsed() > 30000) {
      poll->deleteLater();
      poll->stop();
    }
  });
  poll->start(5);
}

// Processes events until `done` holds or the time runs out; returns `done()`.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

}  // namespace norvane::test
