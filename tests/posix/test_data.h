#pragma once

#include <cstdlib>
#include <string>

namespace norvane::test {

// A file of the shared test data. NORVANE_DATA_DIR in the environment overrides the built-in
// place (a git worktree sits one level deeper than the project, so ../shared is not there).
inline std::string DataFile(const std::string& relative) {
  const char* dir = std::getenv("NORVANE_DATA_DIR");
  return std::string(dir && *dir ? dir : NORVANE_DATA_DIR) + "/" + relative;
}

}  // namespace norvane::test
