/*
 * Exercises the NMEA text readers: cutting a received block into lines and a line into fields, the
 * checksum check, the time, date, angle and number readers, and the UTC bias on a time of day. The
 * number readers are held bit for bit against a reference built on std::from_chars, over every
 * field of the recorded captures and a list of edge forms. They are also run once under a locale
 * whose decimal point is a comma.
 */
#include "gps/nmea_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace norvane {
namespace {

using Lines = std::vector<std::string_view>;

// Copies only the first size() views of the fixed field array into a vector, so a whole split
// compares with one EXPECT_EQ.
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
  // A trailing comma yields an empty last field, so a sentence always has one field more than it
  // has commas.
  EXPECT_EQ(Vec(SplitFields("$X,")), (Lines{"$X", ""}));
  // more fields than any sentence read here: the first ones are kept
  std::string many = "$X" + std::string(100, ',');
  // 100 commas would make 101 fields; the split stops at the cap instead.
  EXPECT_EQ(SplitFields(many).size(), NmeaFields::kMaxFields);
}

TEST(CheckNmeaChecksum, GoodBadAndAbsent) {
  struct Case {
    const char* sentence;
    // Hex digits of the checksum match in either case (*6a is good). One digit, text after the two
    // digits, a non-hex digit, or an asterisk with nothing after it is bad. No asterisk at all is
    // kNone.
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
    // Fraction digits count as thousandths padded on the right: .77 is 770, .5 is 500 and .003 is
    // 3. A fourth digit is dropped, not rounded (.4567 gives 456). A non-digit ends the read, so
    // 12a519 keeps only its hour.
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
  // The two-digit year stays as sent, and an empty field gives day 0, which the receiver takes as
  // no date.
  EXPECT_EQ(d.year, 94);
  EXPECT_EQ(ParseNmeaDate("").day, 0);
}

TEST(NmeaNumbers, StopAtTheAsteriskLikeAtoiAndAtof) {
  // The reader works like atoi: leading blanks are skipped and the first non-digit, such as the
  // checksum's asterisk, ends the number.
  EXPECT_EQ(NmeaInt("45*6A"), 45);
  EXPECT_EQ(NmeaInt("*6A"), 0);
  EXPECT_EQ(NmeaInt(" -12x"), -12);
  EXPECT_EQ(NmeaInt(""), 0);
  EXPECT_EQ(NmeaInt("99999999999999999999"), INT32_MAX);  // saturates, no overflow
  EXPECT_DOUBLE_EQ(NmeaDouble("003.1*6A"), 3.1);
  EXPECT_DOUBLE_EQ(NmeaDouble(""), 0);
  // A value beyond the float range becomes infinity rather than failing.
  EXPECT_EQ(NmeaFloat("1e300"), INFINITY);
  EXPECT_DOUBLE_EQ(NmeaDouble(" +2.5"), 2.5);
  EXPECT_DOUBLE_EQ(NmeaDouble("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(NmeaDouble("x1"), 0);
}

// The fields and numbers as read before the exact digit paths: a split at each comma found with
// find, and every number through from_chars. The readers must give the same, bit for bit.
Lines SplitByFind(std::string_view sentence) {
  Lines fields;
  size_t start = 0;
  // The same cap as SplitFields, so an overlong line gives the same fields from both.
  while (fields.size() < NmeaFields::kMaxFields) {
    size_t comma = sentence.find(',', start);
    // When no comma is left, the rest of the line, checksum included, is the last field.
    fields.push_back(sentence.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// from_chars takes neither leading blanks nor a plus sign, so the helper skips blanks (space and
// tab through CR) and one sign itself. Any failure gives 0, as atof does for text with no number.
double DoubleByFromChars(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  // Without this, +-5 would read as -5, because from_chars accepts the minus left after the plus.
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) return 0;
  double value = 0;
  auto [end, error] = std::from_chars(field.data() + i, field.data() + field.size(), value);
  if (error != std::errc()) return 0;
  // Negating after the read keeps -0 for -0 and -0.0, so the sign bit is part of the comparison.
  return negative ? -value : value;
}

// Bits, not ==, so that 0 and -0 differ and a NaN matches a NaN with the same bits.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NmeaNumbers, TheDigitPathsReadEveryCaptureFieldAsFromCharsDoes) {
  namespace fs = std::filesystem;
  size_t sentences = 0;
  for (const char* folder : {"nmea", "sirf"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(NORVANE_DATA_DIR) / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        // Text before the first '$', such as SiRF binary or line noise, is cut off; lines with no
        // '$' are skipped.
        size_t dollar = line.find('$');
        if (dollar == std::string::npos) continue;
        std::string_view sentence = std::string_view(line).substr(dollar);
        while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n')) sentence.remove_suffix(1);
        ++sentences;
        Lines expected = SplitByFind(sentence);
        ASSERT_EQ(Vec(SplitFields(sentence)), expected) << sentence;
        for (std::string_view field : expected) {
          ASSERT_TRUE(SameBits(NmeaDouble(field), DoubleByFromChars(field))) << field;
          double wide = DoubleByFromChars(field);
          // NmeaFloat must equal the double reading narrowed to float, with magnitudes past
          // FLT_MAX as signed infinity and NaN kept.
          float narrow = std::isnan(wide) ? NAN : wide > FLT_MAX ? INFINITY : wide < -FLT_MAX ? -INFINITY : float(wide);
          float got = NmeaFloat(field);
          ASSERT_EQ(std::memcmp(&got, &narrow, sizeof got), 0) << field;
        }
      }
    }
  }
  // An empty or wrong data folder would otherwise pass with nothing compared.
  EXPECT_GT(sentences, 1000u);  // the captures were read
  // Forms at the edges of the exact path, and past them.
  const char* edges[] = {"9007199254740992",
                         "9007199254740993",
                         "900719925474099.3",
                         "0.1",
                         "0.30000000000000004",
                         "1234567890123456789",
                         "12345678901234567890",
                         "0.0000000000000000000001",
                         "00000000000000000000000001.5",
                         "1e5",
                         "1.e5",
                         "1.",
                         ".",
                         "-0",
                         "-0.0",
                         "inf",
                         "nan",
                         "4807.038",
                         "01131.000*6A",
                         "179.99999999999999",
                         "2.2250738585072014e-308",
                         "   7.25"};
  // The forms probe rounding around 2 to the 53rd, digit runs longer than a 64-bit integer holds,
  // exponents, lone points, signed zero, inf and nan. An asterisk or leading blanks must also stop
  // or be skipped exactly as the reference does.
  for (const char* text : edges) {
    EXPECT_TRUE(SameBits(NmeaDouble(text), DoubleByFromChars(text))) << text;
  }
}

// The program runs in the user's locale (Qt sets it at start), whose decimal point may be a
// comma: the fields keep their point whatever the locale says. The test makes such a locale with
// localedef in a scratch folder.
TEST(NmeaNumbers, ReadTheDecimalPointInAnyLocale) {
  namespace fs = std::filesystem;
  // The process id keeps concurrent test runs apart, and the folder is cleared first so no old
  // locale is found.
  fs::path dir = fs::temp_directory_path() / ("norvane-locale-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "comma.src") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\n"
                                      "END LC_NUMERIC\n";
  std::string make = "localedef -c -f UTF-8 -i '" + (dir / "comma.src").string() + "' '" + (dir / "comma").string() +
                     "' >/dev/null 2>&1";
  // Success is judged by the LC_NUMERIC file below, not by the exit code, since -c can report a
  // nonzero status and still write the locale.
  [[maybe_unused]] int rc = std::system(make.c_str());  // -c: 1 for the categories left out
  if (!fs::exists(dir / "comma" / "LC_NUMERIC")) {
    fs::remove_all(dir);
    GTEST_SKIP() << "localedef cannot make a locale here";
  }
  const char* oldPath = std::getenv("LOCPATH");
  std::string keepPath = oldPath ? oldPath : "";
  // Copied into a string, since later setlocale calls may overwrite the returned text. Both values
  // are restored at the end so later tests run in the old locale.
  std::string keepLocale = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale then looks up the name comma in the scratch folder.
  setenv("LOCPATH", dir.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
  // Confirms the switch took hold, so the reads below really meet a comma locale.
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
    // The two digits before the point and everything after it are minutes, and the digits before
    // those are degrees: 4807.038 is 48 + 7.038/60 = 48.1173. With no point the result is 0. With
    // fewer than two digits before the point, all of it is minutes: 7.5 gives 0.125.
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
  // 48 degrees are 172800000 milliarcseconds and 7.038 minutes are 7038 × 60 = 422280, so the
  // result is exactly 173222280 as an integer.
  EXPECT_EQ(ParseNmeaAngleMilliarcseconds("4807.038"), 48 * 3600000LL + 7038 * 60);
}

TEST(ApplyUtcBias, WrapsMinutesAndHoursButNotTheDate) {
  // Fields in SYSTEMTIME order: 2024-01-01, day of week 0, 00:30:05.007.
  SYSTEMTIME utc{2024, 1, 0, 1, 0, 30, 5, 7};
  // The bias is subtracted: 00:30 minus -60 minutes is 01:30.
  SYSTEMTIME local = ApplyUtcBias(utc, -60);  // one hour east of Greenwich
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 30);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(local.wSecond, 5);
  local = ApplyUtcBias(utc, 60);  // 00:30 UTC is 23:30 the day before, the day stays
  EXPECT_EQ(local.wHour, 23);
  EXPECT_EQ(local.wDay, 1);
  utc.wHour = 23;
  // 23:30 plus 90 minutes is 25:00, which wraps to 01:00.
  local = ApplyUtcBias(utc, -90);
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 0);
  // 23:30 minus 330 minutes (5.5 hours) is 18:00.
  local = ApplyUtcBias(utc, 330);
  EXPECT_EQ(local.wHour, 18);
  EXPECT_EQ(local.wMinute, 0);
}

}  // namespace
}  // namespace norvane
