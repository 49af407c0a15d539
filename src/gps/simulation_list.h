#pragma once

#include <cstddef>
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

// The limits of a simulation data file from outside ("-log"): its size, and the length of one
// line (the original read lines in pieces of up to 1000 bytes; NMEA sentences are far shorter).
inline constexpr size_t kMaxSimulationFileBytes = size_t{64} << 20;
inline constexpr size_t kMaxSimulationLine = 999;

// A simulation data file: one entry per line, trailing CR and LF removed. Read through the
// outside-file check (files/outside_file.h): the open never waits, only a regular file of at most
// kMaxSimulationFileBytes is read, and a line longer than kMaxSimulationLine refuses the file.
// Nothing when it cannot be read; `why` (when given) then receives a sentence naming the file.
std::optional<std::vector<std::string>> ReadSimulationFile(const std::string& fileName, std::string* why = nullptr);

// Writes every entry followed by CR LF with the atomic save (files/atomic_save.h): a failed write
// leaves any old file as it was, a read-only file is not replaced, only the user's own links are
// followed, and the temporary file has a name nobody can predict. False on any failure.
bool WriteSimulationFile(const std::string& fileName, const std::vector<std::string>& entries);

}  // namespace norvane
