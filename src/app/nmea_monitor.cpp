#include "app/nmea_monitor.h"

#include <cstdio>

namespace norvane {

std::string MonitorLine(const GpsMessage& message, double latitude, double longitude) {
  char text[96];
  switch (message.protocol) {
    case kProtocolSirfBinary: {
      unsigned id = message.frame && message.frame->payloadLength > 0 ? message.frame->payload[0] : 0;
      unsigned length = message.frame ? message.frame->payloadLength : 0;
      std::snprintf(text, sizeof text, "Sirf msg (%X): %u bytes", id, length);
      return text;
    }
    case kProtocolPlatformGps:
      std::snprintf(text, sizeof text, "API msg: %.3f,%.3f", latitude, longitude);
      return text;
    case kProtocolSensor:
      // A report without a position (no fix yet) shows none: the fix still holds the last one.
      if (!message.hasPosition) return "SENS msg: no position";
      std::snprintf(text, sizeof text, "SENS msg: %.3f,%.3f", latitude, longitude);
      return text;
    default:
      return std::string(message.sentence);
  }
}

}  // namespace norvane
