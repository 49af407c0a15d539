#include "xml/parser.h"

#include <cstring>
#include <memory>
#include <vector>

#include "xml/xml_document.h"

// The parser reads the text once from left to right. Every "<" starts one markup item:
//   <!-- ... -->          a comment, ending at the first "-->"
//   <![CDATA[ ... ]]>     a CDATA section, ending at the first "]]>"
//   <? ... >  <! ... >    a processing instruction or a declaration such as DOCTYPE: skipped
//   </ ... >              a closing tag
//   < ... >               an element tag, ending at the first ">" outside quotes;
//                         self-closing when the character before that ">" is "/"
// A closing tag closes the innermost open element whatever its name, and one with no open
// element is ignored. An element whose closing tag never comes makes the document Broken. Each
// opening element is matched to its closing tag by nesting depth, which an open-element stack
// gives in the same pass, so the parse is linear in the size of the text.

namespace norvane {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

constexpr size_t npos = std::string_view::npos;

// End (index of the final ">") of an element tag that starts at lt, or npos. A ">" inside a
// quoted value (double or single quotes) belongs to the value.
size_t ElementTagEnd(std::string_view text, size_t lt) {
  char quote = 0;
  for (size_t i = lt + 1; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return npos;
}

class Parser {
 public:
  Parser(XMLDocument& document, std::string_view text) : doc_(document), text_(text) {}

  // Parses from pos (the first "<"); gives the root, or null when no element came out.
  std::unique_ptr<XMLElement> Run(size_t pos) {
    while (pos < text_.size()) {
      size_t lt = text_.find('<', pos);
      if (lt == npos) {
        AddText(text_.substr(pos));
        break;
      }
      AddText(text_.substr(pos, lt - pos));
      size_t next = Item(lt);
      if (next == npos) break;  // an item without its end: the rest is not markup
      if (broken_) break;
      pos = next;
    }
    if (!open_.empty() || broken_) {
      // The outermost open element never closed: nothing from its tag on is kept.
      doc_.SetStatus(LoadStatus::Broken);
      pendingTop_.reset();
    }
    if (lastOpening_) return std::move(lastOpening_);
    return std::move(firstSelfClosing_);
  }

 private:
  XMLElement* Parent() const { return open_.empty() ? nullptr : open_.back(); }

  void AddText(std::string_view raw) {
    XMLElement* parent = Parent();
    if (!parent) return;  // text outside the root is dropped
    std::string_view text = Trim(raw);
    if (text.empty()) return;
    parent->AddContent(text, static_cast<unsigned>(parent->GetChildCount()), true);
  }

  // Handles the item at lt; gives the index after it, or npos when its end is missing.
  size_t Item(size_t lt) {
    std::string_view rest = text_.substr(lt);
    if (rest.starts_with("<!--")) {
      size_t end = text_.find("-->", lt + 4);
      if (end == npos) return npos;
      AddComment(text_.substr(lt + 4, end - lt - 4));
      return end + 3;
    }
    if (rest.starts_with("<![CDATA[")) {
      size_t end = text_.find("]]>", lt + 9);
      if (end == npos) return npos;
      if (XMLElement* parent = Parent()) {
        parent->AddCData(text_.substr(lt + 9, end - lt - 9), static_cast<unsigned>(parent->GetChildCount()));
      }
      return end + 3;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      size_t end = text_.find('>', lt + 2);
      return end == npos ? npos : end + 1;
    }
    if (rest.starts_with("</")) {
      size_t end = text_.find('>', lt + 2);
      if (end == npos) return npos;
      Close();
      return end + 1;
    }
    size_t end = ElementTagEnd(text_, lt);
    if (end == npos) return npos;
    bool selfClosing = end > lt + 1 && text_[end - 1] == '/';
    Open(text_.substr(lt, end - lt + 1), selfClosing);
    return end + 1;
  }

  void AddComment(std::string_view text) {
    if (XMLElement* parent = Parent()) {
      parent->AddComment(text, static_cast<unsigned>(parent->GetChildCount()));
      return;
    }
    unsigned position = sawTopElement_ ? 1 : 0;
    doc_.GetHeader().comments.push_back(std::make_unique<XMLComment>(nullptr, std::string(text), position));
  }

  void Open(std::string_view tag, bool selfClosing) {
    XMLElement* parent = Parent();
    if (parent) {
      XMLElement* element = parent->AddElement(std::make_unique<XMLElement>(parent, tag));
      if (!selfClosing) {
        if (open_.size() >= kMaxNestingDepth) {
          broken_ = true;
          return;
        }
        open_.push_back(element);
      }
      return;
    }
    sawTopElement_ = true;
    auto element = std::make_unique<XMLElement>(nullptr, tag);
    if (selfClosing) {
      if (!lastOpening_ && !firstSelfClosing_) firstSelfClosing_ = std::move(element);
      return;
    }
    open_.push_back(element.get());
    pendingTop_ = std::move(element);
  }

  void Close() {
    if (open_.empty()) return;  // a closing tag with nothing open
    open_.pop_back();
    if (open_.empty()) {
      // the top-level element is complete; the last one at the top level becomes the root
      lastOpening_ = std::move(pendingTop_);
      firstSelfClosing_.reset();
    }
  }

  XMLDocument& doc_;
  std::string_view text_;
  std::vector<XMLElement*> open_;
  std::unique_ptr<XMLElement> pendingTop_;
  std::unique_ptr<XMLElement> lastOpening_;
  std::unique_ptr<XMLElement> firstSelfClosing_;
  bool sawTopElement_ = false;
  bool broken_ = false;
};

}  // namespace

namespace {

// Bytes XML never holds: the C0 controls other than tab, line feed and carriage return.
bool HasControlCharacters(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return true;
  }
  return false;
}

bool IsBlank(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Trim(text).empty();
}

}  // namespace

void ParseDocumentText(XMLDocument& doc, std::string_view text) {
  doc.SetTextKind(HasControlCharacters(text) ? TextKind::kNotXml : IsBlank(text) ? TextKind::kBlank : TextKind::kXml);
  size_t pos = 0;
  size_t declarationEnd = text.find("?>");
  if (declarationEnd != npos) {
    doc.GetHeader().declaration = std::string(text.substr(0, declarationEnd + 2));
    pos = declarationEnd + 2;
  } else {
    doc.SetStatus(LoadStatus::Repaired);
    doc.Detach();
    doc.GetHeader().declaration = "\xEF\xBB\xBF" + std::string(kDefaultDeclaration);
  }
  size_t lt = text.find('<', pos);
  std::unique_ptr<XMLElement> root;
  if (lt != npos) root = Parser(doc, text).Run(lt);
  if (!root && doc.GetStatus() != LoadStatus::Broken) {
    // no element at all: the document is repaired with an empty root
    doc.SetStatus(LoadStatus::Repaired);
    doc.Detach();
    root = std::make_unique<XMLElement>(nullptr, "root");
    if (doc.GetTextKind() == TextKind::kXml) doc.SetTextKind(TextKind::kNotXml);  // text, but no element
  }
  doc.SetRoot(std::move(root));
}

}  // namespace norvane
