#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/wave_header.h"

namespace norvane {

// Writes the header and the samples to `path` through the atomic save (a new file is the user's
// alone). False, with `why` saying so, when it could not be written; the old file then stays.
bool WriteWaveFile(const std::string& path, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                   std::span<const uint8_t> data, std::string* why = nullptr);

}  // namespace norvane
