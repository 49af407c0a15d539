// The folder of the program's local sockets (the single-instance and Today channels): private to
// the user, and found by the same rule by every program that looks for them. Callable from any
// thread (no shared state; the fallback folder is made with mkdir, which is atomic).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::files {

// The places the rule looks at.
struct RuntimePlaces {
  std::string xdgRuntimeDir;                  // $XDG_RUNTIME_DIR; empty when unset
  std::filesystem::path sharedTemp = "/tmp";  // where the fallback folder norvane-<uid> goes
  long uid = -1;                              // the user; the effective user id when -1

  // $XDG_RUNTIME_DIR, /tmp and the effective user id of this process.
  static RuntimePlaces FromEnvironment();
};

// A local socket's path holds at most 107 bytes (sun_path has 108 with the closing NUL).
inline constexpr size_t kMaxSocketPath = 107;

struct RuntimeFolder {
  std::filesystem::path folder;    // empty when no place can be used
  std::vector<std::string> notes;  // why a place was passed over, one or two sentences each
  bool Ok() const { return !folder.empty(); }
};

// $XDG_RUNTIME_DIR when it is set, absolute, a real folder (not a link) of the user's own with no
// rights for group or others, and short enough to hold a socket name of `longestName` bytes.
// Otherwise sharedTemp/norvane-<uid>: made with mode 0700 when missing, then checked the same way
// with lstat; a folder there that someone else made first (or a link, or one open to others) is
// refused and left as it is. Nothing is ever chmod-ed or removed.
RuntimeFolder ChooseRuntimeFolder(const RuntimePlaces& places, size_t longestName);

}  // namespace norvane::files
