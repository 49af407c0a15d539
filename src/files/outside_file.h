// Reading a file that came from outside: a name the user typed or gave on the command line, a
// document that anything may have replaced. Callable from any thread (no shared state).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "files/file_handle.h"

namespace norvane::files {

enum class OutsideProblem {
  kNone,
  kMissing,     // nothing at that path
  kNotRegular,  // a folder, a FIFO, a device, a socket
  kTooLarge,    // larger than the caller's limit
  kCannotRead,  // no permission, an I/O error...
};

struct OutsideFile {
  std::string bytes;  // the whole file when problem is kNone
  OutsideProblem problem = OutsideProblem::kNone;
  std::string why;  // a sentence naming the file; empty when it was read
  bool Ok() const { return problem == OutsideProblem::kNone; }
};

// Reads the whole file at `path` (links are followed: the user named it). The open never waits
// (O_NONBLOCK, so a FIFO without a writer or a device cannot hold the caller), only a regular
// file is read, and one larger than `maxBytes` is refused before anything is read. The bytes are
// read at the file's size into one allocation; a file that grows meanwhile is read up to the size
// it had.
OutsideFile ReadOutsideFile(const std::filesystem::path& path, size_t maxBytes);

// The same checks, reading into memory the caller gives: `place(size)` is asked once, after the
// checks, for room for the file's size, and the bytes are read there as they are (nothing is
// cleared or copied first). Gives the number of bytes read in `read` (fewer when the file shrank
// meanwhile); `bytes` of the result stays empty.
using PlaceBytes = char* (*)(void* context, size_t size);
OutsideFile ReadOutsideFileInto(const std::filesystem::path& path, size_t maxBytes, PlaceBytes place, void* context,
                                size_t& read);

// An outside file read in pieces, after the checks of ReadOutsideFile: for a reader that works
// through a large file with a small buffer. Used by one thread at a time.
class OutsideReader {
 public:
  // Opens the file with the checks of ReadOutsideFile; the result's problem says whether it is
  // open (its `bytes` stay empty).
  OutsideFile Open(const std::filesystem::path& path, size_t maxBytes);
  // The size the file had when it was opened: Read gives no more than this in all.
  size_t Size() const { return size_; }
  // Reads up to n bytes into the memory given, as many as there are (fewer only at the end, or
  // when the file shrank meanwhile); 0 at the end. False on a read error, with `why` a
  // sentence naming the file.
  bool Read(char* into, size_t n, size_t& read, std::string& why);
  // True once Size() bytes were read, or the file ended early.
  bool AtEnd() const { return ended_ || used_ >= size_; }

 private:
  FileHandle file_;
  std::string name_;
  size_t size_ = 0;
  size_t used_ = 0;
  bool ended_ = false;
};

// "64 MB", "512 KB", "100 bytes": a limit for the user.
std::string SizeText(size_t bytes);

}  // namespace norvane::files
