// The item's side of the Today channel: where the main program listens, and the exchange on it.
// Written from the channel's contract (see src/app/README.md): the folder, the names, the trust
// rule and the framing. It shares no code with the program. POSIX; one thread (the caller's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/status_block.h"

namespace norvtdwm {

// The program directory whose program this item follows: `given` (--home) when not empty, else
// $NORVANE_HOME when set and not empty, else the item's own folder when it holds norv.xml (a
// portable install beside the program), else ~/.local/share/norvane.
std::string ProgramDirectory(const std::string& given, const std::string& executable);

// The folder of the program's sockets: $XDG_RUNTIME_DIR when it is set, absolute, a real folder
// (no link) of this user with no rights for group or others, and short enough for a socket name;
// else /tmp/norvane-<uid> when it passes the same checks. Empty when neither does (then no
// program of this user can be listening). `why` tells what was passed over.
std::string RuntimeFolder(std::vector<std::string>* why = nullptr);

// "norvane-9947C9D2-C582-4fa1-A3A6-7FB80EA637C2-" + the 64-bit FNV-1a hash of the program
// directory (absolute, links resolved, no trailing "/") as 16 lower-case hexadecimal digits.
std::string TodayChannelName(const std::string& programDir);

// The Today socket of the program of `programDir`; empty when there is no usable folder.
std::string TodaySocketPath(const std::string& programDir, std::vector<std::string>* why = nullptr);

// The exchange: connects (checking that the listener is this user's own), announces itself
// while it does not know the program, requests a record at each refresh and keeps the last
// record whatever happens. Every failure (no program, a listener of another user, a silent or
// broken peer, a record of another size) leaves the block as it was and makes the next refresh
// connect and announce anew.
class TodayClient {
 public:
  TodayClient(std::string socketPath, uint32_t ownId) : path_(std::move(socketPath)), ownId_(ownId) {}
  ~TodayClient();
  TodayClient(const TodayClient&) = delete;
  TodayClient& operator=(const TodayClient&) = delete;

  // One refresh; waits at most `timeoutMs` for each answer. True when a new record arrived.
  bool Refresh(StatusBlock& block, int timeoutMs);
  // The program's window id once known (0: not known).
  uint32_t MainWindow() const { return mainWindow_; }
  // Why the last refresh got nothing, for the user (empty when it got a record).
  const std::string& Problem() const { return problem_; }

 private:
  struct Frame {
    uint32_t kind = 0, wParam = 0, lParam = 0;
    std::vector<uint8_t> data;
  };
  bool Connect();
  void Drop(const std::string& why);
  bool Send(uint32_t kind, uint32_t wParam, uint32_t lParam);
  // The next frame of `kind` (others are skipped), or false on a timeout or a broken stream.
  bool Receive(uint32_t kind, Frame& frame, int timeoutMs);

  std::string path_;
  uint32_t ownId_;
  int fd_ = -1;
  uint32_t mainWindow_ = 0;
  std::vector<uint8_t> pending_;
  std::string problem_;
};

}  // namespace norvtdwm
