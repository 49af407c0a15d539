/*
 * Gives each test its own private folder under the system temp directory and deletes it with the
 * test. The constructor builds a unique name and creates the folder. Write, Read, Exists and Files
 * then work on names relative to that folder, and the destructor removes everything below it.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace norvane::test {

// A fresh folder for one test, removed afterwards: the program directory of a test run.
class TempDir {
 public:
  TempDir() {
    // Static and atomic, so each TempDir in the process, on any thread, takes its own number.
    // Together with the process id, test binaries running side by side also get distinct names.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("norvane_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Clears anything an earlier run with the same process id and number left behind, so every
    // test starts with an empty folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);  // a program folder must be private
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  ~TempDir() {
    std::error_code ignored;
    // Gives the owner full rights again before removal, so remove_all can enter the folder even if
    // a test changed them. Errors go to `ignored`, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  void Write(const std::string& name, const std::string& text) const {
    // Creates any subfolders in the name, so "a/b.txt" works. The stream is a temporary, so it is
    // flushed and closed at the end of the statement.
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    // A missing file leaves the stream unopened, and Read then returns an empty string.
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  // The file names of a folder, sorted.
  std::vector<std::string> Files(const std::string& folder = "") const {
    std::vector<std::string> names;
    // directory_iterator throws when the folder does not exist, and its order is unspecified,
    // hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(path_ / folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace norvane::test
