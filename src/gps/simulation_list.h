#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/systemtime.h"
#include "gps/gps_types.h"

namespace norvane {

// The simulation list as plain data: the built-in sentences, the sentences the simulation writes
// itself, and the text forms of the list (the edit dialog's text and the .log files).

// The 23 built-in sentences every start begins with: GSV, GSA, then a trip round the globe
// through both poles and across the date line.
const std::vector<std::string>& BuiltInSimulationList();

// The Point click sentence: "$GPRMCX,hhmmss.000,A,x,y,0,course,50" (altitude 0, 50 km/h).
std::string PointClickSentence(const SYSTEMTIME& localTime, double x, double y, double course);

// The track sentence: "$GPRMCX,hhmmss.000,A,x,y,z,course,speed" (speed in km/h).
std::string TrackSentence(const SYSTEMTIME& time, double x, double y, double z, double course, double speedKmh);

// Moves a clock on by whole seconds: seconds past 59 carry into the minute, minutes past 59 into
// the hour; the hour is not wrapped (a long track runs on past hour 23).
void AdvanceClock(SYSTEMTIME& time, unsigned seconds);

// One $GPRMCX sentence per track point, 10 seconds apart from `start`. A point whose course is
// exactly 0 and that has a next point gets the bearing to that next point as its course.
std::vector<std::string> TrackToSimulationList(std::span<const GPS_CURRENT> points, SYSTEMTIME start);

// The edit dialog's text: every entry followed by CR LF.
std::string JoinSimulationText(const std::vector<std::string>& entries);

// The list from an edited text: one entry per line, the line end (LF or CR LF) not kept. A line
// end at the very end of the text does not start another entry; empty lines in between stay
// (they produce nothing when played).
std::vector<std::string> SplitSimulationText(std::string_view text);

// A simulation data file: one entry per line, trailing CR and LF removed. Nothing when the file
// cannot be opened.
std::optional<std::vector<std::string>> ReadSimulationFile(const std::string& fileName);

// Writes every entry followed by CR LF. The text goes to a temporary file beside the target that
// then replaces it, so a failed write leaves any old file as it was. False on any failure.
bool WriteSimulationFile(const std::string& fileName, const std::vector<std::string>& entries);

}  // namespace norvane
