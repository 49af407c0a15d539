#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace norvane {

// Where the samples of a RIFF WAVE file are and how to play them: integer PCM, 8-bit unsigned or
// 16-bit signed little-endian, one or two channels.
struct WavPcm {
  uint32_t sampleRate = 0;
  uint16_t channels = 0;
  uint16_t bitsPerSample = 0;
  size_t dataOffset = 0;  // of the first sample in the file
  size_t dataBytes = 0;   // whole frames only
};

// Reads the chunks of a RIFF WAVE file held in memory. The format chunk must come before the data
// chunk; other chunks are passed over. A data chunk that claims more than the file holds (a
// recording that was never finished) gives the frames that are there. Anything else (not RIFF
// WAVE, compressed or floating-point samples, other sample sizes, more than two channels, no
// frames) gives nothing and, when `why` is given, the reason as the end of a sentence ("is not a
// RIFF WAVE file").
std::optional<WavPcm> ReadWavPcm(std::span<const uint8_t> file, std::string* why = nullptr);

}  // namespace norvane
