// The HttpFetch port through libcurl.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/services.h"

namespace norvane {

// What one fetch came to, with a sentence for a person when it failed.
struct HttpFetchResult {
  bool ok = false;    // the whole body arrived (and, with a file, the file now holds it)
  long status = 0;    // the HTTP status of the last answer; 0 when none came
  std::string error;  // empty when ok; else what went wrong, naming the address or the file
};

// Limits of one transfer. A server that does not take the connection within `connect`, or sends
// nothing for `stall` while the answer is awaited or arriving, fails the fetch.
struct CurlHttpLimits {
  std::chrono::milliseconds connect{60000};
  std::chrono::milliseconds stall{60000};
};

// HTTP GET through libcurl: agent "NorvaneGPS", never through a proxy (whatever the environment
// says), "Pragma: no-cache" and "Cache-Control: no-cache", nothing cached. Only http and https
// addresses are fetched, and a redirect is followed (at most 10) only to http or https. The body
// is read in pieces of at most 10 000 bytes to its end. A fetch succeeds only when the answer is
// a 2xx status and the whole body arrived (the announced length, or the last chunk of a chunked
// body, or the server's close when it announced neither).
//
// With a file name the body goes to a temporary file beside it (mode 0600, a name nobody can
// predict) that replaces the file only when the fetch succeeded: a failed fetch leaves the old
// file as it was and no temporary file behind. With an empty file name the body is dropped.
//
// Threads: a fetch blocks until the body is read or the transfer fails (a minute of silence at
// most), so it is called from worker threads (tracking, pursuit, map downloads), never from the UI
// thread. Any number of threads may fetch through one object at the same time; they share its
// open connections (keep-alive), so a second fetch from the same server reuses the connection.
// Make and destroy the object on one thread while no fetch runs.
class CurlHttpFetch : public HttpFetch {
 public:
  explicit CurlHttpFetch(CurlHttpLimits limits = {});
  ~CurlHttpFetch() override;
  CurlHttpFetch(const CurlHttpFetch&) = delete;
  CurlHttpFetch& operator=(const CurlHttpFetch&) = delete;

  // Any thread but the UI thread.
  bool Fetch(const std::string& url, const std::string& file) override;
  // The same with the status and the reason of a failure. Any thread but the UI thread.
  HttpFetchResult Get(const std::string& url, const std::string& file);

 private:
  struct Shared;
  CurlHttpLimits limits_;
  std::unique_ptr<Shared> shared_;
};

}  // namespace norvane
