// Folders that only the running user may use: the program folder and the folder of the
// program's local sockets. Callable from any thread (no shared state).
#pragma once

#include <filesystem>
#include <string>

namespace norvane::files {

enum class FolderProblem {
  kNone,          // the folder is there, a real folder, the user's own, and nobody else may write it
  kMissing,       // nothing at that path
  kNotAFolder,    // a file, a socket, a device... (or a link, where links are refused)
  kNotOwner,      // another user owns it
  kOpenToOthers,  // group or others may write it (or, for a private folder, read or enter it)
  kCannotCheck,   // lstat/stat failed for another reason (permission, name too long...)
};

enum class FolderUse {
  kProgram,  // the program folder: the user's own and not writable by group or others; a link is followed
  kPrivate,  // a private runtime folder: not a link, the user's own, mode 0700 exactly (no group/other bits)
};

struct FolderCheck {
  FolderProblem problem = FolderProblem::kNone;
  std::string why;  // a sentence for the user, naming the folder; empty when problem is kNone
  bool Ok() const { return problem == FolderProblem::kNone; }
};

// Looks at `folder` as `use` requires, for the user `uid` (the real user when -1).
FolderCheck CheckFolder(const std::filesystem::path& folder, FolderUse use, long uid = -1);

// Makes `folder` (and missing parents) with mode 0700 when it is missing, then checks it as
// `use` requires. Existing folders keep their mode; a folder that fails the check is not changed.
FolderCheck MakeFolder(const std::filesystem::path& folder, FolderUse use);

}  // namespace norvane::files
