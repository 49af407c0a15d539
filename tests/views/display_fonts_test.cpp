#include "views/display_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

bool Same(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.escapement == b.escapement;
}

TEST(FontRecord, LayoutAndRoundTrip) {
  FontSpec font{"Liberation Sans", -17, 700, true, false, 900};
  const FontRecord r = EncodeFontRecord(font);
  ASSERT_EQ(r.size(), 92u);
  EXPECT_EQ(r[0], uint8_t(-17 & 0xFF));  // height, little-endian
  EXPECT_EQ(r[3], 0xFF);
  EXPECT_EQ(r[8], 0x84);  // escapement 900
  EXPECT_EQ(r[9], 0x03);
  EXPECT_EQ(r[16], 0xBC);  // weight 700
  EXPECT_EQ(r[20], 1);     // italic
  EXPECT_EQ(r[28], 'L');   // the face in UTF-16
  EXPECT_EQ(r[29], 0);
  EXPECT_EQ(r[30], 'i');
  const std::optional<FontSpec> back = DecodeFontRecord(r);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->face, "Liberation Sans");
  EXPECT_EQ(back->height, -17);
  EXPECT_EQ(back->weight, 700);
  EXPECT_TRUE(back->italic);
  EXPECT_FALSE(back->underline);
  EXPECT_EQ(back->escapement, 900);

  // Faces beyond the Basic Multilingual Plane and longer than the record holds.
  font.face =
      "Fa\xC3\xA7"
      "ade \xF0\x9F\x98\x80";  // "Façade" and an emoji (a surrogate pair)
  EXPECT_EQ(DecodeFontRecord(EncodeFontRecord(font))->face, font.face);
  font.face = std::string(30, 'a') + "\xF0\x9F\x98\x80";  // the pair would straddle the end
  EXPECT_EQ(DecodeFontRecord(EncodeFontRecord(font))->face, std::string(30, 'a'));
  font.face = std::string(40, 'b');
  EXPECT_EQ(DecodeFontRecord(EncodeFontRecord(font))->face, std::string(31, 'b'));
}

TEST(FontRecord, NotSetWhenEmptyOrZero) {
  EXPECT_FALSE(DecodeFontRecord({}));
  const FontRecord zero{};
  EXPECT_FALSE(DecodeFontRecord(zero));
  FontRecord noFace{};
  noFace[0] = 20;
  EXPECT_FALSE(DecodeFontRecord(noFace));
  // A short record reads as if zero-filled.
  const FontRecord full = EncodeFontRecord(FontSpec{"Ab", -11, 400});
  EXPECT_EQ(DecodeFontRecord(std::span(full).first(32))->face, "Ab");
}

TEST(DisplayFonts, SizesFollowTheFactorAndTheStepMultiplier) {
  const DisplayFonts plain = MakeDisplayFonts(std::nullopt, 1, 1);
  EXPECT_TRUE(Same(plain.base, DefaultMainFont()));
  EXPECT_EQ(plain.data.height, -12);
  EXPECT_EQ(plain.caption.height, -10);
  EXPECT_EQ(plain.satelliteLabel.height, -9);
  EXPECT_EQ(plain.big.height, -32);
  EXPECT_EQ(plain.big.weight, 700);
  EXPECT_TRUE(Same(plain.led, FontSpec{"DSEG7 Classic", -34, 400}));

  const DisplayFonts doubled = MakeDisplayFonts(std::nullopt, 2, 1);
  EXPECT_EQ(doubled.data.height, -24);
  EXPECT_EQ(doubled.big.height, -64);
  EXPECT_EQ(doubled.led.height, -34);  // the LED number keeps its size

  const DisplayFonts steps = MakeDisplayFonts(FontSpec{"DejaVu Serif", -20, 400, true}, 1, 0.5f);
  EXPECT_EQ(steps.data.face, "DejaVu Serif");
  EXPECT_TRUE(steps.caption.italic);
  EXPECT_EQ(steps.data.height, -20);
  EXPECT_EQ(steps.caption.height, -19);
  EXPECT_EQ(steps.big.height, -30);
  // mu 0 counts as 1; a factor out of range as 1; a tiny font keeps 6 pixels.
  EXPECT_EQ(MakeDisplayFonts(std::nullopt, 1, 0).big.height, -32);
  EXPECT_EQ(MakeDisplayFonts(std::nullopt, 9, 1).data.height, -12);
  EXPECT_EQ(MakeDisplayFonts(FontSpec{"X", -4, 400}, 1, 1).satelliteLabel.height, -6);
  // A cell height stays a cell height.
  EXPECT_EQ(MakeDisplayFonts(FontSpec{"X", 16, 400}, 1, 1).caption.height, 14);
}

// A FakeUi whose font chooser answers with a given font.
class FontUi : public test::FakeUi {
 public:
  std::optional<FontSpec> answer;
  FontSpec offered;
  bool ChooseFont(FontSpec& font) override {
    offered = font;
    if (!answer) return false;
    font = *answer;
    return true;
  }
};

TEST(DisplayFonts, FontChooserStoresTheRecordAndRebuilds) {
  XMLDocument document;
  FontUi ui;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1.5f, 1);
  EXPECT_FALSE(ChooseDisplayFont(ui, document, fonts, 1.5f, 1));
  EXPECT_TRUE(Same(ui.offered, DefaultMainFont()));
  EXPECT_TRUE(GetSettingBinary("cfg\\fonts", "f", document).empty());

  ui.answer = FontSpec{"DejaVu Sans Mono", -16, 400};
  ASSERT_TRUE(ChooseDisplayFont(ui, document, fonts, 1.5f, 1));
  EXPECT_EQ(fonts.data.face, "DejaVu Sans Mono");
  EXPECT_EQ(fonts.data.height, -24);
  EXPECT_EQ(GetSettingBinary("cfg\\fonts", "f", document).size(), 92u);

  // The next start reads it back with the settings.
  SetSettingFloat("cfg\\norv", "fsf", 2, document);
  const DisplayFonts next = DisplayFontsOf(ReadAllSettings(document));
  EXPECT_EQ(next.base.face, "DejaVu Sans Mono");
  EXPECT_EQ(next.data.height, -32);
  ui.answer.reset();
  EXPECT_FALSE(ChooseDisplayFont(ui, document, fonts, 1, 1));
  EXPECT_EQ(ui.offered.face, "DejaVu Sans Mono");  // the chooser opens on the font in use
}

}  // namespace
}  // namespace norvane
