/*
 * Opens one of the program's own files for writing by absolute path, and refuses a link or
 * anything but a regular file.
 */
#include "files/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/file_kind.h"

namespace norvane::files {

OpenedFile OpenPrivateFile(const std::filesystem::path& path, PrivateOpen how) {
  OpenedFile result;
  if (!path.is_absolute()) {
    result.why = "\"" + path.string() + "\" is not an absolute path.";
    return result;
  }
  // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO from holding the open;
  // emptying waits for the type check below instead of using O_TRUNC.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (how == PrivateOpen::kAppend) flags |= O_APPEND;
  FileHandle file(::open(path.c_str(), flags, 0600));
  if (!file.Ok()) {
    // Saved first, because the lstat below that explains the failure may change errno.
    const int error = errno;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      result.why = S_ISLNK(info.st_mode) ? path.string() + " is a link, which the program does not write through."
                                         : NotARegularFile(path.string(), info.st_mode);
    } else {
      result.why = CannotDo(path.string(), "opened", error);
    }
    return result;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    result.why = CannotDo(path.string(), "checked", errno);
    return result;
  }
  // A FIFO that has a reader, or a device, can still open; it is caught here, before any
  // ftruncate.
  if (!S_ISREG(info.st_mode)) {
    result.why = NotARegularFile(path.string(), info.st_mode);
    return result;
  }
  if (how == PrivateOpen::kTruncate && ::ftruncate(file.Get(), 0) != 0) {
    result.why = CannotDo(path.string(), "emptied", errno);
    return result;
  }
  ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  result.file = std::move(file);
  return result;
}

}  // namespace norvane::files
