#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/outside_file.h"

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

// A document file read a piece at a time through a window of its own, for the parser that
// builds the tree as the bytes come (the loader's common case): the file is read once, into
// memory that stays in the processor's caches, and never held whole. Used by one thread at a
// time (the loading one).
class DocumentStream {
 public:
  // The window's first size; it grows only for an item larger than half of it. The declaration
  // is looked for in the first kWindow bytes whatever the window.
  static constexpr size_t kWindow = size_t{256} << 10;
  // A window of another first size (at least 1): a test reads a text a few bytes at a time.
  explicit DocumentStream(size_t window = kWindow) : window_(window < 1 ? 1 : window) {}

  // Opens the file through the outside-file check (as ReadDocumentFile) and reads its first
  // piece. kMissing and kUnreadable fill `why`.
  DocumentFile::Outcome Open(const std::string& fileName, std::string& why);
  // True when the text can be parsed as it comes: it needs no conversion (see
  // DocumentTextFromBytes) and the end of its declaration, the first "?>", is in its first
  // kWindow bytes (read as far as needed). The window is then ready (Window, Refill); else
  // ReadWhole reads the text.
  bool StartInPieces();
  // What StartInPieces said.
  bool InPieces() const { return inPieces_; }
  // The whole text in a buffer of the storage (XMLStorage::TextBuffer): the first piece and the
  // rest of the file behind it, read once at the file's size, converted as DocumentTextFromBytes
  // does (into a second buffer) for the few files that need it. For a text that cannot be
  // parsed in pieces.
  DocumentFile::Outcome ReadWhole(XMLStorage& storage, std::string_view& text, std::string& why);

  // Parsing in pieces: the bytes at hand, up to the end of the text (its first NUL byte).
  std::string_view Window() const { return {buffer_.get(), filled_}; }
  // Whether bytes remain to be read.
  bool More() const { return !ended_ && !file_.AtEnd(); }
  // Keeps the window's bytes from `keepFrom` on at its front and reads the next piece behind
  // them; the window doubles when they fill half of it, so that bytes are read again only a
  // bounded number of times however long an item is. False on a read error (see Problem).
  bool Refill(size_t keepFrom);
  // True when a byte that no XML text holds (a control character) was read.
  bool SawControlCharacters() const { return controls_; }
  // Why a read failed; empty while none did.
  const std::string& Problem() const { return problem_; }

 private:
  // Ends the text at a NUL byte among the last `count` bytes of the window and notes control
  // characters among them.
  void Check(size_t count);
  // Refill without Check: the bytes as they are (also those of a text that is then read whole).
  bool ReadMore(size_t keepFrom, size_t& read);

  size_t window_;
  files::OutsideReader file_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t filled_ = 0;
  bool checked_ = false;  // the first piece went through Check
  bool ended_ = false;    // a NUL byte ended the text
  bool controls_ = false;
  bool inPieces_ = false;
  std::string problem_;
};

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

// True when the text holds a byte XML never holds: a C0 control other than tab, line feed and
// carriage return.
bool HasControlCharacters(std::string_view text);

// Appends the UTF-8 bytes of a code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, uint32_t code);

}  // namespace norvane
