#include "gps/simulation.h"

#include <algorithm>
#include <cstring>

namespace norvane {

// A placeholder body that honours the contract: reads wait until woken and produce nothing.
Simulation::Simulation() = default;

int Simulation::ReadChunk(std::span<uint8_t> buffer) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return woken_; });
  return 0;
}

void Simulation::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  wake_.notify_all();
}

void Simulation::Rearm() {
  std::lock_guard lock(mutex_);
  woken_ = false;
}

}  // namespace norvane
