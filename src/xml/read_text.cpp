/*
 * Turns the bytes of a document file into the UTF-8 text the parser reads, either whole or a piece
 * at a time. Whole reading goes from ReadDocumentFile to DocumentTextFromBytes, which converts
 * UTF-16 LE marked by FF FE, or a declared Latin-1 or Windows-1252 page, and then cuts at the
 * first NUL. DocumentStream keeps one growing window over an open file. Open reads the first piece
 * and StartInPieces decides whether the text can be parsed as it comes. Refill then slides the
 * window; otherwise ReadWhole puts the first piece and the rest of the file into the storage.
 * Check ends the text at a NUL and notes control characters.
 */
#include "xml/read_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files/outside_file.h"
#include "xml/storage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvane {

void AppendUtf8(std::string& out, uint32_t c) {
  // Surrogates and values past U+10FFFF cannot be encoded, so they become U+FFFD; 0xD800 is
  // written as EF BF BD.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

enum class CodePage { kUtf8, kLatin1, kWindows1252 };

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The code page the declaration names (encoding="..." or '...'), for the 8-bit pages the library
// converts. Only a declaration at the very start counts; a byte-order mark means UTF-8.
CodePage DeclaredCodePage(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return CodePage::kUtf8;
  size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return CodePage::kUtf8;
  std::string_view declaration = bytes.substr(0, end);
  // Only the text before the first "?>" is searched. After "encoding" only spaces, '=', more
  // spaces and a quote are accepted; anything else means UTF-8.
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return CodePage::kUtf8;
  at += 8;
  auto skipSpace = [&] {
    while (at < declaration.size() &&
           (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\r' || declaration[at] == '\n'))
      ++at;
  };
  skipSpace();
  if (at >= declaration.size() || declaration[at] != '=') return CodePage::kUtf8;
  ++at;
  skipSpace();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return CodePage::kUtf8;
  const char quote = declaration[at++];
  size_t close = declaration.find(quote, at);
  if (close == std::string_view::npos) return CodePage::kUtf8;
  std::string_view name = declaration.substr(at, close - at);
  // Names are compared without regard to ASCII case, so "ISO-8859-1" is Latin-1.
  for (std::string_view latin1 : {"iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987", "latin1", "latin-1", "l1",
                                  "iso-ir-100", "cp819", "ibm819", "csisolatin1"}) {
    if (SameLetters(name, latin1)) return CodePage::kLatin1;
  }
  for (std::string_view windows : {"windows-1252", "cp1252", "x-cp1252"}) {
    if (SameLetters(name, windows)) return CodePage::kWindows1252;
  }
  return CodePage::kUtf8;
}

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves unassigned keep their Latin-1 value.
constexpr uint16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string EightBitToUtf8(std::string_view bytes, CodePage page) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8 + 32);
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else if (page == CodePage::kWindows1252 && b < 0xA0) {
      AppendUtf8(out, kWindows1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

}  // namespace

std::string Utf16LeToUtf8(const char* bytes, size_t length) {
  std::string out;
  out.reserve(length * 3 / 2 + 32);
  // units counts whole pairs, so an odd trailing byte is dropped.
  size_t units = length / 2;
  auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[2 * i])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[2 * i + 1])) << 8);
  };
  for (size_t i = 0; i < units; ++i) {
    uint32_t c = unit(i);
    // A high surrogate joins the next unit only when that unit is a low one: D83D DE00 gives
    // 0x10000 + (0x3D<<10) + 0x200 = 0x1F600. An unpaired surrogate reaches AppendUtf8 and becomes
    // U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string DocumentTextFromBytes(std::string bytes) {
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
    bytes = Utf16LeToUtf8(bytes.data(), bytes.size());
  } else if (CodePage page = DeclaredCodePage(bytes); page != CodePage::kUtf8) {
    // An 8-bit text is cut at its first NUL before conversion. UTF-16 is converted whole, since
    // its NUL bytes belong to characters, and the cut below then applies to the converted text.
    bytes = EightBitToUtf8(bytes.substr(0, bytes.find('\0')), page);
  }
  size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  return bytes;
}

DocumentFile ReadDocumentFile(const std::string& fileName) {
  DocumentFile result;
  files::OutsideFile file = files::ReadOutsideFile(fileName, kMaxDocumentBytes);
  // A missing file keeps the default outcome kMissing; every other failure becomes kUnreadable.
  if (file.problem == files::OutsideProblem::kMissing) {
    result.why = file.why;
    return result;
  }
  if (!file.Ok()) {
    result.outcome = DocumentFile::Outcome::kUnreadable;
    result.why = file.why;
    return result;
  }
  result.outcome = DocumentFile::Outcome::kRead;
  result.text = DocumentTextFromBytes(std::move(file.bytes));
  return result;
}

namespace {
bool NeedsConversion(std::string_view bytes) {
  return (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) ||
         DeclaredCodePage(bytes) != CodePage::kUtf8;
}

// The text of bytes read into the storage: as they are up to their first NUL byte, or converted
// into a second buffer of the storage.
void TextFromBytes(XMLStorage& storage, std::string_view bytes, std::string_view& text) {
  // Converted text cannot stay in the read buffer, so it goes into a second storage buffer of its
  // exact size. Unconverted text is a view of the bytes themselves, cut at the first NUL.
  if (NeedsConversion(bytes)) {
    std::string converted = DocumentTextFromBytes(std::string(bytes));
    char* kept = storage.TextBuffer(converted.size());
    std::memcpy(kept, converted.data(), converted.size());
    text = std::string_view(kept, converted.size());
  } else {
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    text = nul ? bytes.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - bytes.data())) : bytes;
  }
}

}  // namespace

