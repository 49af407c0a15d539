/*
 * Finds where the main program's Today socket lives and talks to it over a stream Unix socket.
 * ProgramDirectory picks the directory, RuntimeFolder checks the socket folder and
 * TodayChannelName hashes the directory into the socket's name, and TodaySocketPath joins the last
 * two. TodayClient owns one connection. Refresh connects when needed, announces itself once to
 * learn the program's window id, and then asks for a record. Send writes fixed 16-byte headers,
 * and Receive cuts frames out of the pending_ buffer. Drop closes the socket and forgets the id
 * and any half-read bytes, so the next Refresh starts over.
 */
#include "plugin/today_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace norvtdwm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTodayGuid = "9947C9D2-C582-4fa1-A3A6-7FB80EA637C2";
// 8 + 36 + 1 + 16 = 61: the prefix, the GUID text, the dash and the sixteen hex digits that
// TodayChannelName builds.
constexpr size_t kNameSize = 61;  // "norvane-" + 36 + "-" + 16
// PrivateFolder needs the folder, the slash and the 61-character name to fit in this, so a folder
// such as /run/user/1000 (14 characters) gives 76.
constexpr size_t kMaxSocketPath = 107;
// A frame header is four little-endian 32-bit words: kind, wParam, lParam and the byte count of
// the data that follows.
constexpr size_t kHeader = 16;
constexpr size_t kMaxFrameData = 4096;
constexpr uint32_t kTodayMessage = 1, kCopyData = 2;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A folder of this user's own, no link, closed to group and others, that can hold a socket name.
bool PrivateFolder(const std::string& folder, std::string& why) {
  struct stat st;
  // lstat, not stat, so a symbolic link is judged as itself and fails the folder test below
  // instead of being followed.
  if (::lstat(folder.c_str(), &st) != 0) {
    why = folder + " is missing";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    why = folder + " is no folder (or is a link)";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    why = folder + " belongs to another user";
    return false;
  }
  // Any read, write or search bit for group or others refuses the folder: mode 0700 passes and
  // 0750 does not.
  if (st.st_mode & 077) {
    why = folder + " is open to other users";
    return false;
  }
  if (folder.size() + 1 + kNameSize > kMaxSocketPath) {
    why = folder + " is too long a path for a socket";
    return false;
  }
  return true;
}

void PutLe32(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v), at[1] = uint8_t(v >> 8), at[2] = uint8_t(v >> 16), at[3] = uint8_t(v >> 24);
}

uint32_t GetLe32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

std::string ProgramDirectory(const std::string& given, const std::string& executable) {
  if (!given.empty()) return given;
  const std::string home = Env("NORVANE_HOME");
  if (!home.empty()) return home;
  std::error_code error;
  if (!executable.empty()) {
    const fs::path folder = fs::absolute(executable, error).parent_path();
    if (!error && fs::is_regular_file(folder / "norv.xml", error)) return folder.string();
  }
  return (fs::path(Env("HOME")) / ".local" / "share" / "norvane").string();
}

std::string RuntimeFolder(std::vector<std::string>* why) {
  std::string problem;
  const std::string xdg = Env("XDG_RUNTIME_DIR");
  if (!xdg.empty()) {
    // A relative value is recorded as a reason and passed over without any filesystem check.
    if (xdg.front() == '/' && PrivateFolder(xdg, problem)) return xdg;
    if (why) why->push_back(xdg.front() == '/' ? problem : "XDG_RUNTIME_DIR is not an absolute path");
  }
  // The folder is not created here; it must already exist with this owner and mode, e.g.
  // /tmp/norvane-1000 for uid 1000.
  const std::string fallback = "/tmp/norvane-" + std::to_string(::geteuid());
  if (PrivateFolder(fallback, problem)) return fallback;
  if (why) why->push_back(problem);
  return {};
}

std::string TodayChannelName(const std::string& programDir) {
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::absolute(programDir, error), error);
  // If resolving fails, the given text is hashed as it stands instead of the resolved path.
  std::string key = error ? programDir : folder.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char suffix[24];
  // Zero-padded to 16 digits, so a hash of 0xab gives "-00000000000000ab" and every name has the
  // same length.
  std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(hash));
  return std::string("norvane-") + kTodayGuid + suffix;
}

