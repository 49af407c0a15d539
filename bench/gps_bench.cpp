// The reader's hot path: a receiver capture fed through the framing and the parser in reads of
// 4096 bytes, as the reader thread hands them over. Reports sentences (and frames) per second;
// gpsd's own decoder reads about 217,000 NMEA sentences a second on this kind of machine.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gps/gps_receiver.h"

namespace {

using namespace norvane;

class InlineUiThread : public UiThread {
 public:
  void Send(const std::function<void()>& fn) override { fn(); }
  void Post(std::function<void()> fn) override { fn(); }
};

class SilentSound : public Sound {
 public:
  void PlayCue(const std::string&) override {}
  void PlayFile(const std::string&) override {}
  void Stop() override {}
  bool Record(const std::string&, unsigned) override { return false; }
};

class StillClock : public Clock {
 public:
  uint32_t TickCount() override { return 0; }
  SYSTEMTIME LocalTime() override { return {}; }
  SYSTEMTIME SystemTime() override { return {}; }
  bool SetSystemTime(const SYSTEMTIME&, std::string&) override { return false; }
  int UtcMinusLocalMinutes() override { return 0; }
};

std::string Capture(const std::string& name) {
  std::ifstream in(std::string(NORVANE_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Feed(benchmark::State& state, const std::string& name) {
  std::string data = Capture(name);
  if (data.empty()) {
    state.SkipWithError(("no capture " + name).c_str());
    return;
  }
  InlineUiThread ui;
  SilentSound sound;
  StillClock clock;
  GpsReceiverHooks hooks;
  size_t messages = 0;
  hooks.onGpsData = [&](const GpsMessage&) { ++messages; };
  GpsReceiver receiver(ui, sound, clock, {}, hooks);
  for (auto _ : state) {
    for (size_t pos = 0; pos < data.size(); pos += 4096)
      receiver.FeedReceivedBytes(std::string_view(data).substr(pos, 4096));
  }
  state.SetItemsProcessed(int64_t(messages));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void BM_NmeaCapture(benchmark::State& state) {
  Feed(state, "nmea/haicom-305N.log");
}
BENCHMARK(BM_NmeaCapture);

void BM_SirfCapture(benchmark::State& state) {
  Feed(state, "sirf/bu303-moving.log");
}
BENCHMARK(BM_SirfCapture);

}  // namespace

BENCHMARK_MAIN();
