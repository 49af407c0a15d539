#include "waypoints/wave_file.h"

#include <string_view>

#include "files/atomic_save.h"

namespace norvane {

namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace

std::array<uint8_t, 44> WaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample, uint32_t dataBytes) {
  std::array<uint8_t, 44> h{};
  const uint16_t blockAlign = uint16_t(channels * (bitsPerSample / 8));
  std::copy_n("RIFF", 4, h.begin());
  Put32(&h[4], 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h.begin() + 8);
  Put32(&h[16], 16);
  Put16(&h[20], 1);  // PCM
  Put16(&h[22], channels);
  Put32(&h[24], sampleRate);
  Put32(&h[28], sampleRate * blockAlign);
  Put16(&h[32], blockAlign);
  Put16(&h[34], bitsPerSample);
  std::copy_n("data", 4, h.begin() + 36);
  Put32(&h[40], dataBytes);
  return h;
}

bool WriteWaveFile(const std::string& path, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                   std::span<const uint8_t> data, std::string* why) {
  const auto header = WaveHeader(sampleRate, channels, bitsPerSample, uint32_t(data.size()));
  const files::SaveResult result = files::SaveAtomically(path, [&](const files::ByteSink& sink) {
    return sink(std::string_view(reinterpret_cast<const char*>(header.data()), header.size())) &&
           sink(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  });
  if (!result.ok && why) *why = result.why;
  return result.ok;
}

}  // namespace norvane