std::string TodaySocketPath(const std::string& programDir, std::vector<std::string>* why) {
  const std::string folder = RuntimeFolder(why);
  if (folder.empty()) return {};
  return folder + "/" + TodayChannelName(programDir);
}

TodayClient::~TodayClient() {
  if (fd_ >= 0) ::close(fd_);
}

void TodayClient::Drop(const std::string& why) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  mainWindow_ = 0;
  pending_.clear();
  problem_ = why;
}

bool TodayClient::Connect() {
  // The path plus its terminating NUL must fit in sun_path, and the memcpy below relies on this
  // check.
  if (path_.empty() || path_.size() >= sizeof(sockaddr_un::sun_path)) {
    problem_ = "there is no place where the program could listen";
    return false;
  }
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    problem_ = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Drop("the program is not running");
    return false;
  }
  // the trust rule: only a listener of this very user is believed
  ucred peer{};
  socklen_t size = sizeof peer;
  // SO_PEERCRED gives the credentials of the listening process; a different uid means another
  // user's listener, and the connection is dropped before anything is sent.
  if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
    Drop("the program's socket belongs to another user");
    return false;
  }
  return true;
}

bool TodayClient::Send(uint32_t kind, uint32_t wParam, uint32_t lParam) {
  uint8_t frame[kHeader];
  PutLe32(frame, kind);
  PutLe32(frame + 4, wParam);
  PutLe32(frame + 8, lParam);
  PutLe32(frame + 12, 0);
  size_t sent = 0;
  while (sent < sizeof frame) {
    // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE; partial sends
    // loop until all 16 bytes are out.
    ssize_t n = ::send(fd_, frame + sent, sizeof frame - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

bool TodayClient::Receive(uint32_t kind, Frame& frame, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // whole frames first
    while (pending_.size() >= kHeader) {
      const uint32_t size = GetLe32(pending_.data() + 12);
      const uint32_t k = GetLe32(pending_.data());
      // Checked before waiting for the body, so an unknown kind or an announced size over 4096
      // ends the connection at once.
      if ((k != kTodayMessage && k != kCopyData) || size > kMaxFrameData) {
        Drop("the program sent what is no Today frame");
        return false;
      }
      if (pending_.size() < kHeader + size) break;
      Frame f{k, GetLe32(pending_.data() + 4), GetLe32(pending_.data() + 8),
              std::vector<uint8_t>(pending_.begin() + kHeader, pending_.begin() + kHeader + size)};
      // Consumed frames are erased whether or not they match, so a frame of another kind is gone
      // for good.
      pending_.erase(pending_.begin(), pending_.begin() + kHeader + size);
      if (f.kind == kind) {
        frame = std::move(f);
        return true;
      }
    }
    // Recomputed on each pass, so interrupted polls and partial frames still share one deadline.
    const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    uint8_t buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Drop("the program closed the channel");
      return false;
    }
    pending_.insert(pending_.end(), buffer, buffer + n);
  }
}

bool TodayClient::Refresh(StatusBlock& block, int timeoutMs) {
  if (fd_ < 0 && !Connect()) return false;
  Frame frame;
  if (mainWindow_ == 0) {
    if (!Send(kTodayMessage, 0, ownId_)) {
      Drop("the program closed the channel");
      return false;
    }
    if (!Receive(kTodayMessage, frame, timeoutMs)) {
      // When Receive hit a broken stream it has already dropped with its own reason and fd_ is -1;
      // a timeout or a failed poll leaves the socket open, and this Drop closes it.
      if (fd_ >= 0) Drop("the program did not answer");
      return false;
    }
    mainWindow_ = frame.lParam;
    if (mainWindow_ == 0) mainWindow_ = 1;  // known, whatever id it gave
  }
  if (!Send(kTodayMessage, 1, ownId_)) {
    Drop("the program closed the channel");
    return false;
  }
  // the record goes to the display that announced last: when another display took over, nothing
  // comes, and the next refresh announces again
  if (!Receive(kCopyData, frame, timeoutMs)) {
    if (fd_ >= 0) Drop("no record came");
    return false;
  }
  // A record of the wrong size keeps the connection and the known window id; only problem_ reports
  // it.
  if (!block.Take(frame.data)) {
    problem_ = "a record of " + std::to_string(frame.data.size()) + " bytes was ignored";
    return false;
  }
  problem_.clear();
  return true;
}

}  // namespace norvtdwm
