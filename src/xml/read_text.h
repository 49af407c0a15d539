#pragma once

#include <optional>
#include <string>

namespace norvane {

// Reads a whole file as raw bytes. No value when the file cannot be opened or read.
// A file that begins with FF FE is UTF-16 little-endian and is converted to UTF-8, the mark
// becoming EF BB BF; every other file is taken as it is. The text ends at its first NUL byte.
std::optional<std::string> ReadDocumentText(const std::string& fileName);

// The same conversion for bytes already in memory.
std::string DocumentTextFromBytes(std::string bytes);

// UTF-16 little-endian bytes to UTF-8 (surrogate pairs joined, lone surrogates as U+FFFD).
std::string Utf16LeToUtf8(const char* bytes, size_t length);

}  // namespace norvane

namespace norvane {
// A UTF-16 text (such as a wide file name) in UTF-8.
std::string Utf16ToUtf8(const std::u16string& text);
}  // namespace norvane
