/*
 * Reads a capture file whole, in binary so no bytes are translated, then drops its leading '#'
 * lines.
 */
#include "support/capture.h"

#include <fstream>
#include <sstream>

namespace norvane::test {

std::string LoadCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string data = s.str();
  size_t start = 0;
  while (start < data.size() && data[start] == '#') {
    size_t end = data.find('\n', start);
    // A last '#' line with no newline takes the rest of the file.
    start = end == std::string::npos ? data.size() : end + 1;
  }
  return data.substr(start);
}

}  // namespace norvane::test
