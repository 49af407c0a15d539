#pragma once

#include <string>

#include "gps/gps_receiver.h"

namespace norvane {

// The NMEA monitor's line for one message: the sentence for NMEA, "Sirf msg (%X): %u bytes"
// for a SiRF frame, "API msg: %.3f,%.3f" and "SENS msg: %.3f,%.3f" (latitude, longitude) for
// the platform GPS interface and the sensor ("SENS msg: no position" for a sensor report
// without one).
std::string MonitorLine(const GpsMessage& message, double latitude, double longitude);

}  // namespace norvane
