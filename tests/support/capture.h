#pragma once

#include <string>

namespace norvane::test {

// A receiver capture as the receiver sent it: the file's bytes without the leading '#' comment
// lines of a gpsd log (device, submitter, location). Empty when the file cannot be read.
std::string LoadCapture(const std::string& path);

}  // namespace norvane::test
