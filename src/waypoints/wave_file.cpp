/*
 * Writes a WAVE file as a header built from the format and the data length, followed by the raw
 * sample bytes, both streamed through one atomic save.
 */
#include "waypoints/wave_file.h"

#include <string_view>

#include "files/atomic_save.h"

namespace norvane {

bool WriteWaveFile(const std::string& path, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                   std::span<const uint8_t> data, std::string* why) {
  const auto header = WaveHeader(sampleRate, channels, bitsPerSample, uint32_t(data.size()));
  const files::SaveResult result = files::SaveAtomically(path, [&](const files::ByteSink& sink) {
    // The && stops after a failed header write, so no samples go to a sink that has already
    // failed.
    return sink(std::string_view(reinterpret_cast<const char*>(header.data()), header.size())) &&
           sink(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  });
  // `why` is set only on failure.
  if (!result.ok && why) *why = result.why;
  return result.ok;
}

}  // namespace norvane
