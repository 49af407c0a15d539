/*
 * Reads names, texts and attributes of parsed XML elements, ignoring namespace prefixes and
 * decoding entities only when an '&' is present. Results are views into the element's storage
 * where possible. When decoding or encoding is needed, the result is written into the caller's
 * scratch string instead, so a returned view lasts only until that scratch is reused.
 */
#include "formats/xml_read.h"

#include "tracks/track_numbers.h"
#include "xml/escape.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// rfind keeps the part after the last colon: "a:b:c" gives "c".
std::string_view LocalName(const XMLElement& element) {
  std::string_view name = element.StoredName();
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool LocalNameIs(const XMLElement& element, std::string_view name) {
  return LocalName(element) == name;
}

XMLElement* FindChildNamed(const XMLElement& element, std::string_view name) {
  for (const auto& child : element.GetChildren())
    if (LocalNameIs(*child, name)) return child.get();
  return nullptr;
}

// The first text that is not blank after trimming wins. The first CDATA is used only when all
// texts are blank or absent. An element with only blank text gives an empty view with found set.
TextRef ElementText(const XMLElement& element) {
  const auto contents = element.GetContents();
  for (size_t i = 0; i < contents.size(); ++i) {
    std::string_view text = Trim(contents[i]->StoredText());
    if (!text.empty()) return {text, true, true};
  }
  const auto cdatas = element.GetCDatas();
  if (cdatas.size() > 0) return {Trim(cdatas[0]->GetText()), false, true};
  return {{}, true, contents.size() > 0};
}

std::string Decoded(const TextRef& text) {
  if (text.stored && text.text.find('&') != std::string_view::npos) return XMLUnescape(text.text);
  return std::string(text.text);
}

// A stored text may keep its entities but must hold no quote or '<'. A decoded text must hold none
// of the five special characters. Anything else is decoded and then re-escaped into scratch.
std::string_view StoredAttributeForm(const TextRef& text, std::string& scratch) {
  if (text.stored && text.text.find_first_of("\"<") == std::string_view::npos) return text.text;
  if (!text.stored && text.text.find_first_of("&<>\"'") == std::string_view::npos) return text.text;
  scratch = XMLEscape(Decoded(text));
  return scratch;
}

// The full stored name is matched, prefix included, unlike the element lookups; the first match
// wins.
std::string_view AttributeValue(const XMLElement& element, std::string_view name, std::string& scratch) {
  for (const auto& attribute : element.GetAttributes()) {
    if (attribute->StoredName() != name) continue;
    std::string_view stored = attribute->StoredValue();
    if (stored.find('&') == std::string_view::npos) return stored;
    scratch = XMLUnescape(stored);
    return scratch;
  }
  return {};
}

double ReadNumber(std::string_view text) {
  return ParseTrackDouble(text);
}

}  // namespace norvane
