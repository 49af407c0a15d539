#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/today_record.h"

namespace norvane {

// The Today exchange over a local stream socket. Every message is one frame: a 16-byte header of
// four little-endian uint32 values, then `size` bytes of data.
//
//   kind    1 = the Today message, 2 = copy data (the status record)
//   wParam  Today message: 0 announce, anything else request; copy data: the main window's id
//   lParam  Today message: the sender's window id; copy data: the data tag (0)
//   size    0 for the Today message, 1236 for the status record; at most kTodayMaxFrameData
//
// A display connects to the program's Today channel and announces itself (Today message,
// wParam 0, lParam its own id); the program remembers that connection as the display and answers
// it with a Today message (wParam 0, lParam the main window's id). A request (Today message,
// wParam 1) makes the program send copy data with a fresh status record to the display it
// remembers: the last one that announced, which need not be the one that asked. A request before
// any announcement gets nothing.
enum class TodayFrameKind : uint32_t { TodayMessage = 1, CopyData = 2 };

inline constexpr size_t kTodayFrameHeader = 16;
inline constexpr size_t kTodayMaxFrameData = 4096;

// What the program's side of the channel holds on to: at most this many display connections at
// once (a new one pushes out the oldest that is not the display), and a frame begun but not
// finished within this time drops its connection.
inline constexpr size_t kTodayMaxConnections = 16;
inline constexpr uint32_t kTodayPartialFrameTimeoutMs = 5000;

struct TodayFrame {
  TodayFrameKind kind = TodayFrameKind::TodayMessage;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
  std::vector<uint8_t> data;
};

std::vector<uint8_t> EncodeTodayFrame(const TodayFrame& frame);

// Cuts frames out of a byte stream. A header of an unknown kind or with more data than
// kTodayMaxFrameData fails the stream for good (the connection is dropped).
// Reading a frame is timed from the tick count of the Feed that brought its first bytes. One
// reader per connection, used only on the thread that reads that connection (no lock).
class TodayFrameReader {
 public:
  void Feed(std::span<const uint8_t> bytes, uint32_t nowMs = 0);
  // The next complete frame, if one is there.
  std::optional<TodayFrame> Next();
  bool Failed() const { return failed_; }
  // True when a frame has been begun at least `timeoutMs` before `nowMs` and is still not whole
  // (tick counts wrap like a 32-bit tick count does).
  bool PartialOlderThan(uint32_t nowMs, uint32_t timeoutMs) const;

 private:
  std::vector<uint8_t> pending_;
  uint32_t lastFeedMs_ = 0;
  uint32_t partialSinceMs_ = 0;  // meaningful while pending_ holds bytes
  bool failed_ = false;
};

// The program's side: which display it feeds and what it sends. Connections are numbered by the
// transport.
class TodayFeed {
 public:
  explicit TodayFeed(uint32_t mainWindowId) : mainWindowId_(mainWindowId) {}

  struct Send {
    int connection = 0;
    std::vector<uint8_t> bytes;
  };
  // A Today message arrived on `connection`. `buildRecord` is asked only for a request that has a
  // display to go to.
  std::optional<Send> OnTodayMessage(int connection, uint32_t wParam, uint32_t lParam,
                                     const std::function<TodayRecordBytes()>& buildRecord);

  // The display last announced (its connection and the id it gave), if any.
  std::optional<int> DisplayConnection() const { return display_; }
  uint32_t DisplayWindowId() const { return displayWindowId_; }

 private:
  uint32_t mainWindowId_;
  std::optional<int> display_;
  uint32_t displayWindowId_ = 0;
};

}  // namespace norvane
