#pragma once

#include <string>
#include <vector>

namespace norvane {

// The serial devices present below `root` ("/" on a running system; tests pass a scratch tree
// with dev/ and sys/class/tty/): /dev/ttyUSB*, /dev/ttyACM*, /dev/rfcomm*, the /dev/ttyS* that
// are real ports, then the stable links in /dev/serial/by-id to devices not listed before.
// Each device is listed once, by its resolved path: a device that has a by-id link is listed by
// that stable name, in the place of its kernel name. Numbers sort naturally (ttyUSB2 before
// ttyUSB10).
std::vector<std::string> ListSerialDevices(const std::string& root);

}  // namespace norvane
