#pragma once

#include <cstdint>
#include <string>

#include "core/systemtime.h"

namespace norvane {

// Time sources: the millisecond tick count, the local and the UTC calendar time, and setting the
// system clock. Tests use a manual clock (tests/support).
// Any thread: the reader thread stamps fixes with the tick count while the UI thread reads it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps after 49.7 days like every 32-bit tick count.
  virtual uint32_t TickCount() = 0;
  virtual SYSTEMTIME LocalTime() = 0;
  virtual SYSTEMTIME SystemTime() = 0;  // UTC
  // Sets the system clock from a UTC time. False, with a reason the user can read, when the
  // platform refuses (on Linux this needs privileges).
  virtual bool SetSystemTime(const SYSTEMTIME& utc, std::string& error) = 0;
  // UTC minus local time in minutes, as the time zone stands now (-60 in Central Europe in winter).
  virtual int UtcMinusLocalMinutes() = 0;
};

}  // namespace norvane
