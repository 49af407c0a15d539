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

OutsideFile ReadOutsideFileInto(const std::filesystem::path& path, size_t maxBytes, PlaceBytes place, void* context,
                                size_t& read) {
  read = 0;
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

  const size_t size = static_cast<size_t>(info.st_size);
  char* into = place(context, size);
  size_t used = 0;
  while (used < size) {
    ssize_t n = ::read(file.Get(), into + used, size - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Problem(OutsideProblem::kCannotRead, CannotDo(name, "read", errno));
    if (n == 0) break;  // it shrank meanwhile
    used += static_cast<size_t>(n);
  }
  read = used;
  return {};
}

OutsideFile ReadOutsideFile(const std::filesystem::path& path, size_t maxBytes) {
  std::string bytes;
  size_t read = 0;
  OutsideFile result = ReadOutsideFileInto(
      path, maxBytes,
      [](void* context, size_t size) {
        auto* text = static_cast<std::string*>(context);
        text->resize(size);
        return text->data();
      },
      &bytes, read);
  if (!result.Ok()) return result;
  bytes.resize(read);
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace norvane::files
