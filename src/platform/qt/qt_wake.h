#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>

namespace norvane {

// Wakes the thread that made it: Wake() (from any thread) posts an empty event, and the event
// loop of the owning thread then calls `run` once for each Wake. The work itself passes between
// the threads in the caller's own queue under the caller's own std::mutex: call Wake while holding
// that mutex, and have `run` take it before anything else. Then every step from one thread to the
// other goes through a lock that thread checkers (ThreadSanitizer) see; Qt's event queue locks
// are invisible to them, and a queued functor would be reported as a race. Deleting the object
// drops wake-ups not yet delivered.
class QtWake : public QObject {
 public:
  explicit QtWake(std::function<void()> run) : run_(std::move(run)) {}
  void Wake() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

 protected:
  void customEvent(QEvent*) override { run_(); }  // the event is Qt's to delete; it carries nothing

 private:
  std::function<void()> run_;
};

}  // namespace norvane
