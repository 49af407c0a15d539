/*
 * Converts a font choice to and from a fixed-size binary font record kept in the settings, and
 * derives the display fonts from the main font. Integers are stored as little-endian 32-bit values
 * at fixed offsets, and the face name as up to 31 UTF-16 code units from offset 28. Decoding
 * rejects an all-zero record or an empty face. MakeDisplayFonts scales each derived size by the
 * font size factor, and ChooseDisplayFont stores a newly chosen font, then rebuilds the fonts from
 * the stored record.
 */
#include "views/display_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "xml/read_text.h"

namespace norvane {

namespace {

constexpr size_t kFaceOffset = 28;
// The face field holds 32 units and the encoder writes at most 31, so a zero unit always ends it.
constexpr size_t kFaceUnits = 32;
constexpr uint8_t kDefaultCharset = 1;

void PutInt32(FontRecord& r, size_t at, int32_t value) {
  const uint32_t v = uint32_t(value);
  // Little-endian: the byte at offset at holds the lowest 8 bits.
  for (int i = 0; i < 4; ++i) r[at + i] = uint8_t(v >> (8 * i));
}

int32_t GetInt32(const FontRecord& r, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(r[at + i]) << (8 * i);
  return int32_t(v);
}

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    uint32_t cp = 0xFFFD;
    // Continuation bytes are not checked: the lead byte alone picks the length, and a lead whose
    // sequence would run past the end becomes U+FFFD and consumes one byte. Example: 0xC3 0xA9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F), len = 4;
    }
    i += len;
    // Code points from 0x10000 up become a surrogate pair: 0x1F600 gives 0xD83D followed by
    // 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// A derived size: the main height moved by `steps` (scaled by mu), then scaled by fsf; the sign
// (character or cell height) stays that of the main font.
int DerivedHeight(int baseHeight, float steps, float fsf, float mu) {
  // A base height of 0 counts as negative here.
  const int sign = baseHeight > 0 ? 1 : -1;
  const float pixels = (float(std::abs(baseHeight)) + steps * mu) * fsf;
  // Example: base -12 with steps 20, mu 1 and fsf 1 gives -(12 + 20) = -32. Base -12 with steps
  // -3, mu 1 and fsf 0.5 gives 4.5, which rounds to 5 and is raised to the minimum of 6, so -6.
  return sign * std::max(6, int(std::lround(pixels)));
}

}  // namespace

FontRecord EncodeFontRecord(const FontSpec& font) {
  // Bytes not written below stay zero.
  FontRecord r{};
  PutInt32(r, 0, font.height);
  PutInt32(r, 8, font.escapement);
  // The escapement is written at both offset 8 and offset 12; the decoder reads only offset 8.
  PutInt32(r, 12, font.escapement);
  PutInt32(r, 16, font.weight);
  r[20] = font.italic ? 1 : 0;
  r[21] = font.underline ? 1 : 0;
  r[23] = kDefaultCharset;
  std::u16string face = ToUtf16(font.face);
  // Example: a face of 40 units keeps 31; when the last kept unit is a high surrogate it is
  // dropped as well, leaving 30.
  size_t n = std::min(face.size(), kFaceUnits - 1);
  if (n > 0 && n < face.size() && face[n - 1] >= 0xD800 && face[n - 1] < 0xDC00) --n;  // never half a pair
  for (size_t i = 0; i < n; ++i) {
    r[kFaceOffset + 2 * i] = uint8_t(face[i] & 0xFF);
    r[kFaceOffset + 2 * i + 1] = uint8_t(face[i] >> 8);
  }
  return r;
}

std::optional<FontSpec> DecodeFontRecord(std::span<const uint8_t> record) {
  FontRecord r{};
  // A shorter input is padded with zeros, and a longer one is cut to kFontRecordSize bytes.
  std::copy_n(record.begin(), std::min(record.size(), kFontRecordSize), r.begin());
  if (std::all_of(r.begin(), r.end(), [](uint8_t b) { return b == 0; })) return std::nullopt;
  FontSpec font;
  font.height = GetInt32(r, 0);
  font.escapement = GetInt32(r, 8);
  font.weight = GetInt32(r, 16);
  font.italic = r[20] != 0;
  font.underline = r[21] != 0;
  font.face.clear();
  for (size_t i = 0; i < kFaceUnits; ++i) {
    uint32_t unit = r[kFaceOffset + 2 * i] | (uint32_t(r[kFaceOffset + 2 * i + 1]) << 8);
    if (unit == 0) break;
    // A high surrogate followed by a low one is joined into one code point; i + 1 < kFaceUnits
    // keeps the read of the low unit inside the face field.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < kFaceUnits) {
      const uint32_t low = r[kFaceOffset + 2 * i + 2] | (uint32_t(r[kFaceOffset + 2 * i + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(font.face, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate without its partner becomes U+FFFD.
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
    AppendUtf8(font.face, unit);
  }
  if (font.face.empty()) return std::nullopt;
  // A height of 0 gets the default main font's height, and a weight of 0 or less becomes 400.
  if (font.height == 0) font.height = DefaultMainFont().height;
  if (font.weight <= 0) font.weight = 400;
  return font;
}

FontSpec DefaultMainFont() {
  return FontSpec{"DejaVu Sans", -12, 400};
}

FontSpec LedFont() {
  return FontSpec{"DSEG7 Classic", -34, 400};
}

DisplayFonts MakeDisplayFonts(const std::optional<FontSpec>& chosen, float fsf, float mu) {
  // A factor outside (0, 5], NaN included, becomes 1; an mu of 0 or a non-finite mu becomes 1,
  // while a negative mu is kept.
  if (!(fsf > 0 && fsf <= 5)) fsf = 1;
  if (mu == 0 || !std::isfinite(mu)) mu = 1;
  DisplayFonts f;
  f.base = chosen ? *chosen : DefaultMainFont();
  f.base.escapement = 0;  // the views draw level text
  // A weight of 0 keeps the base font's weight.
  auto derive = [&](float steps, int weight) {
    FontSpec s = f.base;
    s.height = DerivedHeight(f.base.height, steps, fsf, mu);
    if (weight) s.weight = weight;
    return s;
  };
  // The data font is the base size scaled by fsf; big is 20 steps larger and weight 700; the
  // caption is 2 steps smaller and both label fonts 3 steps smaller.
  f.data = derive(0, 0);
  f.big = derive(20, 700);
  f.caption = derive(-2, 0);
  f.satelliteLabel = derive(-3, 0);
  f.gridLabel = derive(-3, 0);
  // The LED font is fixed and is not scaled by fsf or mu.
  f.led = LedFont();
  return f;
}

DisplayFonts DisplayFontsOf(const SettingsValues& settings) {
  return MakeDisplayFonts(DecodeFontRecord(settings.fonts.font), settings.fontSizeFactor, settings.fonts.sizeStep);
}

bool ChooseDisplayFont(Ui& ui, XMLDocument& document, DisplayFonts& fonts, float fsf, float mu) {
  // The chooser starts from the current main font, whose escapement MakeDisplayFonts has set to 0.
  FontSpec font = fonts.base;
  if (!ui.ChooseFont(font)) return false;
  const FontRecord record = EncodeFontRecord(font);
  SetSettingBinary(kSectionFonts, "f", record, document);
  // Rebuilding from the decoded record makes the fonts match what the settings now hold, for
  // example a face cut to 31 units; a record with an empty face decodes to none and falls back to
  // the default main font.
  fonts = MakeDisplayFonts(DecodeFontRecord(record), fsf, mu);
  return true;
}

}  // namespace norvane
