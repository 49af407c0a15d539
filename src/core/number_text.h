#pragma once

#include <cstdint>
#include <string>

namespace norvane {

// Number texts that never depend on the process locale: the views, dialogs and files always
// show a point as the decimal separator, even after the UI toolkit has set a user locale.

// The "%.Nf" text of value (correctly rounded, like printf).
std::string FixedText(double value, int decimals);

// The "%0Nu" text of value: at least `width` digits, padded with leading zeros.
std::string PaddedText(uint64_t value, int width);

// The "%u" text of a value that was truncated towards zero from a real number. Values below
// zero keep their minus sign (they are never shown as a wrapped-around huge number) and
// values beyond the 64-bit range are clamped to it.
std::string TruncatedText(double value);

}  // namespace norvane
