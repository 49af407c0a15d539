#pragma once

#include <cstdint>
#include <string>

namespace norvane {

// The user's unit choices, read from cfg\norv at start (all default 0). Codes outside the
// listed range are shown as code 0.
struct UnitSettings {
  int smv = 0;   // speed: 0 km/h, 1 knots, 2 m/s, 3 mph (the fix carries all four speeds)
  int dmvl = 0;  // long distance: 0 kilometres, 1 statute miles, 2 nautical miles
  int dmvs = 0;  // short length: 0 metres, 1 inches, 2 feet
  int xmv = 0;   // coordinates: 0 degrees-minutes-seconds, 1 decimal degrees, 2 UTM
};

// Display conversion factors.
inline constexpr double kInchesPerStatuteMile = 63360;
inline constexpr double kFeetPerNauticalMile = 6076;
inline constexpr double kInchesPerMetre = 39.37;
inline constexpr double kFeetPerMetre = 3.28;

// "Km/H", "Knots", "m/s" or "MpH".
const char* SpeedUnitLabel(int smv);

// The speed number alone: "%.1f" from 100 on, "%.2f" from 10 on, else "%.3f". The caller
// passes the fix's speed field that matches smv and draws SpeedUnitLabel beside it.
std::string FormatSpeedValue(double value);

// "%.2f Km/H", "%.2f Knots", "%.2f m/s" or "%.2f MpH" of a speed already in the smv unit.
std::string FormatSpeedWithUnit(double value, const UnitSettings& units);

// "%.2f Km", "%.2f Mi" or "%.2f Nmi" of a distance already in the dmvl unit.
std::string FormatLongDistance(double d, const UnitSettings& units);

// The distance text of the information panels and the map scale, d in the dmvl unit: short
// distances (below 1 km, 0.5 mi or 0.5 Nmi) as a whole number of the short unit ("250m",
// "15840i", "607f"), longer ones as "%.2fKm", "%.2fmi" or "%.2fNmi".
std::string FormatDistanceAdaptive(double d, const UnitSettings& units);

// The information panels' two-line form: the adaptive distance, CR LF, the time text.
std::string FormatDistanceWithTime(double d, const std::string& timeText, const UnitSettings& units);

// Where a short length is shown: the altitude box ("%.2fm", "%.2fi", "%.2ff") or the
// statistics list ("%.2fm", "%.2fi", "%.2fft").
enum class ShortLengthForm { AltitudeBox, Statistics };

// A length in metres in the dmvs unit (inches = metres x 39.37, feet = metres x 3.28).
std::string FormatShortLength(double metres, const UnitSettings& units,
                              ShortLengthForm form = ShortLengthForm::AltitudeBox);

// The altitude box line: "Z: " and the short length.
std::string FormatAltitudeLine(double metres, const UnitSettings& units);

// One coordinate box line, "X: ..." for axis 0 (longitude) or "Y: ..." for axis 1 (latitude),
// by xmv: 0 the degrees-minutes-seconds text, 1 "%.7f" of value, 2 the UTM value truncated to
// a whole number, where the X line shows the northing and the Y line the easting (the caller
// passes 0 for both when no UTM type is chosen).
std::string FormatCoordinateLine(int axis, double value, double utmEasting, double utmNorthing,
                                 const UnitSettings& units);

// The combined position box of the map: "X: %s\r\nY: %s\r\nZ: %.2f\r\nC: %u" (xmv 0) or
// "X: %.7f\r\nY: %.7f\r\nZ: %.2f\r\nC: %u" (xmv 1), z in metres and C the radio cell; empty
// for UTM.
std::string FormatPositionBox(double x, double y, double z, unsigned cellId, const UnitSettings& units);

// "00:00:SS", "00:MM:SS" or "HH:MM:SS"; hours are not capped ("100:00:00").
std::string FormatDuration(uint64_t seconds);

// A distance kept in short units (turn warnings) in the long unit of dmvl: / 1000 for
// kilometres, / 63360 for statute miles, / 6076 for nautical miles.
double ShortToLongDistance(double value, int dmvl);

}  // namespace norvane
