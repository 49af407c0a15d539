#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace norvane {

// Text by id: every user-visible text is loaded by its number from the string table. The table
// is the language file named by the "file" setting of cfg\lang when that file can be read, else
// the built-in English table. Numbers above 999 give no text, a number the table lacks gives an
// empty text. The table is read once, when the TextTable is made, and kept for the whole run;
// lookups are safe from any thread and the returned reference lives as long as the TextTable.
class TextTable {
 public:
  // A language file larger than this is not read.
  static constexpr size_t kMaxLanguageFileBytes = 16 << 20;

  // languageFile may be empty (built-in table only). One that cannot be read as a regular file
  // (missing, a FIFO, a device, too large) leaves the built-in table in use.
  explicit TextTable(const std::string& languageFile = {});

  const std::string& Text(unsigned id) const;
  // True when the language file was read and is the table in use.
  bool UsesLanguageFile() const { return usesLanguageFile_; }

  // Parses the text form of a string table: "id<TAB>text" lines, '#' comments, escapes
  // \r \n \t \\ in the text. Lines that do not start with a number are skipped.
  static std::unordered_map<unsigned, std::string> Parse(std::string_view source);

 private:
  std::unordered_map<unsigned, std::string> table_;
  bool usesLanguageFile_ = false;
  const std::string empty_;
};

}  // namespace norvane
