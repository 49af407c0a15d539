#include "gps/gps_log.h"

namespace norvane {

void GpsLog::Write(std::string_view block, bool enabled) {
  if (!enabled) {
    Close();
    return;
  }
  if (!file_) file_ = std::fopen(Path().c_str(), "ab");
  if (!file_) return;  // the log is a convenience: a folder we cannot write to changes nothing
  std::string_view text = block.substr(0, block.find('\0'));
  std::fwrite(text.data(), 1, text.size(), file_);
  if (text.empty() || text.back() != '\n') std::fwrite("\r\n", 1, 2, file_);
  std::fflush(file_);
}

void GpsLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace norvane
