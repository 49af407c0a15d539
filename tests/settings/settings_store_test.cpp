/*
 * Tests the settings store, which keeps each setting as an attribute of an element inside an
 * XMLDocument. A section is a backslash-separated element path under the root, and a key is an
 * attribute name. The Set functions create any missing elements and store the value in its text
 * form. The Get functions parse that text back, returning the given default when the element, the
 * attribute or its text is missing or empty. Readers never create elements, and setting an
 * existing key replaces its attribute in place.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/catalogue.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

// The stored (escaped) text of an attribute, or "<missing>".
std::string Stored(XMLDocument& document, std::string_view section, std::string_view key) {
  // FindElementByPath takes the same backslash-separated section path that the store uses.
  XMLElement* element = document.GetRoot()->FindElementByPath(section);
  if (!element) return "<missing>";
  XMLAttribute* attribute = element->FindAttribute(key);
  return attribute ? std::string(attribute->StoredValue()) : "<missing>";
}

TEST(SettingsStore, EveryTypeIsStoredInItsTextForm) {
  XMLDocument document;
  // The URL contains &, < and >, which must be escaped when stored and restored when read.
  SetSettingString(kSectionNorv, "itu", "http://x/?a=1&b=<2>", document);
  SetSettingInt(kSectionNorv, "swa", -45, document);
  SetSettingFloat(kSectionNorv, "mzs", 0.01f, document);
  SetSettingFloat(kSectionNorv, "fsf", 1.5f, document);
  const uint8_t bytes[] = {0, 1, 2, 250, 255};
  SetSettingBinary(kSectionFonts, "f", bytes, document);

  EXPECT_EQ(Stored(document, "cfg\\norv", "itu"), "http://x/?a=1&amp;b=&lt;2&gt;");
  EXPECT_EQ(Stored(document, "cfg\\norv", "swa"), "-45");
  // Floats are stored with six decimals, so 0.01f becomes 0.010000.
  EXPECT_EQ(Stored(document, "cfg\\norv", "mzs"), "0.010000");
  EXPECT_EQ(Stored(document, "cfg\\norv", "fsf"), "1.500000");
  // Byte values are stored as base64 text.
  EXPECT_EQ(Stored(document, "cfg\\fonts", "f"), "AAEC+v8=");

  EXPECT_EQ(GetSettingString(kSectionNorv, "itu", "", document), "http://x/?a=1&b=<2>");
  EXPECT_EQ(GetSettingInt(kSectionNorv, "swa", 0, document), -45);
  // Reading 0.010000 back gives exactly 0.01f, because both round to the same float.
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "mzs", 0, document), 0.01f);
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "fsf", 0, document), 1.5f);
  EXPECT_EQ(GetSettingBinary(kSectionFonts, "f", document), std::vector<uint8_t>(bytes, bytes + 5));
}

TEST(SettingsStore, AFontRecordIsOneAttributeWithOneLineBreak) {
  XMLDocument document;
  uint8_t font[92];
  for (int i = 0; i < 92; ++i) font[i] = uint8_t(i * 7 + 3);
  SetSettingBinary(kSectionFonts, "f", font, document);
  XMLElement* fonts = document.GetRoot()->FindElementByPath("cfg\\fonts");
  ASSERT_NE(fonts, nullptr);
  ASSERT_EQ(fonts->GetAttributeCount(), 1u);
  std::string text = fonts->GetAttribute(0)->GetValue();
  // 92 bytes encode to 124 characters, with a single __ line break after the first 72.
  EXPECT_EQ(text.find("__"), 72u);
  EXPECT_EQ(text.find("__", 74), std::string::npos);

  uint8_t back[92] = {};
  // The return value is the number of bytes copied into back.
  EXPECT_EQ(GetSettingBinary(kSectionFonts, "f", back, sizeof back, document), 92u);
  EXPECT_EQ(std::memcmp(back, font, 92), 0);
  // a smaller buffer takes what fits
  uint8_t small[10] = {};
  // With a 10-byte buffer only the first 10 decoded bytes are copied, and the count is 10, not 92.
  EXPECT_EQ(GetSettingBinary(kSectionFonts, "f", small, sizeof small, document), 10u);
  EXPECT_EQ(std::memcmp(small, font, 10), 0);
}

TEST(SettingsStore, MissingOrEmptyValuesReadAsTheDefault) {
  XMLDocument document;
  EXPECT_EQ(GetSettingInt(kSectionNorv, "margin", 20, document), 20);  // no cfg at all
  SetSettingString(kSectionNorv, "margin", "", document);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "margin", 20, document), 20);  // present but empty
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "mzs", 0.01f, document), 0.01f);
  EXPECT_EQ(GetSettingString(kSectionNorv, "offlinemaps", ".\\maps", document), ".\\maps");

  // a missing binary leaves the caller's buffer alone
  uint8_t buffer[4] = {9, 9, 9, 9};
  // When the attribute is absent or empty, 0 is returned and nothing is written to the buffer.
  EXPECT_EQ(GetSettingBinary(kSectionFonts, "f", buffer, sizeof buffer, document), 0u);
  SetSettingString(kSectionFonts, "f", "", document);
  EXPECT_EQ(GetSettingBinary(kSectionFonts, "f", buffer, sizeof buffer, document), 0u);
  EXPECT_EQ(buffer[0], 9);
  EXPECT_EQ(buffer[3], 9);
}

TEST(SettingsStore, NonNumbersReadAsZeroNotAsTheDefault) {
  XMLDocument document;
  SetSettingString(kSectionNorv, "sxv", "fast", document);
  SetSettingString(kSectionNorv, "fsf", "big", document);
  // Text that is present but not a number parses as 0, as atoi and atof would, instead of falling
  // back to the default.
  EXPECT_EQ(GetSettingInt(kSectionNorv, "sxv", 200, document), 0);
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "fsf", 1.0f, document), 0.0f);
}

TEST(SettingsStore, LongNumbersReadBackAsStored) {
  XMLDocument document;
  SetSettingFloat(kSectionNorv, "mzs", 1e30f, document);
  // 1e30f printed with %f takes more than 30 digits, and all of them must survive the read.
  ASSERT_GT(document.GetRoot()->FindElementByPath("cfg\\norv")->FindAttribute("mzs")->GetValue().size(), 30u);
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "mzs", 1.0f, document), 1e30f);
  SetSettingFloat(kSectionNorv, "mzs", -3.4e38f, document);
  EXPECT_EQ(GetSettingFloat(kSectionNorv, "mzs", 1.0f, document), -3.4e38f);
  // 120 leading zeros before 150 still read as 150, so the whole text is parsed.
  SetSettingString(kSectionNorv, "sxv", std::string(120, '0') + "150", document);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "sxv", 200, document), 150);
}

TEST(SettingsStore, APathWithEmptyPartsIsFoundWhereTheSetterPutIt) {
  // Doubled, leading and trailing backslashes make empty path parts, which are skipped, so every
  // spelling names cfg\norv.
  for (const char* section : {"cfg\\\\norv", "\\cfg\\norv", "cfg\\norv\\", "cfg\\\\\\norv"}) {
    SCOPED_TRACE(section);
    XMLDocument document;
    SetSettingInt(section, "smv", 3, document);
    EXPECT_EQ(GetSettingInt(section, "smv", 0, document), 3);
    EXPECT_EQ(GetSettingInt(kSectionNorv, "smv", 0, document), 3);  // the same element
    EXPECT_EQ(GetSettingString(section, "smv", "", document), "3");
    std::string out;
    // This overload copies the value into out and returns the text length, here 1.
    EXPECT_EQ(GetSettingString(section, "smv", "", out, 10, document), 1u);
    EXPECT_EQ(out, "3");
    SetSettingBinary(section, "f", std::vector<uint8_t>{1, 2}, document);
    EXPECT_EQ(GetSettingBinary(section, "f", document), (std::vector<uint8_t>{1, 2}));
    // There is only one child under the root, so no empty-named elements were created.
    EXPECT_EQ(document.GetRoot()->GetChildCount(), 1u);
  }
  XMLDocument document;
  // An empty section stores the value on the root element itself.
  SetSettingInt("", "top", 1, document);
  EXPECT_EQ(GetSettingInt("\\", "top", 0, document), 1);  // nothing but separators: the root
}

TEST(SettingsStore, ATextTooLongForTheBufferLeavesItAsItWas) {
  XMLDocument document;
  SetSettingString(kSectionNorv, "itu", "abcdef", document);
  std::string out = "previous";
  // Even when the text does not fit, its length is returned, so a caller can compare it with the
  // size it passed.
  EXPECT_EQ(GetSettingString(kSectionNorv, "itu", "", out, 6, document), 6u);  // needs 7 with the terminator
  EXPECT_EQ(out, "previous");
  EXPECT_EQ(GetSettingString(kSectionNorv, "itu", "", out, 7, document), 6u);
  EXPECT_EQ(out, "abcdef");
  // the default obeys the same rule
  EXPECT_EQ(GetSettingString(kSectionNorv, "stn", "0123456789", out, 5, document), 10u);
  EXPECT_EQ(out, "abcdef");
}

TEST(SettingsStore, SectionsAreElementPathsComparedExactly) {
  XMLDocument document;
  // The two section constants differ in letter case, and element names are compared
  // case-sensitively, so the two calls create separate elements.
  SetSettingString(kSectionHidden, "fzsl", "1", document);
  SetSettingInt(kSectionOther, "fzsl", 0, document);
  XMLElement* root = document.GetRoot();
  // the setter made each missing element; the two spellings are two elements
  ASSERT_NE(root->FindElementByPath("Cfg\\Other"), nullptr);
  ASSERT_NE(root->FindElementByPath("cfg\\other"), nullptr);
  EXPECT_NE(root->FindElementByPath("Cfg"), root->FindElementByPath("cfg"));
  EXPECT_EQ(GetSettingInt(kSectionOther, "fzsl", 5, document), 0);
  EXPECT_EQ(GetSettingString(kSectionHidden, "fzsl", "", document), "1");
  // a reader does not create anything
  EXPECT_EQ(GetSettingInt("cfg\\nothere", "x", 3, document), 3);
  EXPECT_EQ(root->FindElementByPath("cfg\\nothere"), nullptr);
  // setting again replaces the value in place, without a second attribute
  SetSettingInt(kSectionOther, "fzsl", 1, document);
  EXPECT_EQ(root->FindElementByPath("cfg\\other")->GetAttributeCount(), 1u);
  EXPECT_EQ(GetSettingInt(kSectionOther, "fzsl", 0, document), 1);
}

TEST(SettingsStore, AnEmptySectionIsTheRootElement) {
  XMLDocument document;
  SetSettingString("", "version", "3", document);
  EXPECT_EQ(document.GetRoot()->FindAttribute("version")->GetValue(), "3");
  EXPECT_EQ(GetSettingInt("", "version", 0, document), 3);
}

TEST(SettingsStore, RemovingAKeyOrASection) {
  XMLDocument document;
  SetSettingInt(kSectionNorv, "a", 1, document);
  SetSettingInt(kSectionNorv, "b", 2, document);
  RemoveSetting(kSectionNorv, "a", document);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "a", 7, document), 7);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "b", 7, document), 2);
  // Removing a section removes only its last element, and the parent cfg stays.
  RemoveSettingSection(kSectionNorv, document);
  EXPECT_EQ(document.GetRoot()->FindElementByPath("cfg\\norv"), nullptr);
  EXPECT_NE(document.GetRoot()->FindElementByPath("cfg"), nullptr);
  RemoveSettingSection("", document);  // never the root
  EXPECT_NE(document.GetRoot(), nullptr);
}

}  // namespace
}  // namespace norvane
