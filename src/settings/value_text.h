#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The text forms of setting values. They never depend on the process locale: "%f" always writes a
// decimal point, so a document written under one locale reads back the same under another.

// "%i" of an int.
std::string FormatSettingInt(int value);
// "%f" of a float: fixed notation with six decimals.
std::string FormatSettingFloat(float value);
// atoi: leading blanks, an optional sign, then digits up to the first non-digit; no digits read
// as 0. Values beyond the int range are clamped.
int ParseSettingInt(std::string_view text);
// atof taken as a single-precision float: leading blanks, then the longest number; none reads 0.
float ParseSettingFloat(std::string_view text);

// Bytes as a setting text: standard Base64 with a line break after every 72 characters, each
// line break written as the two characters "__" (an attribute value keeps no CR LF).
std::string EncodeSettingBytes(std::span<const uint8_t> bytes);
// The reverse: every "__" is a line break; characters outside the Base64 alphabet are skipped.
std::vector<uint8_t> DecodeSettingBytes(std::string_view text);

}  // namespace norvane
