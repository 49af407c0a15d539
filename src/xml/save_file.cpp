#include "xml/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "xml/writer.h"

namespace norvane {

namespace {

std::atomic<unsigned> tempCounter{0};

bool WriteAll(int fd, std::string_view piece) {
  while (!piece.empty()) {
    ssize_t n = ::write(fd, piece.data(), piece.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    piece.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a save replaces: the target of a symbolic link, else the name itself.
std::string ResolveTarget(const std::string& fileName) {
  struct stat st;
  if (::lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(fileName.c_str(), nullptr)) {
      std::string resolved = real;
      std::free(real);
      return resolved;
    }
  }
  return fileName;
}

}  // namespace

bool SaveDocumentFile(const XMLDocument& document, const std::string& fileName) {
  if (fileName.empty()) return false;
  std::string target = ResolveTarget(fileName);

  struct stat old;
  bool hadFile = ::stat(target.c_str(), &old) == 0;
  if (hadFile && S_ISDIR(old.st_mode)) return false;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  if (hadFile) (void)::fchmod(fd, old.st_mode & 07777);

  bool ok = WriteDocument(document, [fd](std::string_view piece) { return WriteAll(fd, piece); });
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace norvane
