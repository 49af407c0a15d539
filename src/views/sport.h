#pragma once

#include <cstdint>

#include "core/text.h"
#include "gps/gps_types.h"
#include "platform/list_control.h"

namespace norvane {

// The sport commands of menu 81.
inline constexpr int kCmdSportReset = 1511, kCmdSportSave = 1512, kCmdSportStart = 1521, kCmdSportLap = 1522,
                     kCmdSportStop = 1523;

// Three figures of one sport record.
struct SportFigures {
  float first = 0, second = 0, third = 0;
};

// The seven sport records (speed, distance, altitude, calories, 3D distance, time, lap).
struct SportResults {
  SportFigures speed;       // current, maximum, average of the non-zero speeds (smv unit)
  SportFigures distance;    // current (long unit)
  SportFigures altitude;    // current, maximum, average (metres)
  SportFigures calories;    // never computed: always 0
  SportFigures distance3D;  // current (long unit)
  SportFigures time;        // total, run, pause (seconds)
  SportFigures lap;         // current lap time, best lap time, average lap time (seconds)
};

// Sport timing: the results, the run flag, the lap start and the sample counters. UI thread.
class SportTiming {
 public:
  const SportResults& Results() const { return results_; }
  bool Running() const { return running_; }

  // 1521 "Start": ignored while running; otherwise the lap starts here at time 0. True when it
  // started (the caller restarts timer 2 at 1 s).
  bool Start(const GPS_CURRENT& fix);
  // 1523 "Stop": true when it was running (the caller restarts timer 2 at 5 s).
  bool Stop();
  // 1511 "Reset": every record 0.
  void Reset();
  // 1522 "Force Lap" and the automatic lap: the current lap, the best, the running average.
  void Lap();
  // Every fix while running: speed (smv unit), altitude, the automatic lap (5 s on and within
  // 10 m of the lap start).
  void Sample(const GPS_CURRENT& fix, int smv);
  // The distance since the previous fix (long unit), 2D and 3D.
  void AddDistance(double distance2D, double distance3D);
  // Timer 2 while running: the total time, and the run time while moving, else the pause time.
  void Tick(unsigned seconds);

 private:
  SportResults results_;
  bool running_ = false;
  double lapX_ = 0, lapY_ = 0, lapZ_ = 0;
  float lapStart_ = 0;  // seconds on the total clock
  unsigned speedSamples_ = 0, altitudeSamples_ = 0, laps_ = 0;
};

// The sport list: 13 rows (labels 950 to 962 of the text table), three value columns; the
// heading rows 0, 8 and 11. The list is hidden while it is filled. UI thread.
void FillSportList(ListControl& list, const TextTable& texts, const SportResults& results);
// Writes the values into the rows: speed, distance, altitude, calories, 3D distance, the times,
// the laps ("%.2f", times as time texts).
void RefreshSport(ListControl& list, const SportResults& results);

}  // namespace norvane
