/*
 * Chooses the program folder and resolves paths named in settings against it. FindProgramFolder
 * gathers three facts (NORVANE_HOME, the executable's path from /proc/self/exe, the home folder
 * from HOME or the password entry) and hands them to ResolveProgramFolder, which tries them in
 * that order and can be tested without the environment. The path helpers below return an empty
 * path when the program directory is empty, so a relative setting never lands in the current
 * folder.
 */
#include "settings/program_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/private_folder.h"

namespace norvane {

namespace fs = std::filesystem;

namespace {

std::string ExecutablePath() {
  std::error_code error;
  // A failed link read gives an empty path, which makes ResolveProgramFolder skip the executable's
  // folder.
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string UserHome() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the user's password entry; with neither, the home is
  // empty and the user data folder cannot be chosen.
  if (home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

ProgramFolder ResolveProgramFolder(const std::string& home, const std::string& executable,
                                   const std::string& userHome) {
  ProgramFolder result;
  std::error_code error;
  if (!home.empty()) {
    fs::path folder = fs::absolute(home, error);
    // When the path cannot be made absolute, the text is kept as given.
    if (error) folder = home;
    // norv.xml must have a place to be saved; a folder that fails the check is left as it is
    files::MakeFolder(folder, files::FolderUse::kProgram);
    result.path = WithoutTrailingSeparator(folder.string());
    return result;
  }
  if (!executable.empty()) {
    fs::path folder = fs::path(executable).parent_path();
    // Only a folder already holding norv.xml as a regular file counts as a portable install; an
    // error reading it counts as no file.
    if (fs::is_regular_file(folder / "norv.xml", error)) {
      files::FolderCheck check = files::CheckFolder(folder, files::FolderUse::kProgram);
      if (check.Ok()) {
        result.path = WithoutTrailingSeparator(folder.string());
        return result;
      }
      result.notes.push_back(check.why + " Its norv.xml is not used.");
    }
  }
  // With no home folder, the path stays empty and any note is still returned.
  if (userHome.empty()) return result;
  fs::path data = fs::path(userHome) / ".local" / "share" / "norvane";
  files::MakeFolder(data, files::FolderUse::kProgram);  // a failure is told when norv.xml is loaded
  result.path = data.string();
  // The place used is added to the note of the passed-over folder, e.g. "... Its norv.xml is not
  // used. The settings are kept in /home/u/.local/share/norvane."
  if (!result.notes.empty()) result.notes.back() += " The settings are kept in " + result.path + ".";
  return result;
}

ProgramFolder FindProgramFolder() {
  const char* home = std::getenv("NORVANE_HOME");
  return ResolveProgramFolder(home ? home : "", ExecutablePath(), UserHome());
}

std::string ResolveProgramDirectory(const std::string& home, const std::string& executable,
                                    const std::string& userHome) {
  return ResolveProgramFolder(home, executable, userHome).path;
}

std::string ProgramDirectory() {
  return FindProgramFolder().path;
}

std::string ResolveProgramPath(const std::string& programDir, const std::string& text) {
  std::string path = text;
  // Backslashes become slashes first, so ".\maps" becomes "./maps", loses its "./" below and
  // resolves to programDir/maps.
  for (char& c : path)
    if (c == '\\') c = '/';
  // An empty text names the program directory itself.
  if (path.empty()) return programDir;
  if (path.front() == '/') return path;
  if (programDir.empty()) return {};
  while (path.starts_with("./")) path.erase(0, 2);
  if (path == ".") return programDir;
  return (fs::path(programDir) / path).string();
}

std::string MainDocumentPath(const std::string& programDir) {
  return programDir.empty() ? std::string() : (fs::path(programDir) / "norv.xml").string();
}

std::string DefaultTrackStorePath(const std::string& programDir) {
  return programDir.empty() ? std::string() : (fs::path(programDir) / "norvtrk.xml").string();
}

}  // namespace norvane
