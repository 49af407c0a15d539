/*
 * Converts between baud numbers and termios speed constants through one ascending table, each
 * lookup a linear scan. Rates above 230400 are in the table only where the platform defines
 * B460800.
 */
#include "platform/posix/baud_rate.h"

#include <iterator>

namespace norvane {

namespace {

struct Rate {
  unsigned baud;
  speed_t speed;
};

// Every rate termios names, ascending.
constexpr Rate kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},
#ifdef B460800
    {460800, B460800},   {500000, B500000},   {576000, B576000},   {921600, B921600},   {1000000, B1000000},
    {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
#endif
};

}  // namespace

std::optional<speed_t> SpeedForBaud(unsigned baud) {
  for (const Rate& r : kRates)
    if (r.baud == baud) return r.speed;
  // Rates absent from the table, 0 among them since B0 is not listed, give nothing.
  return std::nullopt;
}

unsigned BaudOfSpeed(speed_t speed) {
  for (const Rate& r : kRates)
    if (r.speed == speed) return r.baud;
  return 0;
}

unsigned NearestSupportedBaud(unsigned baud) {
  unsigned best = kRates[0].baud;
  for (const Rate& r : kRates) {
    unsigned distance = r.baud > baud ? r.baud - baud : baud - r.baud;
    unsigned bestDistance = best > baud ? best - baud : baud - best;
    // The strict comparison keeps the earlier, lower rate on a tie because the table ascends:
    // 14400 is 4800 from both 9600 and 19200, so 9600 stays.
    if (distance < bestDistance) best = r.baud;
  }
  return best;
}

}  // namespace norvane
