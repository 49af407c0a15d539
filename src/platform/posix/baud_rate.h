#pragma once

#include <termios.h>

#include <optional>

namespace norvane {

// The termios speed constant of a baud rate; nothing for a rate the line discipline lacks.
std::optional<speed_t> SpeedForBaud(unsigned baud);

}  // namespace norvane
