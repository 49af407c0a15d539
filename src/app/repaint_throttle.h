#pragma once

#include <cstdint>

namespace norvane {

// At most one throttled repaint per 800 ms of the tick count. Clear() lets the next request
// through at once (a caller that must repaint now, a menu change).
class RepaintThrottle {
 public:
  static constexpr uint32_t kIntervalMs = 800;
  // True when a repaint may run now; it then counts as the last one.
  bool Allow(uint32_t now) {
    if (hasLast_ && uint32_t(now - last_) < kIntervalMs) return false;
    hasLast_ = true;
    last_ = now;
    return true;
  }
  void Clear() { hasLast_ = false; }

 private:
  bool hasLast_ = false;
  uint32_t last_ = 0;
};

}  // namespace norvane
