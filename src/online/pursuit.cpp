/*
 * Turns pursuit settings and answers into plain data. It splits the address list into lines,
 * stamps each poll address with the tick count, parses an answer document into optional
 * coordinates and a name, and computes the fallback position for a target whose answer failed.
 * Every function here works only on its arguments and locals.
 */
#include "online/pursuit.h"

#include <cctype>
#include <charconv>

#include "xml/parser.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

std::vector<std::string> SplitPursuitUrls(std::string_view list) {
  std::vector<std::string> urls;
  size_t start = 0;
  // The loop runs only while text remains, so an empty list gives no lines and a final break adds
  // none. An empty line in the middle still gives an empty entry; for example "a\n\nb" gives "a",
  // "" and "b".
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    size_t stop = end;
    // Only one trailing '\r' is dropped, so lines ended by "\r\n" and by "\n" come out the same.
    if (stop > start && list[stop - 1] == '\r') --stop;
    urls.emplace_back(list.substr(start, stop - start));
    start = end + 1;
  }
  return urls;
}

std::string PursuitPollUrl(std::string_view url, uint32_t tickCount) {
  std::string result(url);
  // Only the first "%s" is replaced; for example "?t=%s" with tick 42 becomes "?t=42".
  if (const size_t at = result.find("%s"); at != std::string::npos) result.replace(at, 2, std::to_string(tickCount));
  return result;
}

namespace {

// atof over the element's text: leading white space skipped, the longest number read, 0 for none.
double DecimalOf(const XMLElement& element) {
  std::string text;
  for (const auto& content : element.GetContents()) text += content->GetText();
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // std::from_chars rejects a leading '+', so it is skipped here to read the way atof does; a '-'
  // is left for from_chars.
  if (i < text.size() && text[i] == '+') ++i;
  double value = 0;
  auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Text with no number at its start, such as "abc" or an empty element, gives 0.
  return result.ec == std::errc() ? value : 0.0;
}

std::string TextOf(const XMLElement& element) {
  std::string text;
  for (const auto& content : element.GetContents()) text += content->GetText();
  return text;
}

}  // namespace

std::optional<PursuitAnswer> ReadPursuitAnswer(std::string_view text) {
  XMLDocument document;
  document.Clear();
  ParseDocumentText(document, text);
  // Broken or Unreadable (status 2 and above), or text that holds no element at all
  if (document.GetStatus() >= LoadStatus::Broken || document.GetTextKind() != TextKind::kXml) return std::nullopt;
  XMLElement* root = document.GetRoot();
  if (!root) return std::nullopt;
  XMLElement* holder = root->FindElement("p");
  // The first p child is used only when it holds x, y or z; otherwise the root's own children are
  // read, so a bare root holding x also works.
  if (!holder || (!holder->FindElement("x") && !holder->FindElement("y") && !holder->FindElement("z"))) holder = root;
  PursuitAnswer answer;
  if (XMLElement* e = holder->FindElement("x")) answer.x = DecimalOf(*e);
  if (XMLElement* e = holder->FindElement("y")) answer.y = DecimalOf(*e);
  if (XMLElement* e = holder->FindElement("z")) answer.z = DecimalOf(*e);
  if (XMLElement* e = holder->FindElement("n")) answer.name = TextOf(*e);
  // An answer with none of the elements is still returned with every field empty; the caller then
  // keeps the current coordinates and clears the name.
  return answer;
}

PursuitPlaceholder PlaceholderPosition(uint32_t tickCount, size_t index) {
  // The longitude cycles from 0 to 29 as the tick count grows, and each target index gets its own
  // latitude row.
  return {double(tickCount % 30), 5.0 * double(index), 0.0};
}

}  // namespace norvane
