#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace norvane {

// The simulated source: an in-memory list of sentences that the reader thread plays through the
// same framing and parsing as real input. The connection owns the reader thread and calls
// ReadChunk in place of a port read while the source is simulation.
//
// This is the contract between the connection and the simulation; the simulation fills in the
// modes, taps, Point clicks, editing and loading.
class Simulation {
 public:
  Simulation();

  // Reader thread: waits as the mode asks (Tapping: for a tap; Timer and Point: one second), then
  // copies the next entry followed by CR LF into `buffer` and returns its length. Returns 0 at
  // once, without producing a sentence, after Wake() (the source is closing).
  int ReadChunk(std::span<uint8_t> buffer);

  // Closing the source: a waiting ReadChunk returns 0, and so does every read until Rearm().
  void Wake();
  // Opening the source again.
  void Rearm();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  std::vector<std::string> list_;
  uint32_t currentIndex_ = 0;
};

}  // namespace norvane
