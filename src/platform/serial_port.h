#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace norvane {

// One open serial line, 8 data bits, no parity, one stop bit.
// Threads: Open on one thread before any read; then ReadChunk on the reader thread while
// WriteRaw and Close may come from the UI thread (Close ends a waiting read). IsOpen: any thread.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens a device path (/dev/ttyUSB0 ...) at a baud rate; false with a reason on failure.
  // A baud rate the line cannot run opens the port at the nearest rate it can (0: at the rate
  // the device already has); LineSpeed then tells the rate in use.
  virtual bool Open(const std::string& path, unsigned baud, std::string& error) = 0;
  // The baud rate of the open line; 0 when it is not known (the rate asked for is in use).
  virtual unsigned LineSpeed() const { return 0; }
  // Reads one chunk of at most buffer.size() bytes: returns when a pause of 250 ms follows
  // received bytes (so a chunk is normally one burst of the receiver), or when the buffer is full.
  // 0 means nothing arrived within `timeoutMs`; -1 means the port is closed or failed.
  virtual int ReadChunk(std::span<uint8_t> buffer, unsigned timeoutMs) = 0;
  // Writes bytes without disturbing a pending read on another thread.
  virtual bool WriteRaw(std::span<const uint8_t> bytes) = 0;
  // Closes the port; a ReadChunk waiting on another thread returns -1.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

// UI thread (the port dialog, the port scan, opening a source).
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // The serial devices present (/dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS*, /dev/rfcomm*, by-id links).
  virtual std::vector<std::string> List() = 0;
  virtual std::unique_ptr<SerialPort> Create() = 0;
};

}  // namespace norvane
