/*
 * Pins down the on-disk formats and helper arithmetic of the waypoint module: the 44-byte WAV
 * header and WAV writer, the ring of points around a centre, the point-count and distance-unit
 * parsers, the XML sightseeing file, and the fixed-size name field of a waypoint record. Each test
 * builds values or files in a scratch directory from waypoints_rig.h and reads them back byte for
 * byte or field by field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "waypoints/around.h"
#include "waypoints/sightseeing_file.h"
#include "waypoints/wave_file.h"
#include "waypoints_rig.h"

namespace norvane::test {
namespace {

// The expected bytes are little-endian; the RIFF size at bytes 4 to 7 is 36 plus the data length,
// so 110286 becomes CE AE 01 00.
TEST(WaveFile, HeaderOfAVoiceNote) {
  // 5 s of 11025 Hz mono 16-bit PCM
  const std::array<uint8_t, 44> expected = {'R',  'I',  'F',  'F',  0xCE, 0xAE, 0x01, 0x00,  // 36 + 110250
                                            'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',
                                            0x10, 0x00, 0x00, 0x00,  // fmt chunk of 16 bytes
                                            0x01, 0x00, 0x01, 0x00,  // PCM, mono
                                            0x11, 0x2B, 0x00, 0x00,  // 11025 samples per second
                                            0x22, 0x56, 0x00, 0x00,  // 22050 bytes per second
                                            0x02, 0x00, 0x10, 0x00,  // block align 2, 16 bits
                                            'd',  'a',  't',  'a',  0xAA, 0xAE, 0x01, 0x00};  // 110250 bytes of data
  EXPECT_EQ(WaveHeader(11025, 1, 16, 110250), expected);
  // stereo 8-bit: the rate and block alignment follow the format
  const auto stereo = WaveHeader(8000, 2, 8, 10);
  EXPECT_EQ(stereo[4], 46);
  // Byte rate is rate times channels times bits over 8: 8000 × 2 × 1 = 16000, read as a
  // little-endian 16-bit value from bytes 28 and 29.
  EXPECT_EQ(stereo[28] | stereo[29] << 8, 16000);
  EXPECT_EQ(stereo[32], 2);
  EXPECT_EQ(stereo[34], 8);
}

TEST(WaveFile, WritesHeaderAndDataAndKeepsOldFileOnFailure) {
  WaypointDir dir;
  const std::vector<uint8_t> data = {1, 2, 3, 4};
  // Four data bytes give a 48-byte file: the header built for a data length of 4, then the data
  // unchanged.
  ASSERT_TRUE(WriteWaveFile(dir.File("note.wav"), 11025, 1, 16, data));
  const std::string bytes = dir.Read("note.wav");
  ASSERT_EQ(bytes.size(), 48u);
  const auto header = WaveHeader(11025, 1, 16, 4);
  EXPECT_EQ(bytes.substr(0, 44), std::string(header.begin(), header.end()));
  EXPECT_EQ(bytes.substr(44), std::string("\x01\x02\x03\x04"));
  std::string why;
  // A path under a folder that does not exist must fail and leave a reason in the optional
  // out-string.
  EXPECT_FALSE(WriteWaveFile(dir.File("missing/note.wav"), 11025, 1, 16, data, &why));
  EXPECT_FALSE(why.empty());
}

TEST(Around, BearingsOfTheRing) {
  struct Case {
    unsigned n;
    std::vector<unsigned> bearings;
  };
  // The bearings show a whole-degree step of 360 / n, truncated, times k, with the last point
  // always at 360: for n = 7 the step is 51, so k = 5 gives 255, not 257. A single point is just
  // 360.
  const Case cases[] = {{4, {0, 90, 180, 360}}, {7, {0, 51, 102, 153, 204, 255, 360}}, {1, {360}}, {72, {}}};
  for (const Case& c : cases) {
    std::vector<unsigned> got;
    for (unsigned k = 0; k < c.n; ++k) got.push_back(AroundBearing(k, c.n));
    if (c.bearings.empty()) {
      // For 72 points the step is 5, so point 70 is at 350 and point 71 jumps to 360.
      EXPECT_EQ(got[1], 5u);
      EXPECT_EQ(got[70], 350u);
      EXPECT_EQ(got[71], 360u);
    } else {
      EXPECT_EQ(got, c.bearings) << c.n;
    }
  }
  // Arguments read as centre longitude and latitude, a radius of 1 km and 4 points; each point
  // must equal DestinationPoint at the matching bearing exactly.
  const auto ring = AroundPoints(10, 50, 1, 4);
  ASSERT_EQ(ring.size(), 4u);
  const unsigned bearings[] = {0, 90, 180, 360};
  for (size_t k = 0; k < 4; ++k) {
    const PointF2 p = DestinationPoint(10, 50, float(bearings[k]), 1);
    EXPECT_EQ(ring[k].x, p.x);
    EXPECT_EQ(ring[k].y, p.y);
  }
  // the last point closes the ring on the first
  EXPECT_NEAR(ring[3].x, ring[0].x, 1e-5);
  EXPECT_NEAR(ring[3].y, ring[0].y, 1e-5);
  EXPECT_NEAR(GreatCircleKm(10, 50, ring[1].x, ring[1].y), 1.0, 1e-3);
  // A count of zero yields no points.
  EXPECT_TRUE(AroundPoints(10, 50, 1, 0).empty());
}

TEST(Around, PointCountAndRadiusUnit) {
  // Leading spaces and trailing non-digits are tolerated; anything above 360, negative or
  // overflowing falls back to 72, while text with no leading number, or zero, gives 0.
  const std::pair<const char*, unsigned> counts[] = {
      {"4", 4},   {" 7", 7},  {"360", 360}, {"361", 72}, {"500", 72}, {"99999999999999999999", 72},
      {"-5", 72}, {"abc", 0}, {"", 0},      {"0", 0},    {"12x", 12}};
  for (auto [text, n] : counts) EXPECT_EQ(AroundPointCount(text), n) << text;
  // Unit 0 is kilometres, 1 statute miles and 2 nautical miles.
  EXPECT_DOUBLE_EQ(LongUnitToKm(2, 0), 2);
  EXPECT_DOUBLE_EQ(LongUnitToKm(2, 1), 2 * 1.609344);
  EXPECT_DOUBLE_EQ(LongUnitToKm(2, 2), 2 * 1.852);
}

// Entries are written as `w` elements with the name XML-escaped, the mark as m and coordinates
// with six decimals, and they load back in the same order.
TEST(SightseeingFile, RoundTripInOrderWithMarks) {
  WaypointDir dir;
  std::vector<WAYPOINT> sights(3);
  SetWaypointName(sights[0], "Dom & Tor");
  sights[0].x = 6.958333;
  sights[0].y = 50.941278;
  sights[0].z = 53;
  sights[0].kind = kSightVisited;
  SetWaypointName(sights[1], "Brücke");
  sights[1].x = -0.5;
  sights[1].y = 51.25;
  // Only x is set, so the entry is written with an empty name and zero y and z.
  sights[2].x = 1;  // nameless
  ASSERT_TRUE(SaveSightseeingFile(dir.File("walk.nss"), sights));
  const std::string text = dir.Read("walk.nss");
  EXPECT_NE(text.find("<w n=\"Dom &amp; Tor\" m=\"1\" x=\"6.958333\" y=\"50.941278\" z=\"53.000000\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<w n=\"Brücke\" m=\"0\" x=\"-0.500000\" y=\"51.250000\" z=\"0.000000\""), std::string::npos);

  std::vector<WAYPOINT> loaded;
  ASSERT_TRUE(LoadSightseeingFile(dir.File("walk.nss"), loaded));
  ASSERT_EQ(loaded.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(WaypointName(loaded[i]), WaypointName(sights[i]));
    EXPECT_DOUBLE_EQ(loaded[i].x, sights[i].x);
    EXPECT_DOUBLE_EQ(loaded[i].y, sights[i].y);
    EXPECT_DOUBLE_EQ(loaded[i].z, sights[i].z);
    EXPECT_EQ(loaded[i].kind, sights[i].kind);
  }
}

TEST(SightseeingFile, BrokenOrUnreadableFileChangesNothing) {
  WaypointDir dir;
  std::vector<WAYPOINT> sights(1);
  SetWaypointName(sights[0], "kept");
  dir.Write("broken.nss", "<?xml version=\"1.0\"?>\r\n<root><w n=\"a\" m=\"0\" x=\"1\" y=\"2\" z=\"3\">");
  // An unterminated document and a directory both fail, and the target vector keeps its old
  // contents.
  EXPECT_FALSE(LoadSightseeingFile(dir.File("broken.nss"), sights));
  EXPECT_FALSE(LoadSightseeingFile(dir.Path(), sights));  // a folder
  ASSERT_EQ(sights.size(), 1u);
  EXPECT_EQ(WaypointName(sights[0]), "kept");
  // only `w` elements are entries
  dir.Write("mixed.nss",
            "<?xml version=\"1.0\"?>\r\n<root><c n=\"x\"/><w n=\"b\" m=\"1\" x=\"1\" y=\"2\" z=\"3\"/></root>");
  // A successful load replaces the vector's contents rather than appending, and `c` elements are
  // skipped.
  ASSERT_TRUE(LoadSightseeingFile(dir.File("mixed.nss"), sights));
  ASSERT_EQ(sights.size(), 1u);
  EXPECT_EQ(WaypointName(sights[0]), "b");
  EXPECT_EQ(sights[0].kind, 1);
}

TEST(WaypointRecord, NameIsCutAtACharacterBoundary) {
  WAYPOINT w;
  std::string name(98, 'a');
  // A multi-byte character that would not fit before the terminator is dropped whole, so no half
  // character is stored.
  name += "é";  // two bytes: would end at byte 100
  SetWaypointName(w, name);
  EXPECT_EQ(WaypointName(w), std::string(98, 'a'));
  SetWaypointName(w, "short");
  EXPECT_EQ(WaypointName(w), "short");
  // Byte 99 stays zero after a shorter name.
  EXPECT_EQ(w.name[99], '\0');
}

}  // namespace
}  // namespace norvane::test
