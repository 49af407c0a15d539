/*
 * Parses and formats the numbers of stored track attributes with charconv instead of the
 * locale-dependent C routines, while giving the results those routines would. TakeSign and
 * TakeDigits are the shared front end: they strip blanks and one sign, then read digits that
 * saturate at a limit so an overflow never wraps. FixedNumber, UnsignedNumber and StoredTimeText
 * write into a NumberText's fixed buffer and leave length 0 when the write fails, and WithNumber
 * splices a number into a message text.
 */
#include "tracks/track_numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace norvane {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Skips the leading blanks and one sign; returns whether the sign was a minus.
bool TakeSign(std::string_view& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  text.remove_prefix(i);
  return negative;
}

// Digits up to the first non-digit, saturating at the limit.
uint64_t TakeDigits(std::string_view text, uint64_t limit) {
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + uint64_t(c - '0');
    if (value > limit) return limit;
  }
  return value;
}

}  // namespace

double ParseTrackDouble(std::string_view text) {
  const bool negative = TakeSign(text);
  // from_chars accepts a leading '-', so a second sign after the one TakeSign removed, as in
  // "--5", must give 0 here as atof does.
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // atof gives HUGE_VAL or 0 here; from_chars leaves the value alone
    const bool tiny = text.find_first_of("eE") != std::string_view::npos &&
                      text.find('-', text.find_first_of("eE")) != std::string_view::npos;
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (error != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

int ParseTrackInt(std::string_view text) {
  const bool negative = TakeSign(text);
  // The negative limit is one larger so "-2147483648" reaches INT_MIN; bigger magnitudes clamp,
  // e.g. "9999999999" gives INT_MAX.
  const uint64_t magnitude = TakeDigits(text, negative ? uint64_t(INT_MAX) + 1 : uint64_t(INT_MAX));
  return negative ? int(-int64_t(magnitude)) : int(magnitude);
}

uint32_t ParseTrackUInt(std::string_view text) {
  const bool negative = TakeSign(text);
  const uint64_t magnitude = TakeDigits(text, UINT32_MAX);
  // A minus negates in unsigned arithmetic, as sscanf's %u does, so "-1" gives 4294967295.
  return negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
}

NumberText FixedNumber(double value, int decimals) {
  NumberText out;
  auto [end, error] = std::to_chars(out.text, out.text + sizeof out.text, value, std::chars_format::fixed, decimals);
  // A failed conversion leaves length 0, so View() is empty rather than holding partial text.
  out.length = error == std::errc() ? size_t(end - out.text) : 0;
  return out;
}

NumberText UnsignedNumber(uint64_t value) {
  NumberText out;
  auto [end, error] = std::to_chars(out.text, out.text + sizeof out.text, value);
  out.length = error == std::errc() ? size_t(end - out.text) : 0;
  return out;
}

NumberText StoredTimeText(const SYSTEMTIME& t) {
  NumberText out;
  const int n =
      std::snprintf(out.text, sizeof out.text, "%02u-%02u-%04u %02u:%02u:%02u", unsigned(t.wDay), unsigned(t.wMonth),
                    unsigned(t.wYear), unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond));
  out.length = n > 0 ? size_t(n) : 0;
  return out;
}

void ParseStoredTime(std::string_view text, SYSTEMTIME& t) {
  uint16_t* const fields[] = {&t.wDay, &t.wMonth, &t.wYear, &t.wHour, &t.wMinute, &t.wSecond};
  const char separators[] = {'-', '-', ' ', ':', ':', '\0'};
  for (size_t k = 0; k < 6; ++k) {
    // each %u skips blanks, takes an optional sign and at least one digit
    std::string_view rest = text;
    const bool negative = TakeSign(rest);
    // A field without a digit ends the parse; the fields already read keep their new values and
    // the rest stay untouched.
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return;
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    const uint32_t magnitude = uint32_t(TakeDigits(rest.substr(0, digits), UINT32_MAX));
    *fields[k] = uint16_t(negative ? 0u - magnitude : magnitude);
    rest.remove_prefix(digits);
    // Nothing after the sixth number is read, so trailing text is ignored.
    if (k == 5) return;
    // the literal between two numbers: a blank in the format matches any run of blanks
    if (separators[k] == ' ') {
      size_t i = 0;
      while (i < rest.size() && IsBlank(rest[i])) ++i;
      rest.remove_prefix(i);
    } else {
      // Any other character where '-' or ':' is expected ends the parse, e.g. "5/6 ..." sets only
      // the day, to 5.
      if (rest.empty() || rest.front() != separators[k]) return;
      rest.remove_prefix(1);
    }
    text = rest;
  }
}

std::string WithNumber(const std::string& text, uint64_t value) {
  const size_t at = text.find("%u");
  // Only the first "%u" is replaced, e.g. "Item %u" with 3 gives "Item 3"; text without one comes
  // back unchanged.
  if (at == std::string::npos) return text;
  const NumberText n = UnsignedNumber(value);
  return text.substr(0, at) + std::string(n.View()) + text.substr(at + 2);
}

}  // namespace norvane
