/*
 * Gives each test a fresh owner-only folder under the system temporary directory, named by pid and
 * a counter, and removes it on destruction, with helpers to build file paths and to write or read
 * whole files in binary mode.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace norvane::test {

// A fresh folder for one test, removed afterwards: the program directory of a test run.
class TempDir {
 public:
  TempDir() {
    // The atomic counter keeps names unique within one process, and the pid keeps them apart
    // across processes.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("norvane_settings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // remove_all first clears any leftover folder with the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);  // a program folder must be private
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  ~TempDir() {
    std::error_code ignored;
    // Owner rights are restored before removal, because a test may have changed the folder's
    // permissions; errors are ignored so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode keeps CR LF pairs and zero bytes exactly as given.
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace norvane::test
