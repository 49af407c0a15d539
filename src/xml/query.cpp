/*
 * Filters an element's descendants by a small query language. SelectDescendants gathers the
 * descendants with Collect, splits the query into selector-operator-operand triples with
 * ParseQuery, and keeps only the elements that pass every triple. The kept pointers are packed in
 * place at the front of the output. Passes gets the tested text from TestText, then compares it
 * with WildcardMatch for a quoted operand or as integers through ReadNumber.
 */
#include "xml/query.h"

#include <cstdlib>
#include <string>

#include "xml/xml_element.h"

namespace norvane {

namespace {

// Each child is pushed after its own descendants, which gives post-order. A negative depth stays
// -1 and never reaches the stopping 0; depth 1 visits the children and calls Collect on them with
// 0, which returns at once.
void Collect(const XMLElement& element, int depth, std::vector<XMLElement*>& out) {
  if (depth == 0) return;
  for (const auto& child : element.GetChildren()) {
    Collect(*child, depth < 0 ? -1 : depth - 1, out);
    out.push_back(child.get());
  }
}

struct Triple {
  std::string_view selector, op, operand;
};

// Splits the query into triples; reading stops at the end of the text.
std::vector<Triple> ParseQuery(std::string_view q) {
  std::vector<Triple> triples;
  // A query without any space, including the empty one, gives no triples and so keeps every
  // collected element.
  if (q.find(' ') == std::string_view::npos) return triples;
  size_t p = 0;
  auto word = [&](std::string_view& into) {
    size_t end = q.find(' ', p);
    if (end == std::string_view::npos) end = q.size();
    into = q.substr(p, end - p);
    p = end < q.size() ? end + 1 : end;
  };
  while (p < q.size()) {
    Triple t;
    word(t.selector);
    word(t.op);
    // A quoted operand runs up to its closing quote, so it may hold spaces; an unclosed quote runs
    // to the end of the text. For example, '? == "a b" ~0 >= 3' gives the triples (?, ==, "a b")
    // and (~0, >=, 3).
    if (p < q.size() && q[p] == '"') {
      size_t close = q.find('"', p + 1);
      size_t end = close == std::string_view::npos ? q.size() : close + 1;
      t.operand = q.substr(p, end - p);
      p = end;
      if (p < q.size() && q[p] == ' ') ++p;
    } else {
      word(t.operand);
    }
    triples.push_back(t);
  }
  return triples;
}

std::string TestText(const XMLElement& e, std::string_view selector) {
  if (selector == "?") return e.GetName();
  if (selector == "!") {
    std::string path = e.GetName();
    // The walk stops before the root, which has no parent, so the root's name is left out: for a
    // root r with child a holding b, b's path is "a\b".
    for (const XMLElement* a = e.GetParent(); a && a->GetParent(); a = a->GetParent()) {
      path.insert(0, a->GetName() + "\\");
    }
    return path;
  }
  if (!selector.empty() && selector[0] == '~') {
    std::string number(selector.substr(1));
    // atoi gives 0 for text that is not a number, so "~x" reads the first content; a negative or
    // past-the-end index gives empty text.
    int n = std::atoi(number.c_str());
    const auto& contents = e.GetContents();
    if (n < 0 || static_cast<size_t>(n) >= contents.size()) return {};
    return contents[static_cast<size_t>(n)]->GetText();
  }
  for (const auto& a : e.GetAttributes()) {
    if (a->GetName() == selector) return a->GetValue();
  }
  return {};
}

// atoi that also says whether the text counts as a number: it reads non-zero or begins with "0".
bool ReadNumber(const std::string& text, int& value) {
  value = std::atoi(text.c_str());
  // atoi gives 0 both for "0" and for non-numbers, and the leading '0' tells them apart: "007"
  // counts, while "-0" and " 0" do not.
  return value != 0 || (!text.empty() && text[0] == '0');
}

bool Passes(const XMLElement& e, const Triple& t) {
  std::string text = TestText(e, t.selector);
  // The operand still holds the quotes ParseQuery kept. They are stripped here, the closing one
  // only when present.
  if (!t.operand.empty() && t.operand[0] == '"') {
    std::string_view pattern = t.operand.substr(1);
    if (!pattern.empty() && pattern.back() == '"') pattern.remove_suffix(1);
    if (t.op == "==") return WildcardMatch(text, pattern);
    if (t.op == "!=") return !WildcardMatch(text, pattern);
    return true;
  }
  int left, right;
  bool numeric = ReadNumber(text, left);
  // Both sides are read before the result is checked, and a non-number on either side fails the
  // test whatever the operator.
  numeric = ReadNumber(std::string(t.operand), right) && numeric;
  if (!numeric) return false;
  if (t.op == "==") return left == right;
  if (t.op == "!=") return left != right;
  if (t.op == ">=") return left >= right;
  if (t.op == "<=") return left <= right;
  if (t.op == "<") return left < right;
  if (t.op == ">") return left > right;
  return true;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool WildcardMatch(std::string_view text, std::string_view pattern) {
  // Greedy matching with one back-up point at the last "*": linear for the usual patterns.
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    // A '*' in the pattern never matches a text character literally, even a '*' in the text, so it
    // falls through to the next branch as the back-up point.
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(text[t])) && pattern[p] != '*') {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

size_t SelectDescendants(const XMLElement& element, std::string_view query, std::vector<XMLElement*>& out, int depth) {
  out.clear();
  Collect(element, depth, out);
  std::vector<Triple> triples = ParseQuery(query);
  if (triples.empty()) return out.size();
  size_t kept = 0;
  for (XMLElement* e : out) {
    bool pass = true;
    for (const Triple& t : triples) {
      if (!Passes(*e, t)) {
        pass = false;
        break;
      }
    }
    // Kept pointers move down in place; kept never passes the loop's position, so no unread
    // element is overwritten.
    if (pass) out[kept++] = e;
  }
  out.resize(kept);
  return kept;
}

}  // namespace norvane
