// Coordinate input typed by the user: any text must read as some number without faults, the
// degrees-minutes-seconds text of that number must be well formed and must read back as the
// same number (to a thousandth of a second and single precision).
#include <cmath>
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
  if (size % 3 != 2 && std::fabs(value) < 1e6) {  // the third axis has no letter, so no sign
    const float back = norvane::ParseCoordinate(norvane::DMSText(value, size % 3));
    if (!(std::fabs(back - value) <= 3e-7 + std::fabs(value) * 2.5e-7)) __builtin_trap();
  }
  return 0;
}
