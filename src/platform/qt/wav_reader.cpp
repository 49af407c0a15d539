/*
 * Walks the chunks of a RIFF WAVE file held in memory, starting after the 12-byte RIFF header, and
 * returns where its samples lie and how they are laid out. Get16 and Get32 read little-endian
 * fields at any byte address, and Fail stores the optional reason and returns nothing, so each
 * rejection is a single return. The format chunk fills the WavPcm and must come before the data
 * chunk, which ends the walk.
 */
#include "platform/qt/wav_reader.h"

#include <cstring>

namespace norvane {

namespace {

uint32_t Get32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
uint16_t Get16(const uint8_t* at) {
  return uint16_t(at[0] | at[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUID of integer PCM in an extensible format chunk: 00000001-0000-0010-8000-00aa00389b71.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::optional<WavPcm> Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

}  // namespace

std::optional<WavPcm> ReadWavPcm(std::span<const uint8_t> file, std::string* why) {
  const uint8_t* p = file.data();
  const size_t size = file.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return Fail(why, "is not a RIFF WAVE file");
  WavPcm pcm;
  bool haveFormat = false;
  size_t at = 12;
  // Runs while a whole 8-byte chunk header remains; `at` never passes `size`, so the subtraction
  // cannot wrap.
  while (size - at >= 8) {
    const uint8_t* chunk = p + at;
    const size_t length = Get32(chunk + 4);
    const size_t body = at + 8;
    const size_t left = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // tag, channels, rate, bytes per second, block align, bits per sample
      if (length < 16 || left < 16) return Fail(why, "has a broken format chunk");
      const uint8_t* f = p + body;
      uint16_t tag = Get16(f);
      if (tag == kFormatExtensible) {
        // size of the extension (22), valid bits, channel mask, sub-format GUID
        if (length < 40 || left < 40 || std::memcmp(f + 24, kPcmSubFormat, 16) != 0)
          return Fail(why, "does not hold PCM samples");
        tag = kFormatPcm;
      }
      if (tag != kFormatPcm) return Fail(why, "does not hold PCM samples");
      pcm.channels = Get16(f + 2);
      pcm.sampleRate = Get32(f + 4);
      pcm.bitsPerSample = Get16(f + 14);
      uint16_t blockAlign = Get16(f + 12);
      if (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16)
        return Fail(why, "holds samples of a size other than 8 or 16 bits");
      if (pcm.channels < 1 || pcm.channels > 2) return Fail(why, "holds more than two channels");
      if (pcm.sampleRate < 1000 || pcm.sampleRate > 192000) return Fail(why, "has an unplayable sample rate");
      // Two channels of 16 bits need a block align of 2 * 16 / 8 = 4.
      if (blockAlign != pcm.channels * pcm.bitsPerSample / 8) return Fail(why, "has a broken format chunk");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail(why, "has its sound data before its format");
      const size_t frame = size_t(pcm.channels) * pcm.bitsPerSample / 8;
      // Trimmed to the bytes present, then to whole frames: a chunk claiming 1000 bytes with 601
      // left, at 4 bytes a frame, gives 600.
      size_t bytes = length < left ? length : left;
      bytes -= bytes % frame;
      if (bytes == 0) return Fail(why, "holds no sound");
      pcm.dataOffset = body;
      pcm.dataBytes = bytes;
      return pcm;
    }
    // A skipped chunk that runs past the end stops the walk.
    if (length > left) break;
    // A chunk of length 3 puts the next header at body + 4.
    at = body + length + (length & 1);  // chunks are padded to an even length
    if (at > size) break;
  }
  return Fail(why, haveFormat ? "holds no sound" : "has no format chunk");
}

}  // namespace norvane
