#include "settings/program_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace norvane {

namespace fs = std::filesystem;

namespace {

std::string ExecutablePath() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string UserHome() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ResolveProgramDirectory(const std::string& home, const std::string& executable,
                                    const std::string& userHome) {
  std::error_code error;
  if (!home.empty()) {
    fs::path folder = fs::absolute(home, error);
    fs::create_directories(folder, error);  // norv.xml must have a place to be saved
    return WithoutTrailingSeparator(folder.string());
  }
  if (!executable.empty()) {
    fs::path folder = fs::path(executable).parent_path();
    if (fs::is_regular_file(folder / "norv.xml", error)) return WithoutTrailingSeparator(folder.string());
  }
  if (userHome.empty()) return {};
  fs::path data = fs::path(userHome) / ".local" / "share" / "norvane";
  fs::create_directories(data, error);  // a failure shows later, when a file cannot be written
  return data.string();
}

std::string ProgramDirectory() {
  const char* home = std::getenv("NORVANE_HOME");
  return ResolveProgramDirectory(home ? home : "", ExecutablePath(), UserHome());
}

std::string ResolveProgramPath(const std::string& programDir, const std::string& text) {
  std::string path = text;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty()) return programDir;
  if (path.front() == '/') return path;
  while (path.starts_with("./")) path.erase(0, 2);
  if (path == ".") return programDir;
  return (fs::path(programDir) / path).string();
}

std::string MainDocumentPath(const std::string& programDir) {
  return (fs::path(programDir) / "norv.xml").string();
}

std::string DefaultTrackStorePath(const std::string& programDir) {
  return (fs::path(programDir) / "norvtrk.xml").string();
}

}  // namespace norvane
