#include "files/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_handle.h"
#include "files/file_kind.h"

namespace norvane::files {

namespace {

OutsideFile Problem(OutsideProblem problem, std::string why) {
  OutsideFile result;
  result.problem = problem;
  result.why = std::move(why);
  return result;
}

}  // namespace

std::string SizeText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

OutsideFile ReadOutsideFile(const std::filesystem::path& path, size_t maxBytes) {
  const std::string name = path.string();
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Ok()) {
    if (errno == ENOENT) return Problem(OutsideProblem::kMissing, name + " does not exist.");
    return Problem(OutsideProblem::kCannotRead, CannotDo(name, "opened", errno));
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Problem(OutsideProblem::kCannotRead, CannotDo(name, "checked", errno));
  if (!S_ISREG(info.st_mode)) return Problem(OutsideProblem::kNotRegular, NotARegularFile(name, info.st_mode));
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return Problem(OutsideProblem::kTooLarge, name + " is larger than " + SizeText(maxBytes) + ".");
  }
  ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);

  OutsideFile result;
  result.bytes.resize(static_cast<size_t>(info.st_size));
  size_t used = 0;
  while (used < result.bytes.size()) {
    ssize_t n = ::read(file.Get(), result.bytes.data() + used, result.bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Problem(OutsideProblem::kCannotRead, CannotDo(name, "read", errno));
    if (n == 0) break;  // it shrank meanwhile
    used += static_cast<size_t>(n);
  }
  result.bytes.resize(used);
  return result;
}

}  // namespace norvane::files
