/*
 * Builds the 44-byte WAVE header: two helpers write little-endian 16- and 32-bit numbers at fixed
 * offsets, and WaveHeader fills the fields in file order.
 */
#include "core/wave_header.h"

#include <cstring>

namespace norvane {

namespace {

void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}

}  // namespace

std::array<uint8_t, 44> WaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample, uint32_t dataBytes) {
  std::array<uint8_t, 44> h{};
  // Bytes per sample round up: 12 bits give (12 + 7) / 8 = 2, so two channels make a block of 4.
  const uint16_t blockAlign = uint16_t(channels * ((bitsPerSample + 7) / 8));
  std::memcpy(&h[0], "RIFF", 4);
  Put32(&h[4], 36 + dataBytes);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  Put32(&h[16], 16);  // size of the format chunk
  Put16(&h[20], 1);   // integer PCM
  Put16(&h[22], channels);
  Put32(&h[24], sampleRate);
  Put32(&h[28], sampleRate * blockAlign);
  Put16(&h[32], blockAlign);
  Put16(&h[34], bitsPerSample);
  std::memcpy(&h[36], "data", 4);
  Put32(&h[40], dataBytes);
  return h;
}

}  // namespace norvane
