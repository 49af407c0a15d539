#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "files/file_handle.h"
#include "files/file_kind.h"
#include "files/temp_file.h"

namespace norvane::files {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 16;
constexpr size_t kBufferSize = 64 * 1024;

// The file a save replaces, found through the user's own links.
struct Target {
  fs::path path;
  bool exists = false;
  struct stat info {};
  std::string why;  // set when the path cannot be saved to
};

Target Resolve(const fs::path& start) {
  Target target;
  fs::path current = start;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    target.path = current;
    if (::lstat(current.c_str(), &target.info) != 0) {
      if (errno != ENOENT) target.why = CannotDo(current.string(), "checked", errno);
      return target;  // missing: a new file
    }
    if (!S_ISLNK(target.info.st_mode)) {
      if (S_ISREG(target.info.st_mode)) {
        target.exists = true;
      } else {
        target.why = NotARegularFile(current.string(), target.info.st_mode);
      }
      return target;
    }
    if (target.info.st_uid != ::geteuid()) {
      target.why = current.string() + " is a link that belongs to another user; the program does not write through it.";
      return target;
    }
    std::error_code error;
    fs::path next = fs::read_symlink(current, error);
    if (error) {
      target.why = CannotDo(current.string(), "followed", error.value());
      return target;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  target.why = start.string() + " leads through too many links.";
  return target;
}

// Read-only for this user. Root may write anything, so for root a file without any write bit
// counts as read-only: its owner meant it to stay.
bool IsReadOnly(const Target& target, int& error) {
  error = 0;
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
    return error == EACCES || error == EROFS || error == EPERM || error == ETXTBSY;
  }
  return ::geteuid() == 0 && (target.info.st_mode & 0222) == 0;
}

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

// Runs the writer into fd through a buffer, then gives the file its mode and owner and flushes
// it to disk. Sets `error` (errno) when a write failed.
bool Fill(int fd, const ContentWriter& write, const Target& target, int& error) {
  std::string buffer;
  buffer.reserve(kBufferSize);
  bool failed = false;
  auto flush = [&] {
    if (!failed && !buffer.empty() && !WriteAll(fd, buffer)) {
      failed = true;
      error = errno;
    }
    buffer.clear();
    return !failed;
  };
  ByteSink sink = [&](std::string_view piece) {
    if (buffer.size() + piece.size() > kBufferSize && !flush()) return false;
    if (piece.size() >= kBufferSize) {
      if (WriteAll(fd, piece)) return true;
      failed = true;
      error = errno;
      return false;
    }
    buffer.append(piece);
    return true;
  };
  error = 0;
  if (!write(sink) || !flush()) return false;
  const mode_t mode = target.exists ? (target.info.st_mode & 07777) : 0600;
  if (::fchmod(fd, mode) != 0) {
    error = errno;
    return false;
  }
  if (target.exists) {
    struct stat now {};
    // keep the owner (root saving a user's file); a user who may not is left as the owner
    if (::fstat(fd, &now) == 0 && (now.st_uid != target.info.st_uid || now.st_gid != target.info.st_gid))
      (void)::fchown(fd, target.info.st_uid, target.info.st_gid);
  }
  if (::fsync(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

std::string WriteFailure(const fs::path& target, int error) {
  if (error == 0) return target.string() + " was not written: the text could not be made.";
  return CannotDo(target.string(), "written", error);
}

enum class Unnamed { kSaved, kFailed, kUnsupported };

// The unnamed way: the text is complete before the file has a name, so a save that is killed
// leaves nothing behind. kUnsupported when the file system or the kernel has no O_TMPFILE or
// the file cannot be given a name; the caller then goes the named way.
Unnamed SaveUnnamed(int folderFd, const std::string& base, const ContentWriter& write, const Target& target,
                    SaveResult& result) {
  FileHandle file(::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!file.Ok()) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT) return Unnamed::kUnsupported;
    result.why = "The folder " + target.path.parent_path().string() + " cannot be written: " + ErrorText(errno) + ".";
    return Unnamed::kFailed;
  }
  int error = 0;
  if (!Fill(file.Get(), write, target, error)) {
    result.why = WriteFailure(target.path, error);
    return Unnamed::kFailed;
  }
  const std::string procPath = "/proc/self/fd/" + std::to_string(file.Get());
  std::string name;
  for (int attempt = 0; attempt < 32; ++attempt) {
    name = RandomName("." + base + ".", ".tmp");
    if (::linkat(AT_FDCWD, procPath.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
    // without /proc: the descriptor itself (needs a capability most users lack)
    if (errno == ENOENT && ::linkat(file.Get(), "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0) break;
    if (errno != EEXIST) return Unnamed::kUnsupported;
    name.clear();
  }
  if (name.empty()) return Unnamed::kUnsupported;
  if (::renameat(folderFd, name.c_str(), folderFd, base.c_str()) != 0) {
    result.why = CannotDo(target.path.string(), "replaced", errno);
    ::unlinkat(folderFd, name.c_str(), 0);
    return Unnamed::kFailed;
  }
  return Unnamed::kSaved;
}

bool SaveNamed(int folderFd, const std::string& base, const ContentWriter& write, const Target& target,
               SaveResult& result) {
  std::string name;
  FileHandle file = CreateTempFileAt(folderFd, "." + base + ".", ".tmp", name);
  if (!file.Ok()) {
    result.why = "The folder " + target.path.parent_path().string() + " cannot be written: " + ErrorText(errno) + ".";
    return false;
  }
  int error = 0;
  bool ok = Fill(file.Get(), write, target, error);
  if (!ok) result.why = WriteFailure(target.path, error);
  if (ok && ::renameat(folderFd, name.c_str(), folderFd, base.c_str()) != 0) {
    result.why = CannotDo(target.path.string(), "replaced", errno);
    ok = false;
  }
  if (!ok) ::unlinkat(folderFd, name.c_str(), 0);
  return ok;
}

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

SaveResult SaveAtomically(const fs::path& path, const ContentWriter& write) {
  SaveResult result;
  if (path.empty()) {
    result.why = "There is no file name to save to.";
    return result;
  }
  Target target = Resolve(path);
  result.target = target.path;
  if (!target.why.empty()) {
    result.why = target.why;
    return result;
  }
  if (target.exists) {
    int error = 0;
    if (IsReadOnly(target, error)) {
      result.why = target.path.string() + " is read-only.";
      return result;
    }
  }
  const std::string base = target.path.filename().string();
  FileHandle folder(::open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Ok()) {
    result.why = CannotDo(FolderOf(target.path).string(), "opened", errno);
    return result;
  }
  Unnamed unnamed = SaveUnnamed(folder.Get(), base, write, target, result);
  if (unnamed == Unnamed::kFailed) return result;
  if (unnamed == Unnamed::kUnsupported && !SaveNamed(folder.Get(), base, write, target, result)) return result;
  (void)::fsync(folder.Get());  // the rename itself reaches the disk
  result.ok = true;
  result.why.clear();
  return result;
}

MovedAside MoveAside(const fs::path& path, const std::string& suffix) {
  MovedAside result;
  Target target = Resolve(path);
  if (!target.why.empty()) {
    result.why = target.why;
    return result;
  }
  if (!target.exists) {
    result.why = path.string() + " does not exist.";
    return result;
  }
  std::string stamp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path to = target.path;
    to += suffix;
    if (attempt > 0) {
      if (stamp.empty()) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "-%Y%m%d-%H%M%S", &local);
        stamp = text;
      }
      to += stamp;
      if (attempt > 1) to += "-" + std::to_string(attempt);
    }
    int done = ::renameat2(AT_FDCWD, target.path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // a file system without the no-replace rename: a hard link cannot replace either
      done = ::link(target.path.c_str(), to.c_str());
      if (done == 0) ::unlink(target.path.c_str());
    }
    if (done == 0) {
      result.to = to;
      return result;
    }
    if (errno != EEXIST) {
      result.why = CannotDo(target.path.string(), "moved aside", errno);
      return result;
    }
  }
  result.why = CannotDo(target.path.string(), "moved aside", EEXIST);
  return result;
}

}  // namespace norvane::files
