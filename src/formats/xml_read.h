#pragma once

#include <string>
#include <string_view>

namespace norvane {

class XMLElement;

// Small readers of other programs' documents shared by the importers. Any thread (they read
// only the element given).

// The name without a namespace prefix ("gpx:wpt" and "wpt" both read "wpt").
std::string_view LocalName(const XMLElement& element);
bool LocalNameIs(const XMLElement& element, std::string_view name);
// The first child with that local name, or null.
XMLElement* FindChildNamed(const XMLElement& element, std::string_view name);

// An element's text without the blanks around it: its first text, or its first CDATA section
// when it has no text. `stored` says whether the view is in the stored (escaped) form.
struct TextRef {
  std::string_view text;
  bool stored = true;
  bool found = false;
};
TextRef ElementText(const XMLElement& element);
// The decoded text.
std::string Decoded(const TextRef& text);
// The form an attribute value stores: the view itself when it needs nothing, else encoded into
// `scratch` (no heap work for the plain names of ordinary files).
std::string_view StoredAttributeForm(const TextRef& text, std::string& scratch);
// The decoded value of an attribute (empty when missing); plain values without heap work.
std::string_view AttributeValue(const XMLElement& element, std::string_view name, std::string& scratch);

// atof of a text: blanks, a sign, the longest decimal number; nothing readable gives 0.
double ReadNumber(std::string_view text);

}  // namespace norvane
