// "Send Position as GPWPL": the sentence built from the fix and its checksum.
#include "gps/gpwpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {
namespace {

// Only longitude x and latitude y are set; every other field keeps its default.
GPS_CURRENT At(double x, double y) {
  GPS_CURRENT fix;
  fix.x = x;
  fix.y = y;
  return fix;
}

TEST(Gpwpl, SentenceFieldsAndChecksum) {
  struct Case {
    double x, y;
    const char* expected;
  };
  // Latitude 48.5 is 48 degrees 30 minutes, written 4830.000,N. Longitude 11.25 is 11 degrees 15
  // minutes, padded to three degree digits as 01115.000,E. Negative values give S and W with the
  // magnitude.
  const Case cases[] = {
      {11.25, 48.5, "$GPWPL,4830.000,N,01115.000,E,CUR*04"},
      {11.25, 48.1, "$GPWPL,4806.000,N,01115.000,E,CUR*01"},  // minutes keep two digits
      {-70.504166667, -33.758333333, "$GPWPL,3345.500,S,07030.250,W,CUR*07"},
  };
  for (const Case& c : cases) EXPECT_EQ(GpwplSentence(At(c.x, c.y)), c.expected) << c.x << "," << c.y;
}

TEST(Gpwpl, MinutesThatRoundUpCarryIntoTheDegree) {
  // 0.99999999 degrees is 59.9999994 minutes, which rounds to 60.000 at three decimals, so it is
  // written as 11 degrees and 00.000 minutes.
  std::string s = GpwplSentence(At(10.99999999, 0));
  EXPECT_EQ(s.substr(0, 27), "$GPWPL,0000.000,N,01100.000") << s;
}

TEST(Gpwpl, ChecksumCoversTheTextBetweenDollarAndAsterisk) {
  // The checksum skips the leading $ and stops at *, so the sentence gives the same value with or
  // without its checksum suffix, and a lone $ gives 0.
  EXPECT_EQ(NmeaChecksum("$GPRMC,120000,A,0000.0000,N,0000.0000,E,022.4,315.0,010107,003.1,W*6A"), 0x51u);
  EXPECT_EQ(NmeaChecksum("$GPRMC,120000,A,0000.0000,N,0000.0000,E,022.4,315.0,010107,003.1,W"), 0x51u);
  EXPECT_EQ(NmeaChecksum("$"), 0u);
}

TEST(Gpwpl, SentOnlyWhenTheProtocolIsNmea) {
  std::vector<std::string> written;
  auto write = [&](std::string_view bytes) {
    written.emplace_back(bytes);
    return true;
  };
  // Only the NMEA protocol writes anything, and the result follows the write callback's return
  // value.
  EXPECT_TRUE(SendPositionAsGpwpl(At(11.25, 48.5), kProtocolNmea, write));
  EXPECT_FALSE(SendPositionAsGpwpl(At(11.25, 48.5), kProtocolSirfBinary, write));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], "$GPWPL,4830.000,N,01115.000,E,CUR*04");  // no line end
  EXPECT_FALSE(SendPositionAsGpwpl(At(11.25, 48.5), kProtocolNmea, [](std::string_view) { return false; }));
}

}  // namespace
}  // namespace norvane
