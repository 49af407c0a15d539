#pragma once

#include <functional>

namespace norvane {

// Hands work to the user-interface thread. Send blocks until the UI thread has run the function
// (the reader thread hands each processed message over this way); Post queues it and returns.
// Called on the UI thread itself, Send runs the function at once.
//
// Any thread. A thread that calls Send holds no lock the UI thread may take (the UI thread would
// wait for it while it waits for the UI thread).
class UiThread {
 public:
  virtual ~UiThread() = default;
  virtual void Send(const std::function<void()>& fn) = 0;
  virtual void Post(std::function<void()> fn) = 0;
  // True when the calling thread is the UI thread itself (Send then runs at once). A UI thread
  // that cannot tell answers false.
  virtual bool IsUiThread() const { return false; }
};

}  // namespace norvane
