#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui_thread.h"

namespace norvane {

class QtWake;

// UiThread over the Qt event loop of the thread that made this object (the GUI thread).
// Send from another thread queues the function and waits until the GUI thread ran it.
// Close() releases every waiting Send without running its function; later Posts and Sends from
// other threads do nothing (a Send on the GUI thread still runs at once). The window calls it
// before it waits for a reader thread to end, so that a reader blocked in Send cannot dead-lock
// the shutdown. The object must outlive the threads that use it.
//
// The calls wait in a queue of our own under `mutex_`; each one wakes the GUI thread's event loop
// once (QtWake), which runs one queued call per wake-up, in the order they came, also inside a
// nested event loop (a modal dialog).
class QtUiThread : public UiThread {
 public:
  QtUiThread();
  ~QtUiThread() override;
  void Send(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void Close();
  bool OnUiThread() const { return std::this_thread::get_id() == owner_; }
  bool IsUiThread() const override { return OnUiThread(); }

 private:
  struct Call;
  void RunNext();  // on the GUI thread

  std::thread::id owner_;
  std::unique_ptr<QtWake> wake_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Call>> queue_;
  bool closed_ = false;
};

}  // namespace norvane
