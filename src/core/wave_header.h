#pragma once

#include <array>
#include <cstdint>

namespace norvane {

// The 44-byte header of a RIFF WAVE file holding `dataBytes` of integer PCM: "RIFF", 36 + data
// length, "WAVE", the "fmt " chunk of 16 bytes (format 1, channels, rate, bytes per second, block
// align, bits per sample), "data" and the data length; all numbers little-endian. A sample takes
// whole bytes (12 bits take two). Any thread.
std::array<uint8_t, 44> WaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample, uint32_t dataBytes);

}  // namespace norvane
