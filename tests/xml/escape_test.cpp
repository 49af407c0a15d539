#include "xml/escape.h"

#include <gtest/gtest.h>

#include "xml/base64.h"

namespace norvane {
namespace {

TEST(XMLEscape, EncodesTheFiveMarkupCharactersButNotACharacterReference) {
  EXPECT_EQ(XMLEscape(R"(a<b>c"d'e&f)"), "a&lt;b&gt;c&quot;d&apos;e&amp;f");
  EXPECT_EQ(XMLEscape("&#65; & &#x41;"), "&#65; &amp; &#x41;");
  EXPECT_EQ(XMLEscape("trailing &"), "trailing &amp;");
  EXPECT_EQ(XMLEscape("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");  // UTF-8 passes unchanged
}

TEST(XMLUnescape, DecodesNamedAndNumericReferences) {
  struct Case {
    const char* stored;
    const char* decoded;
  } cases[] = {
      {"a&amp;b&lt;c&gt;d&quot;e&apos;f", "a&b<c>d\"e'f"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#233;", "\xC3\xA9"},             // two UTF-8 bytes
      {"&#x20AC;", "\xE2\x82\xAC"},       // three UTF-8 bytes
      {"&#65x", "A"},                     // any one non-digit ends the reference and is consumed
      {"&#65", "A"},                      // ended by the end of the text
      {"&#x1F600;", "\xF0\x9F\x98\x80"},  // beyond U+FFFF: four UTF-8 bytes, not cut to 16 bits
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},             // the last code point
      {"&#x110000;", "\xEF\xBF\xBD"},                 // beyond it: U+FFFD
      {"&#99999999999999999999;x", "\xEF\xBF\xBDx"},  // a run of digits cannot overflow
      {"&#0;x", "x"},                                 // a reference to NUL gives nothing
      {"&#xD800;", "\xEF\xBF\xBD"},                   // a lone surrogate becomes U+FFFD
      {"&amp;amp;", "&amp;"},                         // one level only
      {"&nbsp;&copy; & &;", "&nbsp;&copy; & &;"},     // unknown entities stay as they are
      {"&", "&"},
      {"&#", ""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(XMLUnescape(c.stored), c.decoded) << c.stored;
}

TEST(XMLUnescape, UndoesEscapeForTextWithoutReferences) {
  std::string text = "x < y && y > z \"quoted\" 'single'";
  EXPECT_EQ(XMLUnescape(XMLEscape(text)), text);
}

TEST(Base64, EncodesWithEndMarksAndBreaksLinesAfter72Characters) {
  auto encode = [](const std::string& s) { return Base64Encode(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
  EXPECT_EQ(encode(""), "");
  EXPECT_EQ(encode("f"), "Zg==");
  EXPECT_EQ(encode("fo"), "Zm8=");
  EXPECT_EQ(encode("foo"), "Zm9v");
  EXPECT_EQ(encode("foob"), "Zm9vYg==");
  std::string bytes(60, '\xFF');  // 80 output characters: one break after the 72nd
  std::string encoded = encode(bytes);
  ASSERT_EQ(encoded.size(), 82u);
  EXPECT_EQ(encoded.substr(72, 2), "\r\n");
  EXPECT_EQ(encoded.find('\r', 74), std::string::npos);
  std::vector<uint8_t> back = Base64Decode(encoded);
  EXPECT_EQ(std::string(back.begin(), back.end()), bytes);
}

TEST(Base64, DecodingSkipsCharactersOutsideTheAlphabet) {
  std::vector<uint8_t> back = Base64Decode("Zm9v__Y!g==\r\n");
  EXPECT_EQ(std::string(back.begin(), back.end()), "foob");
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::string encoded = Base64Encode(reinterpret_cast<const uint8_t*>(all.data()), all.size());
  back = Base64Decode(encoded);
  EXPECT_EQ(std::string(back.begin(), back.end()), all);
}

}  // namespace
}  // namespace norvane
