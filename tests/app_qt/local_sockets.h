// Raw local sockets for the channel tests: what another program, a dead one or another user
// leaves at a channel's path. The calls marked so are async-signal-safe (for forked children).
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace norvane::test {

// async-signal-safe
inline bool FillAddress(const char* path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  size_t size = std::strlen(path);
  if (size >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path, size);
  return true;
}

// A bound socket at `path` (listening when `backlog` >= 0), or -1. async-signal-safe
inline int BindAt(const char* path, int backlog) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (backlog >= 0 && listen(fd, backlog) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

// A connected socket, or -1 with errno set. async-signal-safe
inline int ConnectTo(const char* path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// What a program that died leaves behind: a socket file nobody listens on, owned by `owner`.
inline bool LeaveDeadSocket(const std::string& path, uid_t owner) {
  int fd = BindAt(path.c_str(), -1);
  if (fd < 0) return false;
  close(fd);
  return chown(path.c_str(), owner, owner) == 0 || owner == geteuid();
}

struct FileFacts {
  bool exists = false;
  bool socket = false;
  uid_t owner = 0;
  mode_t mode = 0;
  ino_t inode = 0;
};
inline FileFacts Facts(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return {};
  return {true, S_ISSOCK(info.st_mode), info.st_uid, mode_t(info.st_mode & 07777), info.st_ino};
}

}  // namespace norvane::test
