#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace norvane {

// The 44-byte header of a RIFF WAVE file of PCM: "RIFF", 36 + data length, "WAVE", the "fmt "
// chunk of 16 bytes (format 1, channels, rate, bytes per second, block align, bits per sample),
// "data" and the data length; all numbers little-endian.
std::array<uint8_t, 44> WaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample, uint32_t dataBytes);

// Writes the header and the samples to `path` through the atomic save (a new file is the user's
// alone). False, with `why` saying so, when it could not be written; the old file then stays.
bool WriteWaveFile(const std::string& path, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                   std::span<const uint8_t> data, std::string* why = nullptr);

}  // namespace norvane
