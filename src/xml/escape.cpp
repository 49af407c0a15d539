#include "xml/escape.h"

#include <cstdint>
#include <cstring>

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

void AppendUtf8(std::string& out, uint32_t code) {
  if (code == 0) return;                                // a reference to NUL gives nothing: texts are NUL-free
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone surrogate has no UTF-8 form
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
          code = ((code << 4) | static_cast<uint32_t>(h)) & 0xFFFF;
          ++j;
        }
      } else {
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
          code = (code * 10 + static_cast<uint32_t>(text[j] - '0')) & 0xFFFF;
          ++j;
        }
      }
      if (j < text.size()) ++j;  // the ending character
      AppendUtf8(out, code);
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
