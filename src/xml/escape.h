#pragma once

#include <string>
#include <string_view>

namespace norvane {

// Stored form: the tree keeps texts with the five markup characters encoded.
// XMLEscape turns & (unless followed by #), <, >, " and ' into their entity references; all else
// is copied.
std::string XMLEscape(std::string_view text);

// XMLUnescape turns &amp; &quot; &apos; &lt; &gt; back and a numeric reference (&#digits or
// &#x / &#X hex digits, ended by any one non-digit which is consumed) into the UTF-8 bytes of
// that code point, whole (U+1F600 gives four bytes); a reference to a surrogate or beyond
// U+10FFFF gives U+FFFD, one to 0 nothing. Any other ampersand is copied as it stands.
std::string XMLUnescape(std::string_view text);

// True when the text has nothing that XMLUnescape would change (no ampersand).
inline bool IsPlainText(std::string_view text) {
  return text.find('&') == std::string_view::npos;
}

}  // namespace norvane
