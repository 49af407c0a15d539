#pragma once

#include <termios.h>

#include <optional>

namespace norvane {

// The termios speed constant of a baud rate; nothing for a rate termios has no constant for
// (and for 0, whose constant B0 hangs the line up).
std::optional<speed_t> SpeedForBaud(unsigned baud);
// The baud rate of a termios speed constant; 0 for B0 or a constant not known here.
unsigned BaudOfSpeed(speed_t speed);
// The rate with a termios constant nearest to `baud`; of two equally near, the lower.
unsigned NearestSupportedBaud(unsigned baud);

}  // namespace norvane
