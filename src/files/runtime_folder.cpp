/*
 * Picks the folder for the program's local sockets. It uses XDG_RUNTIME_DIR when that passes the
 * private check and leaves room for the socket name. Otherwise it uses a per-user folder under
 * sharedTemp, made when missing. Each place passed over adds its sentence to notes.
 */
#include "files/runtime_folder.h"

#include <unistd.h>

#include <cstdlib>

#include "files/private_folder.h"

namespace norvane::files {
namespace {

constexpr const char* kNotUsed = " It is not used for the program's local sockets.";

bool RoomFor(const std::filesystem::path& folder, size_t longestName) {
  // The folder, one separator and the name must all fit: a 17-byte "/tmp/norvane-1000" with a
  // 20-byte name needs 38 of the 107 bytes.
  return folder.native().size() + 1 + longestName <= kMaxSocketPath;
}

std::string TooLong(const std::filesystem::path& folder) {
  return "The folder " + folder.string() + " is too long a path for the program's local sockets (a socket path " +
         "holds at most " + std::to_string(kMaxSocketPath) + " bytes).";
}

// The private check for `uid`; `make` makes the folder 0700 first when it is missing.
FolderCheck CheckPrivate(const std::filesystem::path& folder, long uid, bool make) {
  if (make) {
    FolderCheck made = MakeFolder(folder, FolderUse::kPrivate);
    // MakeFolder checks for the process's own user; the rule is about `uid`
    if (!made.Ok() && made.problem != FolderProblem::kNotOwner) return made;
  }
  return CheckFolder(folder, FolderUse::kPrivate, uid);
}

}  // namespace

RuntimePlaces RuntimePlaces::FromEnvironment() {
  RuntimePlaces places;
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR")) places.xdgRuntimeDir = xdg;
  places.uid = static_cast<long>(geteuid());
  return places;
}

RuntimeFolder ChooseRuntimeFolder(const RuntimePlaces& places, size_t longestName) {
  // A negative uid means the effective user, the same one FromEnvironment records.
  const long uid = places.uid < 0 ? static_cast<long>(geteuid()) : places.uid;
  RuntimeFolder result;
  if (!places.xdgRuntimeDir.empty()) {
    const std::filesystem::path xdg = places.xdgRuntimeDir;
    const std::string intro = "XDG_RUNTIME_DIR is not used for the program's local sockets: ";
    if (!xdg.is_absolute()) {
      result.notes.push_back(intro + "\"" + places.xdgRuntimeDir + "\" is not an absolute path.");
    } else if (FolderCheck check = CheckPrivate(xdg, uid, false); !check.Ok()) {
      result.notes.push_back(check.why + kNotUsed);
    } else if (!RoomFor(xdg, longestName)) {
      result.notes.push_back(TooLong(xdg));
    } else {
      result.folder = xdg;
      return result;
    }
  }
  // For uid 1000 and the default sharedTemp this is /tmp/norvane-1000.
  const std::filesystem::path fallback = places.sharedTemp / ("norvane-" + std::to_string(uid));
  if (!RoomFor(fallback, longestName)) {
    result.notes.push_back(TooLong(fallback));  // before making anything there
  } else if (FolderCheck check = CheckPrivate(fallback, uid, true); !check.Ok()) {
    result.notes.push_back(check.why + kNotUsed);
  } else {
    result.folder = fallback;
  }
  // Reached with folder empty when every place was refused; notes then hold one sentence for each
  // place passed over.
  return result;
}

}  // namespace norvane::files
