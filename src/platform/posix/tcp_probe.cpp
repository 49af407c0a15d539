/*
 * Checks whether a host and port accept a TCP connection within a time limit, and does not keep
 * the connection. TcpConnectsWithin resolves the name and passes each address in turn to
 * TryConnect, stopping at the first one that connects.
 */
#include "platform/posix/tcp_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace norvane {

namespace {

// One address: 0 when connected, else an errno value.
int TryConnect(const addrinfo& ai, unsigned timeoutMs) {
  int fd = socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return errno;
  int err = 0;
  if (connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
    err = errno;
    if (err == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int n;
      do {
        // The timeout applies to each address and starts again after a signal, so the whole call
        // can take longer than timeoutMs when several addresses are tried.
        n = poll(&p, 1, int(timeoutMs));
      } while (n < 0 && errno == EINTR);
      if (n == 0) {
        err = ETIMEDOUT;
      } else {
        socklen_t len = sizeof err;
        // SO_ERROR holds the outcome of the non-blocking connect: 0 when it completed, otherwise
        // the reason it failed.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      }
    }
  }
  close(fd);
  return err;
}

}  // namespace

bool TcpConnectsWithin(const std::string& host, const std::string& port, unsigned timeoutMs, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  if (rc != 0) {
    error = "Cannot find " + host + ": " + gai_strerror(rc) + ".";
    return false;
  }
  // When every address fails, the message carries the error of the last address tried.
  int err = ENOENT;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    err = TryConnect(*ai, timeoutMs);
    if (err == 0) break;
  }
  freeaddrinfo(list);
  if (err != 0) error = "No gpsd at " + host + ":" + port + ": " + strerror(err) + ".";
  return err == 0;
}

}  // namespace norvane
