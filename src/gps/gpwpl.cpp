/*
 * Builds the $GPWPL waypoint sentence for a fix and writes it to an NMEA receiver. WplCoordinate
 * gives each coordinate as degrees and decimal minutes, and GpwplSentence appends the NmeaChecksum
 * result. SendPositionAsGpwpl writes only under NMEA.
 */
#include "gps/gpwpl.h"

#include <cstdio>

#include "core/coordinate_text.h"
#include "core/number_text.h"

namespace norvane {

namespace {

// One coordinate as degrees with `degreeDigits` digits and minutes "mm.mmm", then the letter.
std::string WplCoordinate(double value, int axis, int degreeDigits) {
  unsigned deg = 0, min = 0, sec = 0, thousandths = 0;
  char letter = ' ';
  FormatDMS(value, nullptr, axis, &deg, &min, &sec, &thousandths, &letter);
  // Decimal minutes, e.g. 12' 30'' 500 thousandths gives (720000 + 30000 + 500) / 60000 = 12.508.
  double minutes = (min * 60000.0 + sec * 1000.0 + thousandths) / 60000.0;
  std::string minutesText = FixedText(minutes, 3);
  if (minutesText == "60.000") {  // 59'59.9995'' and above round up to the next degree
    ++deg;
    minutesText = "0.000";
  }
  // Pads to six characters so minutes below ten keep two digits, e.g. 5.250 becomes 05.250.
  if (minutesText.size() < 6) minutesText.insert(0, 6 - minutesText.size(), '0');
  return PaddedText(deg, degreeDigits) + minutesText + "," + letter;
}

}  // namespace

unsigned NmeaChecksum(std::string_view sentence) {
  // The leading '$' is not part of the sum.
  if (!sentence.empty() && sentence.front() == '$') sentence.remove_prefix(1);
  unsigned sum = 0;
  for (char c : sentence) {
    if (c == '*') break;
    sum ^= static_cast<unsigned char>(c);
  }
  return sum;
}

std::string GpwplSentence(const GPS_CURRENT& fix) {
  std::string sentence =
      "$GPWPL," + WplCoordinate(fix.y, kAxisLatitude, 2) + "," + WplCoordinate(fix.x, kAxisLongitude, 3) + ",CUR";
  char checksum[8];
  // Two uppercase hex digits, so a sum of 10 gives *0A.
  std::snprintf(checksum, sizeof checksum, "*%02X", NmeaChecksum(sentence));
  return sentence + checksum;
}

bool SendPositionAsGpwpl(const GPS_CURRENT& fix, InputProtocol protocol,
                         const std::function<bool(std::string_view)>& writeRaw) {
  if (protocol != kProtocolNmea || !writeRaw) return false;
  return writeRaw(GpwplSentence(fix));
}

}  // namespace norvane
