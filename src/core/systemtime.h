#pragma once

#include <cstdint>

namespace norvane {

// A calendar time in the field order the stored records and the status record use:
// year, month (1-12), day of week (0 Sunday), day, hour, minute, second, millisecond.
struct SYSTEMTIME {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

static_assert(sizeof(SYSTEMTIME) == 16);

}  // namespace norvane
