#pragma once

#include <array>
#include <cstdint>

namespace norvane {

// The 44-byte header of a RIFF WAVE file holding `dataBytes` of integer PCM, little-endian.
std::array<uint8_t, 44> WavHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample, uint32_t dataBytes);

}  // namespace norvane
