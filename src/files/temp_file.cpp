/*
 * Creates new temporary files that are opened exclusively under random names. RandomName draws
 * bytes through RandomBytes and maps each byte to a letter or digit. CreateTempFileAt tries such
 * names with openat until one is free, and CreateTempFile opens the folder, calls it and turns a
 * failure into a sentence.
 */
#include "files/temp_file.h"

#include <fcntl.h>
#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "files/file_kind.h"

namespace norvane::files {

namespace {

constexpr int kAttempts = 32;
constexpr size_t kRandomLetters = 16;  // 36^16: about 82 bits

// Fills all `size` bytes. getrandom is called again for the rest after a short read or EINTR, and
// any other error ends the loop.
void RandomBytes(uint8_t* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::getrandom(out + got, size - got, 0);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  if (got == size) return;
  // no random source at all (a seccomp jail): the clock still makes a name nobody planted in advance
  uint64_t mix = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (static_cast<uint64_t>(::getpid()) << 32);
  for (size_t i = got; i < size; ++i) {
    mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
    // Each byte takes the top eight bits of the 64-bit state.
    out[i] = static_cast<uint8_t>(mix >> 56);
  }
}

}  // namespace

std::string RandomName(const std::string& stem, const std::string& suffix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  uint8_t bytes[kRandomLetters];
  RandomBytes(bytes, sizeof bytes);
  std::string name = stem;
  // Each byte picks one of 36 characters; for example, byte 200 gives 200 % 36 = 20, the letter u.
  for (uint8_t b : bytes) name += kLetters[b % 36];
  return name + suffix;
}

FileHandle CreateTempFileAt(int folderFd, const std::string& stem, const std::string& suffix, std::string& name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = RandomName(stem, suffix);
    FileHandle file(::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // Only a taken name is tried again. Success or any other error returns at once, with errno as
    // openat left it.
    if (file.Ok() || errno != EEXIST) return file;
  }
  errno = EEXIST;
  return {};
}

TempFile CreateTempFile(const std::filesystem::path& folder, const std::string& stem, const std::string& suffix) {
  TempFile result;
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Ok()) {
    result.why = CannotDo(folder.string(), "opened", errno);
    return result;
  }
  std::string name;
  result.file = CreateTempFileAt(dir.Get(), stem, suffix, name);
  if (!result.file.Ok()) {
    result.why = "No temporary file can be made in " + folder.string() + ": " + ErrorText(errno) + ".";
    return result;
  }
  result.path = folder / name;
  return result;
}

}  // namespace norvane::files
