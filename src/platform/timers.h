#pragma once

namespace norvane {

// The main window's numbered timers. Setting a running timer again restarts it with the new
// period; the window logic receives OnTimer(id) on the UI thread. Set and Kill: UI thread.
class Timers {
 public:
  virtual ~Timers() = default;
  virtual void Set(int id, unsigned milliseconds) = 0;
  virtual void Kill(int id) = 0;
};

}  // namespace norvane
