#pragma once

#include <atomic>

namespace norvane {

// The low and the high speed limit in km/h, 0 for none; both 0 at start and never stored. The
// navigation step replaces the high limit with a route point's limit on the GPS reader thread
// while the UI thread draws the speed and the Speed Limits dialog steps them: any thread.
class SpeedLimits {
 public:
  int Low() const { return low_.load(); }
  int High() const { return high_.load(); }
  void SetLow(int kmh) { low_.store(kmh); }
  void SetHigh(int kmh) { high_.store(kmh); }

  // True when the speed lies within the limits: not below a low limit, not above a high one.
  bool Within(double speedKmh) const {
    const int low = Low(), high = High();
    return !((low != 0 && speedKmh < low) || (high != 0 && speedKmh > high));
  }

 private:
  std::atomic<int> low_{0}, high_{0};
};

}  // namespace norvane
