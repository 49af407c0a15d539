// Sound files chosen by the user (alarm sounds, cue replacements, voice notes): any bytes must
// read without faults, and what reads as PCM must lie inside the file in whole frames.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/qt/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto wav = norvane::ReadWavPcm(std::span(data, size), &why);
  if (!wav) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const size_t frame = size_t(wav->channels) * wav->bitsPerSample / 8;
  if (frame == 0 || wav->dataBytes == 0 || wav->dataBytes % frame != 0) __builtin_trap();
  if (wav->dataOffset > size || wav->dataBytes > size - wav->dataOffset) __builtin_trap();
  volatile uint8_t last = data[wav->dataOffset + wav->dataBytes - 1];  // inside the file
  (void)last;
  return 0;
}
