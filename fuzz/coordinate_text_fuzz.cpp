// Coordinate input typed by the user: any text must read as some number without faults, and
// the degrees-minutes-seconds text of that number must be well formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/coordinate_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const float value = norvane::ParseCoordinate(text);
  norvane::ParseDecimal(text);
  std::string dms;
  norvane::FormatDMS(value, &dms, size % 3);
  if (dms.size() < 11) __builtin_trap();
  return 0;
}
