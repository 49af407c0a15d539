#pragma once

#include <string>
#include <vector>

namespace norvane {

// The serial devices present below `root` ("/" on a running system; tests pass a scratch tree
// with dev/ and sys/class/tty/): /dev/ttyUSB*, /dev/ttyACM*, /dev/rfcomm*, the /dev/ttyS* that
// are real ports, then the stable links in /dev/serial/by-id. Numbers sort naturally
// (ttyUSB2 before ttyUSB10).
std::vector<std::string> ListSerialDevices(const std::string& root);

}  // namespace norvane
