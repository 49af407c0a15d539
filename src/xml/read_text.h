#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace norvane {

// The largest file the library loads: a document is held whole in memory, and its tree takes
// several times the size of its text.
inline constexpr size_t kMaxDocumentBytes = size_t{1} << 30;

// A document file read into memory as UTF-8 text.
struct DocumentFile {
  enum class Outcome {
    kRead,
    kMissing,     // nothing at that name
    kUnreadable,  // a folder, a FIFO, a device, larger than kMaxDocumentBytes, or not readable
  };
  Outcome outcome = Outcome::kMissing;
  std::string text;  // kRead: the converted text (see DocumentTextFromBytes)
  std::string why;   // kMissing, kUnreadable: a sentence naming the file
};

// Reads a whole file through the outside-file check: the open never waits (a FIFO or a device
// is refused at once), only a regular file of at most kMaxDocumentBytes is read, at its size.
DocumentFile ReadDocumentFile(const std::string& fileName);

class XMLStorage;

// ReadDocumentFile into the document's storage: the file is read once at its size into a buffer
// of the storage, and the text (converted as DocumentTextFromBytes does, into a second buffer,
// for the few files that need it) is left in `text`. kMissing and kUnreadable fill `why`.
DocumentFile::Outcome ReadDocumentInto(XMLStorage& storage, const std::string& fileName, std::string_view& text,
                                       std::string& why);

// The text of ReadDocumentFile; no value when the file was missing or unreadable.
std::optional<std::string> ReadDocumentText(const std::string& fileName);

// The bytes of a file as the UTF-8 text the parser reads:
//  - a file that begins with FF FE is UTF-16 little-endian, the mark becoming EF BB BF;
//  - a file whose declaration names ISO-8859-1 (or latin1...) or windows-1252 (cp1252) is
//    converted from that code page, so that the document is UTF-8 in memory and when saved;
//  - every other file is taken as it is.
// The text ends at its first NUL byte.
std::string DocumentTextFromBytes(std::string bytes);

// UTF-16 little-endian bytes to UTF-8 (surrogate pairs joined, lone surrogates as U+FFFD).
std::string Utf16LeToUtf8(const char* bytes, size_t length);

// A UTF-16 text (such as a wide file name) in UTF-8.
std::string Utf16ToUtf8(const std::u16string& text);

// Appends the UTF-8 bytes of a code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, uint32_t code);

}  // namespace norvane
