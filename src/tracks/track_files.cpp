/*
 * Wraps each POSIX or std::filesystem step the track code needs in a function that returns a plain
 * success flag or result, so callers never see errno or an error_code. Paths are joined with '/',
 * existence is tested with lstat and folders with stat. ListTrackFolder reads one folder level and
 * sorts it with the Lower helper, which SameFolderIgnoringCase also uses.
 */
#include "tracks/track_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The folder's path without trailing separators, so "/a/b/" and "/a/b" compare equal.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// An empty folder gives the bare name, and a folder ending in '/' gets no second separator, e.g.
// "/a/" and "t.XML" give "/a/t.XML".
std::string TrackFilePath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool TrackPathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsTrackFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanReadTrackFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO or device; the descriptor is closed at once,
  // since only the open's success matters.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SaveTrackDocument(XMLDocument& document, const std::string& path) {
  return document.Save(path);
}

bool SaveElementAsDocument(std::unique_ptr<XMLElement> root, const std::string& path) {
  XMLDocument document;
  document.SetRoot(std::move(root));
  return SaveTrackDocument(document, path);
}

bool DeleteTrackFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool RemoveEmptyTrackFolder(const std::string& path) {
  return ::rmdir(path.c_str()) == 0;
}

bool MakeTrackFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0;
}

bool MoveTrackPath(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE makes the call fail when the target exists instead of overwriting it.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::vector<DIRECTORYTRACKINFO> ListTrackFolder(const std::string& folder) {
  std::vector<DIRECTORYTRACKINFO> entries;
  std::error_code error;
  // A folder that fails to open, or an increment that fails, ends the loop and keeps what was
  // gathered; directory_iterator already skips "." and "..".
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    DIRECTORYTRACKINFO info;
    info.name = it->path().filename().string();
    std::error_code kindError;
    // On error is_directory gives false without throwing, so such an entry is listed as a file.
    info.isDirectory = it->is_directory(kindError);
    entries.push_back(std::move(info));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const DIRECTORYTRACKINFO& a, const DIRECTORYTRACKINFO& b) {
    const std::string la = Lower(a.name), lb = Lower(b.name);
    // Names equal without case fall back to a byte compare, so "A.XML" always sorts before
    // "a.XML".
    return la != lb ? la < lb : a.name < b.name;
  });
  return entries;
}

bool SameFolderIgnoringCase(const std::string& a, const std::string& b) {
  return Lower(WithoutTrailingSeparator(a)) == Lower(WithoutTrailingSeparator(b));
}

}  // namespace norvane
