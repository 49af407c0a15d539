// The program's own files in its folder (gps.log and the like): made for the user alone and
// never opened through a planted link or onto a FIFO or device. Callable from any thread (no
// shared state).
#pragma once

#include <filesystem>
#include <string>

#include "files/file_handle.h"

namespace norvane::files {

enum class PrivateOpen {
  kAppend,    // writes go to the end (a log)
  kTruncate,  // the file starts empty
};

struct OpenedFile {
  FileHandle file;
  std::string why;  // a sentence naming the file when it did not open; empty when it did
  bool Ok() const { return file.Ok(); }
};

// Opens `path` for writing, making it with mode 0600 when it is missing; an existing file keeps
// its mode. The path must be absolute (a relative one would land in whatever the current folder
// is). The last component is never followed when it is a link (O_NOFOLLOW), the open does not
// wait on a FIFO, and anything but a regular file is refused before it is written or truncated.
// The descriptor is close-on-exec and blocking.
OpenedFile OpenPrivateFile(const std::filesystem::path& path, PrivateOpen how);

}  // namespace norvane::files
