#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/systemtime.h"

namespace norvane {

// The number texts of the stored tracks, independent of the process locale and without a heap
// allocation: the loader and the writers call them once per attribute of every point.

// atof: leading blanks, an optional sign, the longest decimal number; nothing readable gives 0.
double ParseTrackDouble(std::string_view text);
// atoi: leading blanks, an optional sign, digits up to the first non-digit; clamped to int.
int ParseTrackInt(std::string_view text);
// "%u" as sscanf reads it: leading blanks, an optional sign, digits; a negative value wraps.
uint32_t ParseTrackUInt(std::string_view text);

// A small text written into a fixed buffer.
struct NumberText {
  char text[330];  // room for "%f" of the largest double
  size_t length = 0;
  std::string_view View() const { return {text, length}; }
};
// "%.Nf" (printf rounding); "nan" and "inf" as printf writes them.
NumberText FixedNumber(double value, int decimals);
// "%u"
NumberText UnsignedNumber(uint64_t value);

// The stored point time, "%02u-%02u-%04u %02u:%02u:%02u" (day, month, year, hour, minute,
// second).
NumberText StoredTimeText(const SYSTEMTIME& t);
// Reads the stored point time with "%u-%u-%u %u:%u:%u" (day, month, year, hour, minute, second)
// into `t`; the fields up to the first one that does not read are set.
void ParseStoredTime(std::string_view text, SYSTEMTIME& t);

// The text with its first "%u" replaced by the number (the message texts of the string table).
std::string WithNumber(const std::string& text, uint64_t value);

}  // namespace norvane
