#include "platform/qt/qt_ui_thread.h"

#include "platform/qt/qt_wake.h"

namespace norvane {

// One queued call: a posted function (owned) or a sent one (the sender's, valid while it waits).
struct QtUiThread::Call {
  std::function<void()> posted;
  const std::function<void()>* sent = nullptr;
  bool running = false;    // the GUI thread has started the function
  bool finished = false;   // ... and it returned
  bool abandoned = false;  // the sender stopped waiting before it started
};

QtUiThread::QtUiThread() : owner_(std::this_thread::get_id()), wake_(std::make_unique<QtWake>([this] { RunNext(); })) {}

QtUiThread::~QtUiThread() {
  Close();
  wake_.reset();  // drops the wake-ups of calls that will not run
}

void QtUiThread::Send(const std::function<void()>& fn) {
  if (OnUiThread()) {
    fn();
    return;
  }
  auto call = std::make_shared<Call>();
  call->sent = &fn;
  std::unique_lock lock(mutex_);
  if (closed_) return;
  queue_.push_back(call);
  wake_->Wake();
  done_.wait(lock, [&] { return call->finished || (closed_ && !call->running); });
  if (!call->finished) call->abandoned = true;
}

void QtUiThread::Post(std::function<void()> fn) {
  auto call = std::make_shared<Call>();
  call->posted = std::move(fn);
  std::lock_guard lock(mutex_);
  if (closed_) return;
  queue_.push_back(std::move(call));
  wake_->Wake();
}

void QtUiThread::RunNext() {
  std::shared_ptr<Call> call;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    call = std::move(queue_.front());
    queue_.pop_front();
    if (closed_ || call->abandoned) return;  // a closed window runs nothing more
    call->running = true;
  }
  if (call->sent) {
    (*call->sent)();
    std::lock_guard lock(mutex_);
    call->finished = true;
    done_.notify_all();
  } else {
    call->posted();
  }
}

void QtUiThread::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  done_.notify_all();
}

}  // namespace norvane
