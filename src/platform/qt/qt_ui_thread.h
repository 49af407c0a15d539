#pragma once

#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/ui_thread.h"

namespace norvane {

// UiThread over the Qt event loop of the thread that made this object (the GUI thread).
// Send from another thread queues the function and waits until the GUI thread ran it.
// Close() releases every waiting Send without running its function; later Posts and Sends from
// other threads do nothing (a Send on the GUI thread still runs at once). The window calls it
// before it waits for a reader thread to end, so that a reader blocked in Send cannot dead-lock
// the shutdown. The object must outlive the threads that use it.
class QtUiThread : public UiThread {
 public:
  QtUiThread();
  ~QtUiThread() override;
  void Send(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void Close();
  bool OnUiThread() const;

 private:
  struct Call;
  std::unique_ptr<QObject> context_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool closed_ = false;
};

}  // namespace norvane
