#include "platform/curl/curl_http_fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace norvane {

namespace {

// The largest piece of the body handed over at once.
constexpr long kPieceBytes = 10000;
constexpr long kMaxRedirects = 10;

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// A file beside the target that takes the body and replaces the target only when told to. Until
// then the target is untouched; a temporary file that is not committed is removed.
class ReplacingFile {
 public:
  ~ReplacingFile() {
    if (fd_ >= 0) close(fd_);
    if (!temp_.empty()) unlink(temp_.c_str());
  }

  // Makes the temporary file: O_EXCL and O_NOFOLLOW, so neither a file nor a link somebody placed
  // under the name is ever opened; the name carries 16 random letters.
  bool Open(const std::filesystem::path& target, std::string& error) {
    target_ = target;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string name = folder / ("." + target.filename().string() + "." + RandomLetters() + ".part");
      fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ >= 0) {
        temp_ = name;
        return true;
      }
      if (errno != EEXIST) break;
    }
    error = "Cannot write " + target.string() + ": " + ErrnoText(errno) + ".";
    return false;
  }

  bool Write(const char* data, size_t size) {
    while (size > 0) {
      const ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        writeError_ = n < 0 ? errno : ENOSPC;
        return false;
      }
      data += n;
      size -= size_t(n);
    }
    return true;
  }

  int WriteError() const { return writeError_; }

  // Flushes the body to disk and renames it over the target.
  bool Commit(std::string& error) {
    int failure = 0;
    if (fsync(fd_) != 0) failure = errno;
    if (close(fd_) != 0 && failure == 0) failure = errno;
    fd_ = -1;
    if (failure == 0 && rename(temp_.c_str(), target_.c_str()) != 0) failure = errno;
    if (failure != 0) {
      error = "Cannot write " + target_.string() + ": " + ErrnoText(failure) + ".";
      return false;
    }
    temp_.clear();
    return true;
  }

 private:
  static std::string RandomLetters() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[16] = {};
    size_t got = 0;
    while (got < sizeof bytes) {
      const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // O_EXCL still keeps a guessed name from being used
      got += size_t(n);
    }
    std::string text;
    for (unsigned char b : bytes) text += kLetters[b % (sizeof kLetters - 1)];
    return text;
  }

  std::filesystem::path target_;
  std::string temp_;
  int fd_ = -1;
  int writeError_ = 0;
};

// Where the pieces of the body go: a replacing file, or nowhere.
struct BodySink {
  ReplacingFile* file = nullptr;
  bool failed = false;
};

// Watches for a server that goes silent: libcurl reports progress at least once a second, and
// every report with more bytes than the last one restarts the watch.
struct StallWatch {
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds limit;
  Clock::time_point since = Clock::now();
  curl_off_t received = 0;
  bool stalled = false;
};

int WatchProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  auto* watch = static_cast<StallWatch*>(user);
  const auto now = StallWatch::Clock::now();
  if (received != watch->received) {
    watch->received = received;
    watch->since = now;
    return 0;
  }
  if (now - watch->since < watch->limit) return 0;
  watch->stalled = true;
  return 1;  // ends the transfer
}

size_t TakePiece(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  if (sink->file && !sink->file->Write(data, bytes)) {
    sink->failed = true;
    return 0;  // ends the transfer with a write error
  }
  return bytes;
}

// True for an address with the http or https scheme; else a sentence saying why not.
bool CheckAddress(const std::string& url, std::string& error) {
  CURLU* parsed = curl_url();
  if (!parsed) {
    error = "Out of memory.";
    return false;
  }
  bool ok = false;
  char* scheme = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    error = "\"" + url + "\" is not a web address.";
  } else if (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0) {
    error = "Only http and https addresses can be fetched, not \"" + url + "\".";
  } else {
    ok = true;
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return ok;
}

struct EasyHandle {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~EasyHandle() {
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
  }
};

}  // namespace

// The connections, addresses and TLS sessions every fetch of one object shares, with a lock per
// kind of data (libcurl takes and releases them from the fetching threads).
struct CurlHttpFetch::Shared {
  CURLSH* share = nullptr;
  std::mutex locks[CURL_LOCK_DATA_LAST];

  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Shared*>(user)->locks[data].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* user) { static_cast<Shared*>(user)->locks[data].unlock(); }
};

CurlHttpFetch::CurlHttpFetch(CurlHttpLimits limits) : limits_(limits), shared_(std::make_unique<Shared>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  shared_->share = curl_share_init();
  if (shared_->share) {
    curl_share_setopt(shared_->share, CURLSHOPT_LOCKFUNC, &Shared::Lock);
    curl_share_setopt(shared_->share, CURLSHOPT_UNLOCKFUNC, &Shared::Unlock);
    curl_share_setopt(shared_->share, CURLSHOPT_USERDATA, shared_.get());
    curl_share_setopt(shared_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(shared_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(shared_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  }
}

CurlHttpFetch::~CurlHttpFetch() {
  if (shared_->share) curl_share_cleanup(shared_->share);
  curl_global_cleanup();
}

bool CurlHttpFetch::Fetch(const std::string& url, const std::string& file) {
  return Get(url, file).ok;
}

HttpFetchResult CurlHttpFetch::Get(const std::string& url, const std::string& file) {
  HttpFetchResult result;
  if (!CheckAddress(url, result.error)) return result;

  EasyHandle easy;
  if (!easy.curl) {
    result.error = "Out of memory.";
    return result;
  }
  ReplacingFile replacing;
  BodySink sink;
  if (!file.empty()) {
    if (!replacing.Open(file, result.error)) return result;
    sink.file = &replacing;
  }

  char curlError[CURL_ERROR_SIZE] = {};
  CURL* curl = easy.curl;
  easy.headers = curl_slist_append(easy.headers, "Pragma: no-cache");
  easy.headers = curl_slist_append(easy.headers, "Cache-Control: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "NorvaneGPS");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");  // direct, even when http_proxy is set
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kPieceBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TakePiece);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from name lookups on worker threads
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits_.connect.count()));
  StallWatch watch{limits_.stall};
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
  if (shared_->share) curl_easy_setopt(curl, CURLOPT_SHARE, shared_->share);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  if (sink.failed) {
    result.error = "Cannot write " + file + ": " + ErrnoText(replacing.WriteError()) + ".";
    return result;
  }
  if (watch.stalled) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", double(limits_.stall.count()) / 1000);
    result.error = "Fetching " + url + " failed: the server sent nothing for " + seconds + " s.";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = "Fetching " + url + " failed: " + (curlError[0] ? curlError : curl_easy_strerror(code)) + ".";
    return result;
  }
  if (result.status < 200 || result.status > 299) {
    result.error = "The server answered " + std::to_string(result.status) + " to " + url + ".";
    return result;
  }
  if (!file.empty() && !replacing.Commit(result.error)) return result;
  result.ok = true;
  return result;
}

}  // namespace norvane
