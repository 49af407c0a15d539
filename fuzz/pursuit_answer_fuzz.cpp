// A pursuit answer comes from someone else's server: any bytes must read without faults as
// either no document or a few numbers and a name taken from the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/pursuit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto answer = norvane::ReadPursuitAnswer(text)) {
    if (answer->name && answer->name->size() > size) __builtin_trap();  // decoding never grows a text
  }
  return 0;
}
