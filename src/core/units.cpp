#include "core/units.h"

#include <cmath>

#include "core/coordinate_text.h"
#include "core/geodesy.h"
#include "core/number_text.h"

namespace norvane {

namespace {

// Codes outside a setting's range (a hand-edited norv.xml) read as its first choice.
int Choice(int code, int count) {
  return code >= 0 && code < count ? code : 0;
}

}  // namespace

const char* SpeedUnitLabel(int smv) {
  static const char* const labels[] = {"Km/H", "Knots", "m/s", "MpH"};
  return labels[Choice(smv, 4)];
}

std::string FormatSpeedValue(double value) {
  return FixedText(value, value >= 100 ? 1 : value >= 10 ? 2 : 3);
}

std::string FormatSpeedWithUnit(double value, const UnitSettings& units) {
  return FixedText(value, 2) + ' ' + SpeedUnitLabel(units.smv);
}

std::string FormatLongDistance(double d, const UnitSettings& units) {
  static const char* const suffixes[] = {" Km", " Mi", " Nmi"};
  return FixedText(d, 2) + suffixes[Choice(units.dmvl, 3)];
}

// Short distances are written in the short unit. When the short unit belongs to the family of
// the long one (metres with kilometres, inches with statute miles, feet with nautical miles)
// the distance is scaled by that family's factor (x 1000, x 63360, x 6076). When the user has
// mixed the families (say kilometres with feet), the distance is brought to metres and shown
// in the chosen short unit with the same per-metre factors as the altitude box (39.37 inches,
// 3.28 feet), so the text always measures the true distance in the unit the user picked; the
// long unit alone decides where "short" ends (1 km, 0.5 mi, 0.5 Nmi).
std::string FormatDistanceAdaptive(double d, const UnitSettings& units) {
  const int longUnit = Choice(units.dmvl, 3), shortUnit = Choice(units.dmvs, 3);
  static const char* const longSuffixes[] = {"Km", "mi", "Nmi"};
  static const char* const shortSuffixes[] = {"m", "i", "f"};
  const double shortEnds = longUnit == kKilometres ? 1.0 : 0.5;
  if (!(d < shortEnds)) return FixedText(d, 2) + longSuffixes[longUnit];

  double shortValue;
  if (shortUnit == longUnit) {
    static const double familyFactors[] = {kMetresPerKm, kInchesPerStatuteMile, kFeetPerNauticalMile};
    shortValue = d * familyFactors[longUnit];
  } else {
    static const double kmPerLongUnit[] = {1, kKmPerStatuteMile, kKmPerNauticalMile};
    const double metres = d * kmPerLongUnit[longUnit] * kMetresPerKm;
    static const double perMetre[] = {1, kInchesPerMetre, kFeetPerMetre};
    shortValue = metres * perMetre[shortUnit];
  }
  return TruncatedText(shortValue) + shortSuffixes[shortUnit];
}

std::string FormatDistanceWithTime(double d, const std::string& timeText, const UnitSettings& units) {
  return FormatDistanceAdaptive(d, units) + "\r\n" + timeText;
}

std::string FormatShortLength(double metres, const UnitSettings& units, ShortLengthForm form) {
  switch (Choice(units.dmvs, 3)) {
    case 1:
      return FixedText(metres * kInchesPerMetre, 2) + "i";
    case 2:
      return FixedText(metres * kFeetPerMetre, 2) + (form == ShortLengthForm::Statistics ? "ft" : "f");
    default:
      return FixedText(metres, 2) + "m";
  }
}

std::string FormatAltitudeLine(double metres, const UnitSettings& units) {
  return "Z: " + FormatShortLength(metres, units);
}

std::string FormatCoordinateLine(int axis, double value, double utmEasting, double utmNorthing,
                                 const UnitSettings& units) {
  const std::string prefix = axis == kAxisLongitude ? "X: " : "Y: ";
  switch (Choice(units.xmv, 3)) {
    case 1:
      return prefix + FixedText(value, 7);
    case 2:
      return prefix + TruncatedText(axis == kAxisLongitude ? utmNorthing : utmEasting);
    default:
      return prefix + DMSText(value, axis);
  }
}

std::string FormatPositionBox(double x, double y, double z, unsigned cellId, const UnitSettings& units) {
  const int form = Choice(units.xmv, 3);
  if (form == 2) return {};
  const std::string xText = form == 0 ? DMSText(x, kAxisLongitude) : FixedText(x, 7);
  const std::string yText = form == 0 ? DMSText(y, kAxisLatitude) : FixedText(y, 7);
  return "X: " + xText + "\r\nY: " + yText + "\r\nZ: " + FixedText(z, 2) + "\r\nC: " + std::to_string(cellId);
}

std::string FormatDuration(uint64_t seconds) {
  const uint64_t s = seconds % 60, totalMinutes = seconds / 60;
  return PaddedText(totalMinutes / 60, 2) + ':' + PaddedText(totalMinutes % 60, 2) + ':' + PaddedText(s, 2);
}

double ShortToLongDistance(double value, int dmvl) {
  switch (Choice(dmvl, 3)) {
    case 1:
      return value / kInchesPerStatuteMile;
    case 2:
      return value / kFeetPerNauticalMile;
    default:
      return value / kMetresPerKm;
  }
}

}  // namespace norvane
