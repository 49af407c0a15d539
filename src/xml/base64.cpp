/*
 * Encodes bytes as Base64, wrapping lines after every 72 output characters, and decodes by
 * gathering 6-bit groups into bytes. The decoder skips any character outside the alphabet.
 */
#include "xml/base64.h"

namespace norvane {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 72;

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string Base64Encode(const uint8_t* bytes, size_t length) {
  std::string out;
  // Each started 3-byte group gives 4 characters, scaled up for the CR LF per 72 characters, plus
  // 2 spare.
  out.reserve((length + 2) / 3 * 4 * (kLineLength + 2) / kLineLength + 2);
  size_t column = 0;
  auto put = [&](char c) {
    out += c;
    // A break also follows a final full line, so exactly 72 output characters end with CR LF.
    if (++column == kLineLength) {
      out += "\r\n";
      column = 0;
    }
  };
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  // Example: one leftover byte 0xFF gives v = 0xFF0000, so the indices are 63 and 48, and the
  // output is "/w==".
  size_t rest = length - i;
  if (rest > 0) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v = DecodeChar(c);
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    // Fewer than 8 bits left over at the end are dropped. For "/w==", 12 bits give 0xFF and leave
    // 4 bits unused.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
    }
  }
  return out;
}

}  // namespace norvane
