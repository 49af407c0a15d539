/*
 * Turns the gathered statistics into pairs of a label and a formatted value, and lays them into a
 * two-column list that is rebuilt from scratch on each fill.
 */
#include "views/statistics.h"

#include "core/number_text.h"

namespace norvane {

namespace {

std::string HourMinute(const SYSTEMTIME& t) {
  // Seconds are dropped, and both parts are zero-padded: 6:05 becomes "06:05".
  return PaddedText(t.wHour, 2) + ":" + PaddedText(t.wMinute, 2);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StatisticsRows(const StatisticsInput& in, const TextTable& texts) {
  const UnitSettings& u = in.units;
  auto label = [&](unsigned id) { return texts.Text(id); };
  // The rows follow display order, not id order: the 3D distances 935 and 936 sit after 927, next
  // to the 2D ones.
  return {
      {label(921), FormatDuration(in.upSeconds)},
      {label(922), FormatDuration(in.runSeconds)},
      {label(923), FormatDuration(in.trackSeconds)},
      {label(924), FormatSpeedWithUnit(in.maxSpeed, u)},
      {label(925), FormatShortLength(in.maxAltitude, u, ShortLengthForm::Statistics)},
      {label(926), FormatLongDistance(in.totalDistance, u)},
      {label(927), FormatLongDistance(in.trackDistance, u)},
      {label(935), FormatLongDistance(in.totalDistance3D, u)},
      {label(936), FormatLongDistance(in.trackDistance3D, u)},
      {label(928), HourMinute(in.sunrise)},
      {label(929), HourMinute(in.sunset)},
      {label(930), FixedText(in.moonIllumination, 2) + "%"},
      {label(931), FixedText(in.pdop, 2)},
      {label(932), FixedText(in.hdop, 2)},
      {label(933), FixedText(in.vdop, 2)},
      {label(934), FixedText(in.magneticVariation, 2)},
  };
}

void FillStatistics(ListControl& list, const StatisticsInput& input, const TextTable& texts) {
  // Clearing first stops repeated fills from adding the rows again.
  list.Clear();
  for (const auto& [name, value] : StatisticsRows(input, texts)) list.AddRow({name, value});
  list.AutoSizeColumns();
}

}  // namespace norvane
