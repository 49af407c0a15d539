#pragma once

#include <optional>
#include <string>

#include "gps/gps_types.h"
#include "platform/location_service.h"

namespace norvane {

// Writes a location report into the fix and the satellite table: x = longitude, y = latitude,
// z = altitude, the UTC time (the local time from it with the UTC bias), the four speeds, the
// course, the used and in-view counts, PDOP, HDOP and VDOP, and the fix status (1 for a 2D or 3D
// fix, else 0). A value the report lacks (NaN, or no time) leaves the field as it was, so a
// report without a fix never turns the last position into NaN. Returns whether the report
// carried a position.
bool FillFixFromReport(const LocationReport& report, int utcBiasMinutes, GPS_CURRENT& fix, GPS_SATELLITES& table);

// The item text of a sensor, as the GPS Configuration dialog lists it and "sapiid" stores it:
// "{id}", followed by " - name" when the sensor has a name.
std::string SensorItemText(const LocationSensor& sensor);

// The sensor id at the start of a "sapiid" text ("{id}" or "{id} - name"); nothing when the text
// does not start with a braced, non-empty id.
std::optional<std::string> SensorIdFromSetting(const std::string& sapiid);

}  // namespace norvane
