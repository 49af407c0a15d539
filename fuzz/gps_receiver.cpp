// Feeds arbitrary bytes through the receiver's framing and parsers, cut into reads of varying
// size. Leading '#' lines (the comments of the gpsd captures used as seeds) are skipped.
#include "gps/gps_receiver.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace norvane;

// Runs each Send or Post callback at once on the calling thread, so work the receiver hands to the
// UI thread executes within the same input.
class NullUiThread : public UiThread {
 public:
  void Send(const std::function<void()>& fn) override { fn(); }
  void Post(std::function<void()> fn) override { fn(); }
};

class NullSound : public Sound {
 public:
  void PlayCue(const std::string&) override {}
  void PlayFile(const std::string&) override {}
  void Stop() override {}
  bool Record(const std::string&, unsigned) override { return false; }
};

// Each TickCount call advances by 37, so time-based logic in the receiver sees time pass. The
// dates are zeroed, and setting the system time always fails.
class StepClock : public Clock {
 public:
  uint32_t tick = 0;
  uint32_t TickCount() override { return tick += 37; }
  SYSTEMTIME LocalTime() override { return {}; }
  SYSTEMTIME SystemTime() override { return {}; }
  bool SetSystemTime(const SYSTEMTIME&, std::string&) override { return false; }
  int UtcMinusLocalMinutes() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t start = 0;
  // A '#' line with no newline consumes the rest of the input, leaving nothing to feed.
  while (start < size && data[start] == '#') {
    while (start < size && data[start] != '\n') ++start;
    if (start < size) ++start;
  }
  // The seed depends only on the size, so one input always gets the same settings and read sizes.
  // For example, seed >> 28 is 0 to 15 and % 4 gives modes 0 to 3; the UTC bias spans -750 to 749.
  uint32_t seed = uint32_t(size) * 2654435761u;
  NullUiThread ui;
  NullSound sound;
  StepClock clock;
  GpsReceiverSettings settings;
  settings.batterySaveMode = int(seed >> 28) % 4;
  settings.acceptOtherTalkers = (seed >> 27) & 1;
  settings.altitudeFromField11 = (seed >> 26) & 1;
  settings.speedUnit = int(seed >> 24) % 4;
  settings.utcBiasMinutes = int(seed >> 16) % 1500 - 750;
  GpsReceiverHooks hooks;
  size_t seen = 0;
  // The hooks only add up sizes so each delivered message and dropped chunk is touched; the sum is
  // never checked.
  hooks.onGpsData = [&](const GpsMessage& m) { seen += m.sentence.size() + (m.frame ? m.frame->payloadLength : 0); };
  hooks.droppedChunk = [&](std::string_view text) { seen += text.size(); };
  GpsReceiver receiver(ui, sound, clock, settings, hooks);
  receiver.ResetStream((seed >> 23) & 1);  // a trusted stream skips the checksum check
  for (size_t pos = start; pos < size;) {
    // A linear congruential step picks each read size between 1 and 700, cut to the bytes that
    // remain.
    seed = seed * 1664525u + 1013904223u;
    size_t n = 1 + (seed >> 8) % 700;
    if (n > size - pos) n = size - pos;
    receiver.FeedReceivedBytes(data + pos, n);
    pos += n;
  }
  // A final call with a null pointer and no bytes, which the receiver must accept.
  receiver.FeedReceivedBytes(nullptr, 0);
  return 0;
}
