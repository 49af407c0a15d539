// A small HTTP server on 127.0.0.1 for the fetch tests: each path has a scripted answer of raw
// bytes, so a test can send a chunked body, cut a body short or stall in the middle of one.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norvane::test {

// The raw bytes sent for one request, and what the server does after sending them.
struct Answer {
  enum class Then {
    kKeepOpen,  // wait for the next request on the same connection (keep-alive)
    kClose,     // close the connection
    kHold,      // send nothing more and keep the connection open until the client leaves
  };
  std::string bytes;
  Then then = Then::kKeepOpen;
};

// A complete answer with a Content-Length.
Answer WithLength(const std::string& body, int status = 200, const std::string& reason = "OK");
// A chunked answer made of these pieces and the closing empty chunk.
Answer Chunked(const std::vector<std::string>& pieces);
// A body that ends when the server closes the connection (no length, no chunks).
Answer UntilClose(const std::string& body);
// A redirect to `location`.
Answer Redirect(const std::string& location, int status = 302);
// Announces `body` with its length, sends only the first `sent` bytes, then does `then`.
Answer CutShort(const std::string& body, size_t sent, Answer::Then then = Answer::Then::kClose);
// Chunked, but the connection closes before the closing empty chunk.
Answer ChunkedCut(const std::vector<std::string>& pieces);

class LoopbackHttpServer {
 public:
  // Listens on an unused port of 127.0.0.1 at once; the threads run until destruction.
  LoopbackHttpServer();
  ~LoopbackHttpServer();

  // The answer for a path (the request target as sent, e.g. "/tile.png"). An unknown path gets a
  // 404 with a short body.
  void Route(const std::string& path, Answer answer);
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }

  // The heads of the requests received so far (request line and header lines).
  std::vector<std::string> Requests();
  // How many connections were accepted so far.
  int Connections();

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool SendAll(int fd, const std::string& bytes);

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Answer> routes_;
  std::vector<std::string> requests_;
  std::vector<int> connections_;  // open connection sockets, shut down at destruction
  int accepted_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace norvane::test
