#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace norvane {

// The raw GPS log "gps.log" in the program directory. While the switch is on every processed
// block is appended as text; the file closes at the next block after the switch goes off.
class GpsLog {
 public:
  explicit GpsLog(std::filesystem::path directory) : directory_(std::move(directory)) {}
  ~GpsLog() { Close(); }
  GpsLog(const GpsLog&) = delete;
  GpsLog& operator=(const GpsLog&) = delete;

  // Writes the block as text (up to its first zero byte), followed by CR LF unless it ends with
  // a line feed, when `enabled`; closes the file when not.
  void Write(std::string_view block, bool enabled);
  bool IsOpen() const { return file_ != nullptr; }
  std::filesystem::path Path() const { return directory_ / "gps.log"; }

 private:
  void Close();
  std::filesystem::path directory_;
  std::FILE* file_ = nullptr;
};

}  // namespace norvane
