#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "platform/clock.h"

namespace norvane {

// Sets CLOCK_REALTIME; returns 0 or an errno value. Replaceable so that the refusal path can be
// exercised without touching the machine's clock.
using RealtimeSetter = std::function<int(const timespec&)>;

// The Linux clock: CLOCK_MONOTONIC for the tick count, the realtime clock for calendar time.
class PosixClock : public Clock {
 public:
  PosixClock();
  explicit PosixClock(RealtimeSetter setter);

  uint32_t TickCount() override;
  SYSTEMTIME LocalTime() override;
  SYSTEMTIME SystemTime() override;
  bool SetSystemTime(const SYSTEMTIME& utc, std::string& error) override;
  int UtcMinusLocalMinutes() override;

 private:
  RealtimeSetter setter_;
};

// Calendar fields of a broken-down time plus milliseconds.
SYSTEMTIME SystemTimeFromTm(const std::tm& tm, unsigned milliseconds);
// The UTC instant of a SYSTEMTIME; false when a field is out of range (31 February, hour 24 ...).
bool TimespecFromUtcSystemTime(const SYSTEMTIME& utc, timespec& out);

}  // namespace norvane
