// Words for the user about what a path is. Used by the helpers of this folder; callable from any
// thread.
#pragma once

#include <sys/types.h>

#include <string>

namespace norvane::files {

// "a folder", "a FIFO", "a device", "a socket", "a link", "a regular file" or "a special file".
const char* KindOf(mode_t mode);

// "<path> is not a regular file but a FIFO."
std::string NotARegularFile(const std::string& path, mode_t mode);

// What errno says, as a phrase ("Permission denied").
std::string ErrorText(int error);

// "<path> cannot be <doing>: <what errno says>."
std::string CannotDo(const std::string& path, const char* doing, int error);

}  // namespace norvane::files
