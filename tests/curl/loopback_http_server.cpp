#include "curl/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace norvane::test {

namespace {

// Builds only the status line: Head(404, "Not Found") gives "HTTP/1.1 404 Not Found\r\n", and
// callers append header lines and the blank line.
std::string Head(int status, const std::string& reason) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

// Chunk sizes in chunked encoding are hexadecimal, so a 26-byte piece gives "1a".
std::string Hex(size_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

// Each piece goes out as its size line, its data and a CRLF, but the terminating zero chunk is
// left off so Chunked and ChunkedCut can share this. An empty piece would itself read as
// "0\r\n\r\n", which a client takes as the end of the body.
std::string ChunkBytes(const std::vector<std::string>& pieces) {
  std::string bytes = Head(200, "OK") + "Transfer-Encoding: chunked\r\n\r\n";
  for (const std::string& piece : pieces) bytes += Hex(piece.size()) + "\r\n" + piece + "\r\n";
  return bytes;
}

}  // namespace

// The length counts body bytes, so "hello" gives "Content-Length: 5".
Answer WithLength(const std::string& body, int status, const std::string& reason) {
  return {Head(status, reason) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
}

Answer Chunked(const std::vector<std::string>& pieces) {
  // The zero-size chunk and the empty line after it end the body, so the connection can stay open
  // for the next request.
  return {ChunkBytes(pieces) + "0\r\n\r\n"};
}

Answer UntilClose(const std::string& body) {
  // With neither a length nor chunks, the client can only find the end when the connection closes,
  // and kClose makes Serve close it after sending.
  return {Head(200, "OK") + "Connection: close\r\n\r\n" + body, Answer::Then::kClose};
}

Answer Redirect(const std::string& location, int status) {
  // The reason text is "Moved" whatever the status, and the zero length lets a keep-alive client
  // reuse the connection.
  return {Head(status, "Moved") + "Location: " + location + "\r\nContent-Length: 0\r\n\r\n"};
}

Answer CutShort(const std::string& body, size_t sent, Answer::Then then) {
  // The header announces the whole body but only the first `sent` bytes follow. For a 10-byte body
  // with sent 4, the client still waits for 6 bytes, which never come. A `sent` beyond the body
  // size sends the whole body.
  return {Head(200, "OK") + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, sent), then};
}

Answer ChunkedCut(const std::vector<std::string>& pieces) {
  // The terminating zero chunk is never sent, and the close leaves the client with an unfinished
  // chunked body.
  return {ChunkBytes(pieces), Answer::Then::kClose};
}

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick an unused port, and getsockname then reads back the one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the loopback server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // The thread starts last, once the socket listens and port_ is set, so a throw above never
  // leaves a thread running.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the same lock AcceptLoop checks, so a connection is either shut down here or
    // closed by the acceptor and never served.
    stopping_ = true;
    // Shutting down the connection sockets makes any worker blocked in recv return 0 and finish,
    // including one holding a connection for kHold.
    for (int fd : connections_) shutdown(fd, SHUT_RDWR);
  }
  shutdown(listener_, SHUT_RDWR);  // wakes the accept
  // After the acceptor returns, workers_ stops growing, so it is safe to walk it below.
  acceptor_.join();
  close(listener_);
  for (std::thread& worker : workers_) worker.join();  // only the acceptor adds workers
}

void LoopbackHttpServer::Route(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  // A path set again replaces its answer, and a change takes effect at the next request because
  // Serve looks routes up per request.
  routes_[path] = std::move(answer);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::Requests() {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller reads it without holding the lock while workers keep appending.
  return requests_;
}

int LoopbackHttpServer::Connections() {
  std::lock_guard lock(mutex_);
  // This counts every connection accepted so far, not the ones still open, so a test can tell
  // whether a client reused a connection.
  return accepted_;
}

void LoopbackHttpServer::AcceptLoop() {
  for (;;) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // Accept fails once the destructor shuts the listener down, and any failure ends the loop.
    if (fd < 0) return;  // shut down
    std::lock_guard lock(mutex_);
    if (stopping_) {
      close(fd);
      return;
    }
    ++accepted_;
    connections_.push_back(fd);
    // The worker is started while the lock is held, so its own locking waits until this iteration
    // releases it.
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

bool LoopbackHttpServer::SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a write to a
    // departed client into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

void LoopbackHttpServer::Serve(int fd) {
  // Bytes beyond one head stay in pending, so pipelined requests are answered in order. Request
  // bodies are not read separately.
  std::string pending;
  char buffer[4096];
  for (bool open = true; open;) {
    size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      // Both a client close (0) and an error end the connection before a complete head arrives.
      if (n <= 0) {
        open = false;
        break;
      }
      pending.append(buffer, size_t(n));
    }
    if (!open) break;
    const std::string head = pending.substr(0, end);
    // The extra 4 drops the blank line's CRLFCRLF.
    pending.erase(0, end + 4);
    // "GET /path HTTP/1.1"
    const size_t space = head.find(' ');
    // The target is the text between the first two spaces, so "GET /tile.png HTTP/1.1" gives
    // "/tile.png". A query string stays part of the target, so a route has to include it.
    const std::string target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    // This is the answer for any target without a route.
    Answer answer = WithLength("no such page", 404, "Not Found");
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
      // The answer is copied, so the send below runs without the lock.
      if (auto found = routes_.find(target); found != routes_.end()) answer = found->second;
    }
    if (!SendAll(fd, answer.bytes)) break;
    if (answer.then == Answer::Then::kClose) break;
    if (answer.then == Answer::Then::kHold) {
      // kHold reads and discards until the client leaves or the destructor shuts the socket down.
      while (recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
      break;
    }
  }
  std::lock_guard lock(mutex_);
  // The fd is erased under the lock before it is closed, so the destructor never shuts down a
  // descriptor number that has been closed and possibly reused.
  connections_.erase(std::find(connections_.begin(), connections_.end(), fd));
  close(fd);
}

}  // namespace norvane::test
