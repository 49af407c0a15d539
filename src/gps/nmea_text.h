#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/systemtime.h"

namespace norvane {

// The next line of an NMEA block from `pos` on: a line ends at a carriage return or a line feed
// (CR LF, LF alone, CR alone and CR CR LF all end one line); empty lines are skipped. Returns an
// empty view when the block holds no further line. Allocates nothing.
std::string_view NextNmeaLine(std::string_view block, size_t& pos);

// Every line of a block, as NextNmeaLine cuts them.
std::vector<std::string_view> SplitLines(std::string_view block);

// The fields of one sentence, split at every comma without allocating. Field 0 is the sentence
// name; empty fields are kept; the asterisk and checksum stay at the end of the last field. A
// sentence with more than kMaxFields fields keeps the first kMaxFields (no sentence read here
// has half as many).
struct NmeaFields {
  static constexpr size_t kMaxFields = 48;
  std::array<std::string_view, kMaxFields> field;
  size_t count = 0;

  size_t size() const { return count; }
  // A field past the last reads as empty.
  std::string_view operator[](size_t i) const { return i < count ? field[i] : std::string_view(); }
};
NmeaFields SplitFields(std::string_view sentence);
// The same into `fields`, which a caller keeps from sentence to sentence (the receiver's parser),
// so that nothing is cleared or copied but the fields of this sentence. Any thread.
void SplitFields(std::string_view sentence, NmeaFields& fields);

// The checksum of a sentence ("$...*hh"): none when the sentence carries no asterisk; good when
// the two hexadecimal digits after the first asterisk, and nothing more, equal the exclusive-or
// of every character between the '$' and the asterisk; bad otherwise (a sentence cut short or
// changed by line noise).
enum class NmeaChecksum { kNone, kGood, kBad };
NmeaChecksum CheckNmeaChecksum(std::string_view sentence);
// The same when the caller already knows the first asterisk after the '$' (its index, npos for
// none) and the exclusive-or of the characters between them: the framing finds both in the scan
// for the line end.
NmeaChecksum CheckNmeaChecksum(std::string_view sentence, size_t star, unsigned sum);

// atoi and atof of a field: leading blanks, a sign, digits; the conversion stops at the first
// character that does not fit (the asterisk of the checksum, for example). Garbage reads as 0.
// The decimal point is always '.', whatever the process locale says.
int NmeaInt(std::string_view field);
double NmeaDouble(std::string_view field);
// A decimal number held in single precision; values beyond the float range saturate.
float NmeaFloat(std::string_view field);

// hhmmss with an optional fraction of a second: ".5" is 500 ms, ".77" 770 ms, ".003" 3 ms
// (digits past the third are cut). Parts that are missing read as 0.
struct NmeaTimeOfDay {
  uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
};
NmeaTimeOfDay ParseNmeaTime(std::string_view field);
// ddmmyy as day, month and the two-digit year; parts that are missing read as 0.
struct NmeaDate {
  uint16_t day = 0, month = 0, year = 0;
};
NmeaDate ParseNmeaDate(std::string_view field);

// ddmm.mmmm or dddmm.mmmm to decimal degrees: the minutes are the number that starts two
// characters before the decimal point, the degrees the integer before them. No decimal point
// gives 0. When the point is fewer than two characters from the start the whole text is minutes.
double ParseNmeaAngle(std::string_view text);
// The same angle as milliarcseconds (degrees x 3,600,000 + minutes x 60,000).
int64_t ParseNmeaAngleMilliarcseconds(std::string_view text);

// The local time of day for a UTC time: the minute minus `biasMinutes` (local = UTC - bias), with
// the hour stepped on every minute overflow and wrapping between 23 and 0. Only the hour and the
// minute change; the date is not rolled.
SYSTEMTIME ApplyUtcBias(const SYSTEMTIME& time, int biasMinutes);

}  // namespace norvane
