// Saving a whole file so that the disk holds either the old file whole or the new one whole,
// and moving a file aside. Callable from any thread (no shared state); two saves of one file at
// the same time leave one of the two whole texts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace norvane::files {

// Takes the text piece by piece; false when the piece could not be written (the writer stops).
using ByteSink = std::function<bool(std::string_view piece)>;
// Writes the whole text through the sink; false to give up (the old file stays).
using ContentWriter = std::function<bool(const ByteSink& sink)>;

struct SaveResult {
  bool ok = false;
  std::filesystem::path target;  // the file that was (or would have been) replaced
  std::string why;               // a sentence naming the file when the save failed
};

// Replaces the file at `path` with the text `write` gives:
//  - a link at `path` is followed when it is the user's own (a file kept in a synced folder),
//    hop by hop; a link that another user owns is refused, never written through;
//  - the target must be a regular file or missing; a read-only one stays as it is and the save
//    fails;
//  - the text goes to an unnamed temporary file in the target's folder (O_TMPFILE), or where the
//    file system has none to a new file with a name nobody can predict (O_CREAT|O_EXCL|
//    O_NOFOLLOW, mode 0600); it gets the old file's mode and owner (a new file: 0600), is
//    flushed to disk and renamed over the target.
// On failure the old file is untouched and no temporary file is left.
SaveResult SaveAtomically(const std::filesystem::path& path, const ContentWriter& write);

struct MovedAside {
  std::filesystem::path to;  // the new name; empty when the file was not moved
  std::string why;           // a sentence naming the file when it was not moved
  bool Ok() const { return !to.empty(); }
};

// Renames the file at `path` (through the user's own links, like the save) to `path` + `suffix`
// in its folder, or when that name is taken to `path` + `suffix` + "-YYYYMMDD-HHMMSS" (local
// time; "-2", "-3"... added when that is taken too). Never replaces another file.
MovedAside MoveAside(const std::filesystem::path& path, const std::string& suffix);

}  // namespace norvane::files
