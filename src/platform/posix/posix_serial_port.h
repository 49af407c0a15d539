#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/serial_port.h"

namespace norvane {

// A serial line through termios: raw 8N1 at the stored baud rate, no flow control.
// The descriptor is non-blocking and every wait is a poll() that also watches an eventfd, so
// Close on another thread wakes a blocked ReadChunk or WriteRaw at once. Reads and writes use
// separate locks and may run concurrently; the descriptor is closed only once both have left.
class PosixSerialPort : public SerialPort {
 public:
  // The pause in the stream that ends a chunk.
  static constexpr unsigned kChunkPauseMs = 250;
  // A write that cannot make progress for this long fails (e.g. a line held by flow control).
  static constexpr unsigned kWriteStallMs = 5000;

  PosixSerialPort() = default;
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  // A rate termios has no constant for opens at the nearest one; 0 keeps the line's rate.
  bool Open(const std::string& path, unsigned baud, std::string& error) override;
  unsigned LineSpeed() const override;
  int ReadChunk(std::span<uint8_t> buffer, unsigned timeoutMs) override;
  bool WriteRaw(std::span<const uint8_t> bytes) override;
  void Close() override;
  bool IsOpen() const override;

 private:
  struct Fds {
    int port = -1;
    int wake = -1;
  };
  class Use;  // holds the descriptors open for the length of one read or write

  bool Enter(Fds& fds);
  void Leave();

  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable changed_;
  int fd_ = -1;
  int wakeFd_ = -1;
  int users_ = 0;
  unsigned lineSpeed_ = 0;
  bool closing_ = false;

  std::mutex readMutex_;   // one reader at a time
  std::mutex writeMutex_;  // one writer at a time
};

// The text shown when opening `path` failed with `err`: the system's reason and what helps.
std::string SerialOpenError(const std::string& path, int err);

// Lists the devices present and makes ports.
class PosixSerialPorts : public SerialPorts {
 public:
  std::vector<std::string> List() override;
  std::unique_ptr<SerialPort> Create() override;
};

}  // namespace norvane
