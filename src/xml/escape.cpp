#include "xml/escape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "xml/read_text.h"

namespace norvane {

std::string XMLEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '&':
        if (i + 1 < text.size() && text[i + 1] == '#') {
          out += c;
        } else {
          out += "&amp;";
        }
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// A numeric reference's code point; one to NUL gives nothing (texts are NUL-free).
void AppendReference(std::string& out, uint32_t code) {
  if (code != 0) AppendUtf8(out, code);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits beyond the last code point stop counting here (and give U+FFFD), so a long run of
// digits cannot overflow.
constexpr uint32_t kBeyondUnicode = 0x110000;

struct Named {
  const char* ref;
  char c;
};
constexpr Named kNamed[] = {{"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};

}  // namespace

std::string XMLUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '&') {
      out += c;
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    bool done = false;
    for (const Named& n : kNamed) {
      if (rest.starts_with(n.ref)) {
        out += n.c;
        i += std::strlen(n.ref);
        done = true;
        break;
      }
    }
    if (done) continue;
    if (rest.size() >= 2 && rest[1] == '#') {
      // numeric reference: digits up to the first non-digit, which is consumed with it
      size_t j = i + 2;
      uint32_t code = 0;
      if (j < text.size() && (text[j] == 'x' || text[j] == 'X')) {
        ++j;
        int h;
        while (j < text.size() && (h = HexValue(text[j])) >= 0) {
          code = std::min<uint32_t>((code << 4) | static_cast<uint32_t>(h), kBeyondUnicode);
          ++j;
        }
      } else {
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
          code = std::min<uint32_t>(code * 10 + static_cast<uint32_t>(text[j] - '0'), kBeyondUnicode);
          ++j;
        }
      }
      if (j < text.size()) ++j;  // the ending character
      AppendReference(out, code);
      i = j;
      continue;
    }
    // an unknown entity such as &nbsp; stays as it is
    out += c;
    ++i;
  }
  return out;
}

}  // namespace norvane
