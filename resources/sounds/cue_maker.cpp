// Writes the built-in sound cues as small RIFF WAVE files (16-bit mono PCM, 11025 samples per
// second) into the folder given as the only argument. The build runs it and embeds the files as
// the resources ":/sounds/NAME.wav".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/wave_header.h"

namespace {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// One tone: a pitch gliding from `fromHz` to `toHz`, then a pause.
struct Tone {
  double fromHz, toHz;
  int ms, pauseMs;
  bool square;  // a harsh tone (odd harmonics) instead of a pure one
};

struct Cue {
  const char* name;
  std::vector<Tone> tones;
};

// Rising for good news, falling for bad, short pips for speed, a glide for a turn, a buzz for a
// forbidden zone.
const Cue kCues[] = {
    {"OK", {{880, 880, 110, 20, false}, {1320, 1320, 160, 0, false}}},
    {"ERR2", {{660, 660, 160, 30, false}, {440, 440, 260, 0, false}}},
    {"SPD", {{1400, 1400, 60, 50, false}, {1400, 1400, 60, 50, false}, {1400, 1400, 60, 0, false}}},
    {"TURN", {{600, 950, 220, 40, false}, {600, 950, 220, 0, false}}},
    {"FORBIDDEN", {{220, 220, 120, 40, true}, {220, 220, 120, 40, true}, {220, 220, 120, 0, true}}},
};

std::vector<int16_t> Render(const Cue& cue) {
  std::vector<int16_t> samples;
  for (const Tone& t : cue.tones) {
    const int n = t.ms * kRate / 1000;
    const int fade = kRate / 200;  // 5 ms in and out, so that no tone clicks
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      double hz = t.fromHz + (t.toHz - t.fromHz) * i / n;
      phase += 2 * kPi * hz / kRate;
      double v = std::sin(phase);
      if (t.square) v = (v >= 0 ? 1.0 : -1.0) * 0.6 + std::sin(3 * phase) * 0.2;
      double envelope = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
      samples.push_back(int16_t(std::lround(v * envelope * 12000)));
    }
    samples.insert(samples.end(), size_t(t.pauseMs * kRate / 1000), int16_t(0));
  }
  return samples;
}

bool Write(const std::string& path, const std::vector<int16_t>& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto header = norvane::WaveHeader(kRate, 1, 16, uint32_t(samples.size() * 2));
  bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
  for (int16_t s : samples) {
    unsigned char le[2] = {uint8_t(uint16_t(s) & 0xFF), uint8_t(uint16_t(s) >> 8)};
    ok = ok && std::fwrite(le, 1, 2, f) == 2;
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const Cue& cue : kCues) {
    std::string path = std::string(argv[1]) + "/" + cue.name + ".wav";
    if (!Write(path, Render(cue))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
