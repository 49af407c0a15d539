// Temporary files that nobody can predict or plant. Callable from any thread (no shared state;
// the names come from the kernel's random source).
#pragma once

#include <filesystem>
#include <string>

#include "files/file_handle.h"

namespace norvane::files {

struct TempFile {
  FileHandle file;             // open for reading and writing
  std::filesystem::path path;  // where it is; the caller renames or removes it
  std::string why;             // a sentence naming the folder when none could be made
  bool Ok() const { return file.Ok(); }
};

// Makes a new, empty file in `folder` named `stem` + 16 random letters and digits + `suffix`,
// with O_CREAT|O_EXCL|O_NOFOLLOW (a name that is taken, or a link planted under it, is never
// opened; another name is tried), mode 0600 and close-on-exec.
TempFile CreateTempFile(const std::filesystem::path& folder, const std::string& stem,
                        const std::string& suffix = ".tmp");

// The same in the folder open as `folderFd`; `name` receives the name made. An invalid
// descriptor when no name could be made (errno says why).
FileHandle CreateTempFileAt(int folderFd, const std::string& stem, const std::string& suffix, std::string& name);

// `stem` + 16 random letters and digits + `suffix`.
std::string RandomName(const std::string& stem, const std::string& suffix);

}  // namespace norvane::files
