/*
 * Reads a file named from outside the program after checking, on the open descriptor, that it is a
 * regular file within a size limit. OutsideReader::Open does the checks and records the size, and
 * Read then hands out bytes up to that size. ReadOutsideFileInto runs one reader over memory the
 * caller gives, and ReadOutsideFile supplies a string as that memory.
 */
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
  // A limit is shown in the largest unit that divides it exactly: 67108864 gives "64 MB", 1049600
  // gives "1025 KB" and 1536 gives "1536 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

OutsideFile OutsideReader::Open(const std::filesystem::path& path, size_t maxBytes) {
  name_ = path.string();
  size_ = used_ = 0;
  ended_ = false;
  // Assigning a new handle closes any file this reader had open before, and the fields above are
  // reset, so one reader can be opened again.
  file_ = FileHandle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file_.Ok()) {
    if (errno == ENOENT) return Problem(OutsideProblem::kMissing, name_ + " does not exist.");
    return Problem(OutsideProblem::kCannotRead, CannotDo(name_, "opened", errno));
  }
  struct stat info {};
  if (::fstat(file_.Get(), &info) != 0) return Problem(OutsideProblem::kCannotRead, CannotDo(name_, "checked", errno));
  if (!S_ISREG(info.st_mode)) return Problem(OutsideProblem::kNotRegular, NotARegularFile(name_, info.st_mode));
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return Problem(OutsideProblem::kTooLarge, name_ + " is larger than " + SizeText(maxBytes) + ".");
  }
  ::fcntl(file_.Get(), F_SETFL, ::fcntl(file_.Get(), F_GETFL) & ~O_NONBLOCK);
  size_ = static_cast<size_t>(info.st_size);
  return {};
}

bool OutsideReader::Read(char* into, size_t n, size_t& read, std::string& why) {
  read = 0;
  // Never asks for more than what is left of the size seen at open, so used_ stays at most size_.
  if (n > size_ - used_) n = size_ - used_;
  while (read < n && !ended_) {
    ssize_t got = ::read(file_.Get(), into + read, n - read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = CannotDo(name_, "read", errno);
      return false;
    }
    if (got == 0) {
      ended_ = true;  // it shrank meanwhile
      break;
    }
    read += static_cast<size_t>(got);
  }
  used_ += read;
  return true;
}

OutsideFile ReadOutsideFileInto(const std::filesystem::path& path, size_t maxBytes, PlaceBytes place, void* context,
                                size_t& read) {
  read = 0;
  OutsideReader reader;
  OutsideFile opened = reader.Open(path, maxBytes);
  if (!opened.Ok()) return opened;
  // Asked even for an empty file, with size 0; Read then returns at once with read 0.
  char* into = place(context, reader.Size());
  std::string why;
  if (!reader.Read(into, reader.Size(), read, why)) return Problem(OutsideProblem::kCannotRead, std::move(why));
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
  // Trims the string to what was actually read when the file shrank after it was opened.
  bytes.resize(read);
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace norvane::files
