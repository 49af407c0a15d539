#include "platform/qt/qt_ui_thread.h"

#include <QMetaObject>
#include <QThread>

namespace norvane {

struct QtUiThread::Call {
  bool running = false;    // the GUI thread has started the function
  bool finished = false;   // ... and it returned
  bool abandoned = false;  // the sender stopped waiting before it started
};

QtUiThread::QtUiThread() : context_(std::make_unique<QObject>()) {}

QtUiThread::~QtUiThread() {
  Close();
}

bool QtUiThread::OnUiThread() const {
  return QThread::currentThread() == context_->thread();
}

void QtUiThread::Send(const std::function<void()>& fn) {
  if (OnUiThread()) {
    fn();
    return;
  }
  auto call = std::make_shared<Call>();
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
  }
  // `fn` lives in the sender's frame; the queued call touches it only while the sender waits.
  QMetaObject::invokeMethod(
      context_.get(),
      [this, call, &fn] {
        {
          std::lock_guard lock(mutex_);
          if (call->abandoned) return;
          call->running = true;
        }
        fn();
        std::lock_guard lock(mutex_);
        call->finished = true;
        done_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return call->finished || (closed_ && !call->running); });
  if (!call->finished) call->abandoned = true;
}

void QtUiThread::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
  }
  QMetaObject::invokeMethod(
      context_.get(),
      [this, fn = std::move(fn)] {
        {
          std::lock_guard lock(mutex_);
          if (closed_) return;
        }
        fn();
      },
      Qt::QueuedConnection);
}

void QtUiThread::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  done_.notify_all();
}

}  // namespace norvane
