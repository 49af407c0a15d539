#include "gps/gps_log.h"

#include "files/private_file.h"

namespace norvane {

void GpsLog::Write(std::string_view block, bool enabled) {
  if (!enabled) {
    Close();
    return;
  }
  if (!file_) {
    // the user's own file, never through a planted link or onto a FIFO (files/private_file.h)
    files::OpenedFile opened = files::OpenPrivateFile(Path(), files::PrivateOpen::kAppend);
    if (opened.Ok()) file_ = fdopen(opened.file.Get(), "ab");
    if (file_) opened.file.Release();
  }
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
