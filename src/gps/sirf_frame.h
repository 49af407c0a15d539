#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace norvane {

inline constexpr uint8_t kSirfStart1 = 0xA0, kSirfStart2 = 0xA2;
inline constexpr uint8_t kSirfEnd1 = 0xB0, kSirfEnd2 = 0xB3;
// Start sequence, length, checksum and end sequence around the payload.
inline constexpr size_t kSirfFrameOverhead = 8;
inline constexpr size_t kSirfMaxPayload = 2036;

// One received binary frame as it is handed on: the start word (0xA0A2), the payload length and
// the payload, whose byte 0 is the message id. Only payloadLength bytes are meaningful.
struct SirfFrameRecord {
  uint16_t startWord = 0;
  uint16_t payloadLength = 0;
  uint8_t payload[kSirfMaxPayload] = {};
};

// The checksum of a payload: the sum of its bytes kept to the low 15 bits.
uint16_t SirfChecksum(std::span<const uint8_t> payload);

// Frames a payload for the receiver: A0 A2, length (big-endian), payload, checksum (big-endian),
// B0 B3.
std::vector<uint8_t> BuildSirfFrame(std::span<const uint8_t> payload);

// Big-endian reads from a payload.
inline uint16_t SirfU16(const uint8_t* p) {
  return uint16_t((p[0] << 8) | p[1]);
}
inline int16_t SirfS16(const uint8_t* p) {
  return int16_t(SirfU16(p));
}
inline int32_t SirfS32(const uint8_t* p) {
  return int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]));
}

}  // namespace norvane
