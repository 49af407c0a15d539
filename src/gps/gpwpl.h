#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gps/gps_types.h"

namespace norvane {

// The NMEA checksum: exclusive-or of every character after a leading '$' up to, not including,
// the '*' or the end of the text.
unsigned NmeaChecksum(std::string_view sentence);

// "$GPWPL,ddmm.mmm,N,dddmm.mmm,E,CUR*hh": the fix's position as a waypoint named CUR. The
// minutes come from the degrees-minutes-seconds decomposition of the coordinate. No line end.
std::string GpwplSentence(const GPS_CURRENT& fix);

// "Send Position as GPWPL": writes the sentence through `writeRaw` (the connection's raw write)
// when the input protocol is NMEA; a receiver switched to SiRF binary gets nothing. Returns
// whether the sentence was written.
bool SendPositionAsGpwpl(const GPS_CURRENT& fix, InputProtocol protocol,
                         const std::function<bool(std::string_view)>& writeRaw);

}  // namespace norvane
