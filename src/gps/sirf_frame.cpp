/*
 * Computes the 15-bit SiRF payload checksum and wraps a payload in start bytes, big-endian length,
 * checksum and end bytes, ready to send.
 */
#include "gps/sirf_frame.h"

namespace norvane {

uint16_t SirfChecksum(std::span<const uint8_t> payload) {
  uint32_t sum = 0;
  for (uint8_t b : payload) sum += b;
  return uint16_t(sum & 0x7FFF);
}

std::vector<uint8_t> BuildSirfFrame(std::span<const uint8_t> payload) {
  std::vector<uint8_t> frame;
  frame.reserve(payload.size() + kSirfFrameOverhead);
  size_t length = payload.size();
  uint16_t checksum = SirfChecksum(payload);
  // Example: a 24-byte payload gives length bytes 00 18 and a 32-byte frame.
  frame.insert(frame.end(), {kSirfStart1, kSirfStart2, uint8_t(length >> 8), uint8_t(length)});
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.insert(frame.end(), {uint8_t(checksum >> 8), uint8_t(checksum), kSirfEnd1, kSirfEnd2});
  return frame;
}

}  // namespace norvane
