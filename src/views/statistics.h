#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "core/units.h"
#include "gps/gps_types.h"
#include "platform/list_control.h"

namespace norvane {

// The Statistics list (view 9). UI thread.

// What the Statistics view shows, gathered by the views area when the list is filled.
struct StatisticsInput {
  uint64_t upSeconds = 0, runSeconds = 0, trackSeconds = 0;  // the time counters of timer 2
  double maxSpeed = 0;                                       // in the smv unit
  double maxAltitude = 0;                                    // metres
  double totalDistance = 0, totalDistance3D = 0;             // since start, long unit
  double trackDistance = 0, trackDistance3D = 0;             // the main track, long unit
  SYSTEMTIME sunrise{}, sunset{};                            // local hour and minute
  double moonIllumination = 0;                               // percent
  double pdop = 0, hdop = 0, vdop = 0;
  double magneticVariation = 0;
  UnitSettings units;
};

// The statistics rows in order (921 to 927, 935, 936, 928 to 934): the label (from the text
// table) and the value in its form.
std::vector<std::pair<std::string, std::string>> StatisticsRows(const StatisticsInput& input, const TextTable& texts);

// Fills the two-column statistics list afresh. UI thread.
void FillStatistics(ListControl& list, const StatisticsInput& input, const TextTable& texts);

}  // namespace norvane
