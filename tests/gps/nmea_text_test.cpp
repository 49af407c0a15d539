#include "gps/nmea_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace norvane {
namespace {

using Lines = std::vector<std::string_view>;

Lines Vec(const NmeaFields& f) {
  return Lines(f.field.begin(), f.field.begin() + ptrdiff_t(f.size()));
}

TEST(SplitLines, EveryLineEndEndsALineAndEmptyLinesAreSkipped) {
  struct Case {
    const char* block;
    Lines lines;
  } cases[] = {
      {"$A,1\r\n$B,2\r\n", {"$A,1", "$B,2"}},
      {"$A,1\n$B,2\n", {"$A,1", "$B,2"}},          // LF alone
      {"$A,1\r$B,2\r", {"$A,1", "$B,2"}},          // CR alone
      {"$A,1\r\r\n$B,2\r\r\n", {"$A,1", "$B,2"}},  // CR CR LF
      {"$A\r\n\r\n\n$B", {"$A", "$B"}},            // empty lines are skipped, the last line needs no end
      {"\r\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.block), c.lines) << c.block;
}

TEST(SplitFields, KeepsEmptyFieldsAndChecksum) {
  EXPECT_EQ(Vec(SplitFields("$GPGGA,,1,,*47")), (Lines{"$GPGGA", "", "1", "", "*47"}));
  EXPECT_EQ(Vec(SplitFields("$X")), (Lines{"$X"}));
  EXPECT_EQ(Vec(SplitFields("$X,")), (Lines{"$X", ""}));
  // more fields than any sentence read here: the first ones are kept
  std::string many = "$X" + std::string(100, ',');
  EXPECT_EQ(SplitFields(many).size(), NmeaFields::kMaxFields);
}

TEST(CheckNmeaChecksum, GoodBadAndAbsent) {
  struct Case {
    const char* sentence;
    NmeaChecksum result;
  } cases[] = {
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", NmeaChecksum::kGood},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", NmeaChecksum::kGood},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", NmeaChecksum::kGood},
      // line noise cut this RMC short: what is left reads as a fix at longitude 0
      {"$GPRMC,000344.03,A,4808.9992,N,4,02.3*05", NmeaChecksum::kBad},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", NmeaChecksum::kBad},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6", NmeaChecksum::kBad},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6AX", NmeaChecksum::kBad},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*G0", NmeaChecksum::kBad},
      {"$GPRMC,123519,A*", NmeaChecksum::kBad},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E", NmeaChecksum::kNone},
      {"$", NmeaChecksum::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckNmeaChecksum(c.sentence), c.result) << c.sentence;
}

TEST(ParseNmeaTime, FractionsAreFractionsOfASecond) {
  struct Case {
    const char* field;
    uint16_t hour, minute, second, milliseconds;
  } cases[] = {
      {"123519", 12, 35, 19, 0},
      {"123519.77", 12, 35, 19, 770},
      {"123519.5", 12, 35, 19, 500},
      {"123519.003", 12, 35, 19, 3},
      {"123519.4567", 12, 35, 19, 456},
      {"222509.", 22, 25, 9, 0},
      {"0102", 1, 2, 0, 0},
      {"", 0, 0, 0, 0},
      {"12a519", 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    NmeaTimeOfDay t = ParseNmeaTime(c.field);
    EXPECT_EQ(t.hour, c.hour) << c.field;
    EXPECT_EQ(t.minute, c.minute) << c.field;
    EXPECT_EQ(t.second, c.second) << c.field;
    EXPECT_EQ(t.milliseconds, c.milliseconds) << c.field;
  }
  NmeaDate d = ParseNmeaDate("230394");
  EXPECT_EQ(d.day, 23);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.year, 94);
  EXPECT_EQ(ParseNmeaDate("").day, 0);
}

TEST(NmeaNumbers, StopAtTheAsteriskLikeAtoiAndAtof) {
  EXPECT_EQ(NmeaInt("45*6A"), 45);
  EXPECT_EQ(NmeaInt("*6A"), 0);
  EXPECT_EQ(NmeaInt(" -12x"), -12);
  EXPECT_EQ(NmeaInt(""), 0);
  EXPECT_EQ(NmeaInt("99999999999999999999"), INT32_MAX);  // saturates, no overflow
  EXPECT_DOUBLE_EQ(NmeaDouble("003.1*6A"), 3.1);
  EXPECT_DOUBLE_EQ(NmeaDouble(""), 0);
  EXPECT_EQ(NmeaFloat("1e300"), INFINITY);
  EXPECT_DOUBLE_EQ(NmeaDouble(" +2.5"), 2.5);
  EXPECT_DOUBLE_EQ(NmeaDouble("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(NmeaDouble("x1"), 0);
}

// The program runs in the user's locale (Qt sets it at start), whose decimal point may be a
// comma: the fields keep their point whatever the locale says. The test makes such a locale with
// localedef in a scratch folder.
TEST(NmeaNumbers, ReadTheDecimalPointInAnyLocale) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("norvane-locale-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "comma.src") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\n"
                                      "END LC_NUMERIC\n";
  std::string make = "localedef -c -f UTF-8 -i '" + (dir / "comma.src").string() + "' '" + (dir / "comma").string() +
                     "' >/dev/null 2>&1";
  [[maybe_unused]] int rc = std::system(make.c_str());  // -c: 1 for the categories left out
  if (!fs::exists(dir / "comma" / "LC_NUMERIC")) {
    fs::remove_all(dir);
    GTEST_SKIP() << "localedef cannot make a locale here";
  }
  const char* oldPath = std::getenv("LOCPATH");
  std::string keepPath = oldPath ? oldPath : "";
  std::string keepLocale = std::setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", dir.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_DOUBLE_EQ(NmeaDouble("4807.038"), 4807.038);
  EXPECT_NEAR(ParseNmeaAngle("4807.038"), 48 + 7.038 / 60, 1e-12);
  EXPECT_FLOAT_EQ(NmeaFloat("0.9"), 0.9f);
  std::setlocale(LC_NUMERIC, keepLocale.c_str());
  if (oldPath)
    setenv("LOCPATH", keepPath.c_str(), 1);
  else
    unsetenv("LOCPATH");
  fs::remove_all(dir);
}

TEST(ParseNmeaAngle, DegreesAndMinutes) {
  struct Case {
    const char* text;
    double degrees;
  } cases[] = {
      {"4807.038", 48 + 7.038 / 60},
      {"01131.000", 11 + 31.0 / 60},
      {"3854.5087", 38 + 54.5087 / 60},
      {"0000.0000", 0},
      {"", 0},            // no decimal point
      {"4807", 0},        // no decimal point
      {"7.5", 7.5 / 60},  // the point too close to the start: all minutes
      {".5", 0.5 / 60},
      {"12.", 12.0 / 60},
  };
  for (const Case& c : cases) EXPECT_NEAR(ParseNmeaAngle(c.text), c.degrees, 1e-9) << c.text;
  EXPECT_EQ(ParseNmeaAngleMilliarcseconds("4807.038"), 48 * 3600000LL + 7038 * 60);
}

TEST(ApplyUtcBias, WrapsMinutesAndHoursButNotTheDate) {
  SYSTEMTIME utc{2024, 1, 0, 1, 0, 30, 5, 7};
  SYSTEMTIME local = ApplyUtcBias(utc, -60);  // one hour east of Greenwich
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 30);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(local.wSecond, 5);
  local = ApplyUtcBias(utc, 60);  // 00:30 UTC is 23:30 the day before, the day stays
  EXPECT_EQ(local.wHour, 23);
  EXPECT_EQ(local.wDay, 1);
  utc.wHour = 23;
  local = ApplyUtcBias(utc, -90);
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 0);
  local = ApplyUtcBias(utc, 330);
  EXPECT_EQ(local.wHour, 18);
  EXPECT_EQ(local.wMinute, 0);
}

}  // namespace
}  // namespace norvane
