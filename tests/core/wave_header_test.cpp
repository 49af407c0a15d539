#include "core/wave_header.h"

#include <gtest/gtest.h>

#include <cstring>

namespace norvane {
namespace {

TEST(WaveHeader, DescribesPcm) {
  auto h = WaveHeader(22050, 1, 16, 1000);
  EXPECT_EQ(std::memcmp(h.data(), "RIFF", 4), 0);
  EXPECT_EQ(h[4] | h[5] << 8, 1036);
  EXPECT_EQ(std::memcmp(&h[8], "WAVEfmt ", 8), 0);
  EXPECT_EQ(h[16], 16);                                // format chunk size
  EXPECT_EQ(h[20], 1);                                 // PCM
  EXPECT_EQ(h[22], 1);                                 // mono
  EXPECT_EQ(h[24] | h[25] << 8, 22050);                // samples per second
  EXPECT_EQ(h[28] | h[29] << 8 | h[30] << 16, 44100);  // bytes per second
  EXPECT_EQ(h[32], 2);                                 // block align
  EXPECT_EQ(h[34], 16);
  EXPECT_EQ(std::memcmp(&h[36], "data", 4), 0);
  EXPECT_EQ(h[40] | h[41] << 8, 1000);
}

TEST(WaveHeader, ASampleTakesWholeBytes) {
  // 12-bit stereo samples take two bytes each: four bytes per frame
  auto h = WaveHeader(8000, 2, 12, 0);
  EXPECT_EQ(h[32], 4);
  EXPECT_EQ(h[28] | h[29] << 8, 32000);
  EXPECT_EQ(h[34], 12);
}

}  // namespace
}  // namespace norvane