bool HasControlCharacters(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
#if defined(__SSE2__)
  // min_epu8(bytes, 0x1F) equals the byte only for bytes up to 0x1F, so one compare masks 16
  // control bytes at a time. The scalar loop below handles the tail.
  const __m128i below = _mm_set1_epi8(0x1F);
  const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // bytes up to 0x1F (unsigned), less the three allowed ones
    __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, below), bytes);
    const __m128i allowed =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, cr));
    control = _mm_andnot_si128(allowed, control);
    if (_mm_movemask_epi8(control) != 0) return true;
  }
#endif
  for (; p < end; ++p) {
    auto b = static_cast<unsigned char>(*p);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return true;
  }
  return false;
}

DocumentFile::Outcome DocumentStream::Open(const std::string& fileName, std::string& why) {
  files::OutsideFile opened = file_.Open(fileName, kMaxDocumentBytes);
  if (!opened.Ok()) {
    why = std::move(opened.why);
    return opened.problem == files::OutsideProblem::kMissing ? DocumentFile::Outcome::kMissing
                                                             : DocumentFile::Outcome::kUnreadable;
  }
  // a small file is read whole at once into a window of its size
  capacity_ = std::max<size_t>(std::min(file_.Size(), window_), 1);
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  if (!file_.Read(buffer_.get(), capacity_, filled_, why)) return DocumentFile::Outcome::kUnreadable;
  return DocumentFile::Outcome::kRead;
}

bool DocumentStream::StartInPieces() {
  for (;;) {
    const std::string_view first = Window();
    const size_t nul = first.find('\0');
    // Only the bytes before a NUL are searched, so a "?>" after it does not count.
    if (first.substr(0, nul).find("?>") != std::string_view::npos) break;
    // a UTF-16 text holds NUL bytes from its second byte on
    size_t read = 0;
    // The text is left to ReadWhole when a NUL shows, the file is at its end, kWindow bytes are
    // held without the declaration's end, or a read fails. Otherwise ReadMore(0) keeps everything
    // and appends behind it.
    if (nul != std::string_view::npos || !More() || filled_ >= kWindow || !ReadMore(0, read)) return false;
  }
  if (NeedsConversion(Window())) return false;
  // Open and ReadMore do not check what they read, so every byte read so far goes through Check
  // once here.
  Check(filled_);
  inPieces_ = true;
  return true;
}

void DocumentStream::Check(size_t count) {
  // The new bytes are the last `count` of the window. A NUL among them shortens filled_ to end
  // there and marks the text ended, so More turns false and only the bytes before it are scanned.
  const char* from = buffer_.get() + filled_ - count;
  if (const void* nul = std::memchr(from, 0, count)) {
    filled_ = static_cast<size_t>(static_cast<const char*>(nul) - buffer_.get());
    count = static_cast<size_t>(static_cast<const char*>(nul) - from);
    ended_ = true;
  }
  // Once control characters are seen, controls_ stays true and later pieces are not scanned.
  if (!controls_ && HasControlCharacters(std::string_view(from, count))) controls_ = true;
}

bool DocumentStream::Refill(size_t keepFrom) {
  size_t read = 0;
  if (!ReadMore(keepFrom, read)) {
    // A failed read also ends the text, so More is false afterward; the reason is in problem_.
    ended_ = true;
    return false;
  }
  Check(read);
  return true;
}

bool DocumentStream::ReadMore(size_t keepFrom, size_t& read) {
  const size_t kept = filled_ - keepFrom;
  // When the kept bytes fill more than half the window, the buffer doubles and they move to the
  // new buffer's front. With capacity 8 and 5 bytes kept, 5*2 > 8 gives a 16-byte window with 11
  // bytes free.
  if (kept * 2 > capacity_) {
    const size_t grown = capacity_ * 2;
    auto buffer = std::make_unique_for_overwrite<char[]>(grown);
    std::memcpy(buffer.get(), buffer_.get() + keepFrom, kept);
    buffer_ = std::move(buffer);
    capacity_ = grown;
  } else if (kept) {
    // The kept bytes and their target may overlap, so they are moved with memmove.
    std::memmove(buffer_.get(), buffer_.get() + keepFrom, kept);
  }
  filled_ = kept;
  if (!file_.Read(buffer_.get() + kept, capacity_ - kept, read, problem_)) return false;
  filled_ += read;
  return true;
}

DocumentFile::Outcome DocumentStream::ReadWhole(XMLStorage& storage, std::string_view& text, std::string& why) {
  // A read that already failed while streaming is reported instead of reading on.
  if (!problem_.empty()) {
    why = problem_;
    return DocumentFile::Outcome::kUnreadable;
  }
  // The storage buffer has the file's size as opened. The bytes read so far are copied to its
  // front and the rest is read behind them in one call.
  char* whole = storage.TextBuffer(file_.Size());
  std::memcpy(whole, buffer_.get(), filled_);
  size_t read = 0;
  if (!file_.Read(whole + filled_, file_.Size() - filled_, read, why)) return DocumentFile::Outcome::kUnreadable;
  buffer_.reset();
  // The text covers the bytes actually read, filled_ + read, and not the size asked for.
  TextFromBytes(storage, std::string_view(whole, filled_ + read), text);
  return DocumentFile::Outcome::kRead;
}

std::optional<std::string> ReadDocumentText(const std::string& fileName) {
  DocumentFile file = ReadDocumentFile(fileName);
  // Missing and unreadable both give no value, and the reason is dropped.
  if (file.outcome != DocumentFile::Outcome::kRead) return std::nullopt;
  return std::move(file.text);
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string bytes;
  // Each char16_t is written as two little-endian bytes, so Utf16LeToUtf8 joins surrogate pairs
  // and replaces lone ones.
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return Utf16LeToUtf8(bytes.data(), bytes.size());
}

}  // namespace norvane
