#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/canvas.h"
#include "platform/ui.h"

namespace norvane {

class XMLDocument;
struct SettingsValues;

// The font record of "f" in cfg\fonts: 92 bytes laid out as the Windows LOGFONTW (little-endian
// height, width, escapement, orientation and weight as 32-bit integers; italic, underline,
// strike-out, character set, output precision, clip precision, quality, pitch and family as
// bytes; the face name as 32 UTF-16 code units ending with a zero).
inline constexpr size_t kFontRecordSize = 92;
using FontRecord = std::array<uint8_t, kFontRecordSize>;

FontRecord EncodeFontRecord(const FontSpec& font);
// The font of a stored record; none when the record is empty or all zero (not set) or names no
// face. A record shorter than 92 bytes reads as if zero-filled.
std::optional<FontSpec> DecodeFontRecord(std::span<const uint8_t> record);

// The display fonts every painter draws with, made from the main font of cfg\fonts (or the
// default when none is chosen). Sizes are pixels of character height; `fsf` (the font size
// factor, 0 < fsf <= 5) scales all but the LED font, and `mu` (cfg\fonts, 0 counts as 1)
// scales the steps between the main font and the ones derived from it.
struct DisplayFonts {
  FontSpec base;            // the main font as chosen (or the default), before the factor
  FontSpec data;            // coordinate rows, the compass letters
  FontSpec big;             // the speed number
  FontSpec caption;         // units, liveness marks, small texts, the map's overlay texts
  FontSpec satelliteLabel;  // the numbers of the sky plot
  FontSpec gridLabel;       // the map grid's labels
  FontSpec led;             // the speed number while "Use Led font" is on
};

// The main font when the user has chosen none: the desktop's sans face, 12 pixels high.
FontSpec DefaultMainFont();
// The seven-segment LED face of fonts-dseg at the size the LED number has always had.
FontSpec LedFont();

DisplayFonts MakeDisplayFonts(const std::optional<FontSpec>& chosen, float fsf, float mu);
// From the settings read at start: "f" and "mu" of cfg\fonts and "fsf" (already repaired).
DisplayFonts DisplayFontsOf(const SettingsValues& settings);

// Command 381: the font chooser on the main font. On OK the font is stored as "f" in cfg\fonts
// and `fonts` is rebuilt with `fsf` and `mu`; the caller repaints. False on Cancel. UI thread.
bool ChooseDisplayFont(Ui& ui, XMLDocument& document, DisplayFonts& fonts, float fsf, float mu);

}  // namespace norvane
