/*
 * Turns a file's mode and an errno value into the phrases shown in this folder's messages; KindOf
 * feeds NotARegularFile, and ErrorText feeds CannotDo.
 */
#include "files/file_kind.h"

#include <sys/stat.h>

#include <cstring>

namespace norvane::files {

// The tests run from the common types down; a mode that matches none of them, such as one with no
// type bits, reads as a special file.
const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "a special file";
}

std::string NotARegularFile(const std::string& path, mode_t mode) {
  return path + " is not a regular file but " + KindOf(mode) + ".";
}

std::string ErrorText(int error) {
  char buffer[256];
  return ::strerror_r(error, buffer, sizeof buffer);  // the GNU form: gives the text
}

std::string CannotDo(const std::string& path, const char* doing, int error) {
  return path + " cannot be " + doing + ": " + ErrorText(error) + ".";
}

}  // namespace norvane::files
