#include "core/text.h"

#include "files/outside_file.h"
#include "strings/builtin_strings.h"

namespace norvane {

namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    switch (s[++i]) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:  // an unknown escape stays as written
        out += '\\';
        out += s[i];
    }
  }
  return out;
}

}  // namespace

std::unordered_map<unsigned, std::string> TextTable::Parse(std::string_view source) {
  std::unordered_map<unsigned, std::string> table;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    unsigned id = 0;
    size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && id < 100000) id = id * 10 + (line[i++] - '0');
    if (i >= line.size() || line[i] != '\t') continue;
    table[id] = Unescape(line.substr(i + 1));
  }
  return table;
}

TextTable::TextTable(const std::string& languageFile) {
  if (!languageFile.empty()) {
    // the settings name the file: a FIFO or a device there must not hold up the start
    files::OutsideFile in = files::ReadOutsideFile(languageFile, kMaxLanguageFileBytes);
    if (in.Ok()) {
      std::string content = std::move(in.bytes);
      if (content.size() >= 3 && content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
      table_ = Parse(content);
      usesLanguageFile_ = true;
      return;
    }
  }
  table_ = Parse(BuiltinStringTable());
}

const std::string& TextTable::Text(unsigned id) const {
  if (id > 999) return empty_;
  // the table is read once, whole, when the TextTable is made and never changes afterwards, so
  // lookups need no lock and the returned references stay valid
  auto found = table_.find(id);
  return found == table_.end() ? empty_ : found->second;
}

}  // namespace norvane
