/*
 * Checks that a folder exists, is a real folder, belongs to the given user and is closed to
 * others, and makes one that is missing; MakeFolder creates each part of the path and then runs
 * the same check again.
 */
#include "files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace norvane::files {
namespace {

FolderCheck Problem(FolderProblem problem, const std::filesystem::path& folder, const std::string& what) {
  return FolderCheck{problem, "The folder " + folder.string() + " " + what};
}

}  // namespace

FolderCheck CheckFolder(const std::filesystem::path& folder, FolderUse use, long uid) {
  const uid_t user = uid < 0 ? getuid() : static_cast<uid_t>(uid);
  struct stat info {};
  // For a private folder lstat reports a link as itself, so it fails as not a folder; for the
  // program folder stat follows the link.
  const int result = use == FolderUse::kPrivate ? lstat(folder.c_str(), &info) : stat(folder.c_str(), &info);
  if (result != 0) {
    if (errno == ENOENT) return Problem(FolderProblem::kMissing, folder, "does not exist.");
    return Problem(FolderProblem::kCannotCheck, folder,
                   std::string("cannot be checked: ") + std::strerror(errno) + ".");
  }
  if (S_ISLNK(info.st_mode)) return Problem(FolderProblem::kNotAFolder, folder, "is a link, not a folder.");
  if (!S_ISDIR(info.st_mode)) return Problem(FolderProblem::kNotAFolder, folder, "is not a folder.");
  if (info.st_uid != user) return Problem(FolderProblem::kNotOwner, folder, "belongs to another user.");
  // A private folder fails on any group or other bit, so 0750 is refused; the program folder fails
  // only on write bits, so 0755 passes and 0775 does not.
  const mode_t others = use == FolderUse::kPrivate ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
  if ((info.st_mode & others) != 0) {
    return Problem(FolderProblem::kOpenToOthers, folder,
                   use == FolderUse::kPrivate ? "is open to other users (its mode must be 0700)."
                                              : "can be written by other users.");
  }
  return {};
}

FolderCheck MakeFolder(const std::filesystem::path& folder, FolderUse use) {
  FolderCheck check = CheckFolder(folder, use);
  if (check.problem != FolderProblem::kMissing) return check;
  // Parents first, each made 0700 where missing; then the folder itself.
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    // For "/tmp/a/b" the root is skipped, "/tmp" gives EEXIST and is left as it is, then "/tmp/a"
    // and "/tmp/a/b" are made.
    if (partial == partial.root_path() || partial.empty()) continue;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return Problem(FolderProblem::kCannotCheck, folder, std::string("cannot be made: ") + std::strerror(errno) + ".");
    }
  }
  return CheckFolder(folder, use);
}

}  // namespace norvane::files
