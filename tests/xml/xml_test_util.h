#pragma once

#include <filesystem>
#include <string>

#include "xml/xml.h"

namespace norvane::xmltest {

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  // Writes the bytes to the named file and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
};

std::string ReadFile(const std::string& path);

// The shared test data folder: NORVANE_DATA_DIR from the environment when set (a worktree away
// from the project's usual place), else the one the build names.
std::string DataDir();

// Empty when the two subtrees hold the same names, attributes, texts with positions and
// children; otherwise a description of the first difference.
std::string TreeDifference(const XMLElement* a, const XMLElement* b);

}  // namespace norvane::xmltest
