/*
 * Keeps the figures of a sport session. Start and Stop toggle the run flag that Tick checks. Tick
 * adds the timer's seconds to the total time, and to the run time or the pause time. Sample takes
 * each fix's speed and altitude and closes a lap automatically. AddDistance sums the distances.
 * Lap and Sample share lapStart_, a point on the total clock. FillSportList builds the 13-row list
 * once, and RefreshSport rewrites its value cells.
 */
#include "views/sport.h"

#include <cmath>

#include "core/geodesy.h"
#include "core/number_text.h"
#include "core/units.h"

namespace norvane {

bool SportTiming::Start(const GPS_CURRENT& fix) {
  // While running, a Start is ignored and the lap point is left where it is.
  if (running_) return false;
  running_ = true;
  lapX_ = fix.x, lapY_ = fix.y, lapZ_ = fix.z;
  lapStart_ = 0;
  return true;
}

bool SportTiming::Stop() {
  if (!running_) return false;
  running_ = false;
  return true;
}

// The run flag and the lap point keep their values; only the figures and the counters are cleared.
void SportTiming::Reset() {
  results_ = {};
  speedSamples_ = altitudeSamples_ = laps_ = 0;
  lapStart_ = 0;
}

void SportTiming::Lap() {
  SportFigures& lap = results_.lap;
  // The current lap time is measured on the total clock from the start of the lap.
  lap.first = results_.time.first - lapStart_;
  // A best time of 0 means no lap has been recorded yet, so the first lap always becomes the best.
  if (lap.first < lap.second || lap.second == 0) lap.second = lap.first;
  // This is a running mean: with 2 laps averaging 60 s, a 90 s lap gives (120 + 90) / 3 = 70.
  lap.third = (float(laps_) * lap.third + lap.first) / float(laps_ + 1);
  ++laps_;
}

void SportTiming::Sample(const GPS_CURRENT& fix, int smv) {
  SportFigures& speed = results_.speed;
  speed.first = float(SpeedInUnit(fix, smv));
  if (speed.first > speed.second) speed.second = speed.first;
  // Zero speeds still count toward the maximum but are kept out of the average, which stays the
  // average moving speed.
  if (speed.first != 0) {
    speed.third = (float(speedSamples_) * speed.third + speed.first) / float(speedSamples_ + 1);
    ++speedSamples_;
  }
  SportFigures& altitude = results_.altitude;
  altitude.first = float(fix.z);
  if (altitude.first > altitude.second) altitude.second = altitude.first;
  altitude.third = (float(altitudeSamples_) * altitude.third + altitude.first) / float(altitudeSamples_ + 1);
  ++altitudeSamples_;

  const float total = results_.time.first;
  // A lap closes automatically once at least 5 s have passed since the lap start and the fix is
  // within 0.01 km of the lap point.
  if (total - lapStart_ >= 5 &&
      Distance2D(float(fix.x), float(fix.y), float(lapX_), float(lapY_), kKilometres, 0) <= 0.01) {
    lapX_ = fix.x, lapY_ = fix.y, lapZ_ = fix.z;
    // Lap reads the old lapStart_, so the start is moved only after the lap is closed.
    Lap();
    lapStart_ = total;
  }
}

void SportTiming::AddDistance(double distance2D, double distance3D) {
  results_.distance.first += float(distance2D);
  results_.distance3D.first += float(distance3D);
}

void SportTiming::Tick(unsigned seconds) {
  if (!running_) return;
  results_.time.first += float(seconds);
  // Whether the user is moving is decided by the last sampled speed, not by the interval itself.
  if (results_.speed.first > 0)
    results_.time.second += float(seconds);
  else
    results_.time.third += float(seconds);
}

namespace {

std::string Number(float value) {
  return FixedText(value, 2);
}

std::string Time(float seconds) {
  // A zero or negative duration shows as 0; fractions of a second are dropped.
  return FormatDuration(seconds > 0 ? uint64_t(seconds) : 0);
}

}  // namespace

void FillSportList(ListControl& list, const TextTable& texts, const SportResults& results) {
  list.SetVisible(false);
  list.Clear();
  // Ids 950 to 962 give the 13 rows, with empty value cells to fill later.
  for (unsigned id = 950; id <= 962; ++id) list.AddRow({texts.Text(id), "", "", ""});
  const char* headings[3][3] = {{"Cur", "Max", "Avg"}, {"Total", "Run", "Pause"}, {"Cur", "Best", "Avg"}};
  const int headingRows[3] = {0, 8, 11};
  for (int h = 0; h < 3; ++h)
    for (int column = 0; column < 3; ++column) list.SetCell(headingRows[h], column + 1, headings[h][column]);
  RefreshSport(list, results);
  list.AutoSizeColumns();
  list.SetVisible(true);
}

void RefreshSport(ListControl& list, const SportResults& r) {
  // The guard skips lists that FillSportList has not built.
  if (list.RowCount() < 13) return;
  auto put = [&](int row, std::initializer_list<std::string> cells) {
    // Values start at column 1, because column 0 holds the row labels.
    int column = 1;
    for (const std::string& cell : cells) list.SetCell(row, column++, cell);
  };
  put(1, {Number(r.speed.first), Number(r.speed.second), Number(r.speed.third)});
  put(2, {Number(r.distance.first)});
  put(3, {Number(r.altitude.first), Number(r.altitude.second)});
  put(4, {Number(r.calories.first)});
  put(5, {Number(r.distance3D.first)});
  put(9, {Time(r.time.first), Time(r.time.second), Time(r.time.third)});
  put(12, {Time(r.lap.first), Time(r.lap.second), Time(r.lap.third)});
}

}  // namespace norvane
