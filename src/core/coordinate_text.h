#pragma once

#include <string>
#include <string_view>

namespace norvane {

// Axis codes of FormatDMS: the letter is E/W for longitude, N/S for latitude, a blank else.
inline constexpr int kAxisLongitude = 0;
inline constexpr int kAxisLatitude = 1;

// Degrees-minutes-seconds text of a coordinate, "%u %u' %u.%03u''%c" (degrees, minutes, whole
// seconds, thousandths of a second, letter), e.g. 10.5 on axis 0 gives "10 30' 0.000''E".
// Minutes and seconds are cut from the fraction in single precision; a part that rounds up to
// a whole minute or degree is carried (10.99999997 gives "11 0' 0.000''", never 60 minutes).
// Every out-argument may be null. Returns -1 for a negative value, else +1.
int FormatDMS(double value, std::string* text, int axis, unsigned* degrees = nullptr, unsigned* minutes = nullptr,
              unsigned* seconds = nullptr, unsigned* thousandths = nullptr, char* letter = nullptr);

// The text of FormatDMS alone.
std::string DMSText(double value, int axis);

// Reads a coordinate typed by the user: decimal degrees ("1.021") or, when the text holds a
// blank, degrees, minutes and seconds ("0 0 0.425", fields that do not read stay 0). The text
// form of FormatDMS reads back: the degree, minute and second marks (° ' '' ") count as
// blanks, and an N, E, S or W letter in front or behind makes the value positive (N, E) or
// negative (S, W), e.g. "86 45' 24.994''S" is -86.75694. Otherwise a leading minus makes the
// whole value negative: "-10 30 0" is -10.5. Leading and trailing blanks and tabs are ignored;
// an empty text or one that starts with no number gives 0.
float ParseCoordinate(std::string_view text);

// The leading decimal number of a text after white space (0 when there is none), always
// with a point as the decimal separator.
double ParseDecimal(std::string_view text);

}  // namespace norvane
