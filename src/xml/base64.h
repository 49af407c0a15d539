#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// Standard Base64 (A-Z a-z 0-9 + /, "=" end marks) with CR LF after every 72 output characters.
std::string Base64Encode(const uint8_t* bytes, size_t length);

// The reverse; characters outside the alphabet (line ends, end marks, anything else) are skipped.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace norvane
