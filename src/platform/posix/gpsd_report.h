#pragma once

#include <gps.h>

#include "platform/location_service.h"

namespace norvane {

// A report with every value absent (NaN, counts and fix quality 0).
LocationReport EmptyLocationReport();

// Folds one message that libgps has just unpacked into `report`: a TPV replaces the time,
// position, altitude, speed, track and fix quality; a SKY replaces the satellite counts and the
// dilutions of precision. Returns true when the message was one of the two.
bool ApplyGpsdData(const gps_data_t& data, LocationReport& report);

}  // namespace norvane
