#include "xml/parser.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "xml/escape.h"
#include "xml/read_text.h"
#include "xml/xml_document.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
//
// The tree is built in the document's storage. Names, attribute values, texts, comments and CDATA
// sections are kept in stored form, the form of the file: copied into the storage from the
// window of a stream (a file parsed as it is read), or, over a whole text the storage keeps,
// moved to its front as slices of it. An item or a text that runs past the end of a window is
// read again, whole, from the next window; the window holds it (see DocumentStream::Refill).
// The children of an open element gather on a stack and get one list of their exact number
// when the element closes.

namespace norvane {

namespace {

bool IsSpace(char c) {
  constexpr uint64_t kSpaces =
      (uint64_t{1} << ' ') | (uint64_t{1} << '\t') | (uint64_t{1} << '\r') | (uint64_t{1} << '\n');
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' && ((kSpaces >> b) & 1) != 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

constexpr size_t npos = std::string_view::npos;

bool EndsName(char c) {
  return c == '\0' || IsSpace(c) || c == '"' || c == '/' || c == '>';
}

// End (index of the final ">") of an element tag that starts at lt, or npos. A ">" inside a
// quoted value (double or single quotes) belongs to the value.
size_t ElementTagEnd(std::string_view text, size_t lt) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin + lt + 1;
  // the first ">" from p on, looked for again only once a quoted value ran past it
  const char* gt = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
  for (;;) {
    if (!gt) return npos;
    // a quote before that ">" opens a value that may hold it
    const char* quote = p;
    while (quote < gt && *quote != '"' && *quote != '\'') ++quote;
    if (quote == gt) return static_cast<size_t>(gt - begin);
    const void* closingQuote = std::memchr(quote + 1, *quote, static_cast<size_t>(end - quote - 1));
    if (!closingQuote) return npos;
    p = static_cast<const char*>(closingQuote) + 1;
    if (gt < p) gt = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
  }
}

// The first byte c in [p, end), or null; for the short distances between the markup characters of
// a document, where a call of memchr costs more than the search.
const char* FindByte(const char* p, const char* end, char c) {
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi8(c);
  for (; end - p >= 16; p += 16) {
    const auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), needle)));
    if (mask) return p + __builtin_ctz(mask);
  }
#endif
  for (; p < end; ++p) {
    if (*p == c) return p;
  }
  return nullptr;
}

// The first byte from p on that is not white space, or end.
const char* SkipSpaces(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' '), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t'),
                cr = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i spaces = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, lf)),
                                        _mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, cr)));
    const auto others = ~static_cast<unsigned>(_mm_movemask_epi8(spaces)) & 0xFFFFu;
    if (others) return p + __builtin_ctz(others);
  }
#endif
  while (p < end && IsSpace(*p)) ++p;
  return p;
}

// The bytes of the names a plain tag holds (see XMLTreeBuilder::ReadPlainTag): letters, digits,
// "_", ":", ".", "-" and every byte of a multi-byte UTF-8 character.
constexpr auto kNameBytes = [] {
  struct Table {
    bool in[256] = {};
  } table;
  for (int c = 0; c < 256; ++c) {
    table.in[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
                  c == '.' || c == '-' || c >= 0x80;
  }
  return table;
}();
bool IsNameByte(char c) {
  return kNameBytes.in[static_cast<unsigned char>(c)];
}

// memcmp(a, b, n) == 0 for short names without a call (as CopyBytes copies them).
inline __attribute__((always_inline)) bool SameBytes(const char* a, const char* b, size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) {
    uint64_t a1, a2, b1, b2;
    std::memcpy(&a1, a, 8);
    std::memcpy(&a2, a + n - 8, 8);
    std::memcpy(&b1, b, 8);
    std::memcpy(&b2, b + n - 8, 8);
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
  }
  if (n >= 4) {
    uint32_t a1, a2, b1, b2;
    std::memcpy(&a1, a, 4);
    std::memcpy(&a2, a + n - 4, 4);
    std::memcpy(&b1, b, 4);
    std::memcpy(&b2, b + n - 4, 4);
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
  }
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool NeedsEncoding(std::string_view name) {
  for (char c : name) {
    if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') return true;
  }
  return false;
}

}  // namespace

class XMLTreeBuilder {
 public:
  XMLTreeBuilder(XMLDocument& document, XMLStorage& storage, std::string_view text)
      : doc_(document), storage_(storage), text_(text), write_(const_cast<char*>(text.data())) {}

  // Over the bytes of a stream, a window at a time: what the tree keeps is copied into the storage.
  XMLTreeBuilder(XMLDocument& document, XMLStorage& storage, DocumentStream& stream)
      : doc_(document), storage_(storage), text_(stream.Window()), stream_(&stream) {}

  // Parses from pos; gives the root, or null when no element came out.
  XMLElement* Run(size_t pos) {
    for (;;) {
      while (pos < text_.size()) {
        // most texts between two tags are white space only (a line end and an indent): skipped
        // here, they go to no text at all (AddText would trim them away)
        pos = static_cast<size_t>(SkipSpaces(text_.data() + pos, text_.data() + text_.size()) - text_.data());
        const char* found = FindByte(text_.data() + pos, text_.data() + text_.size(), '<');
        if (!found) {
          if (stream_ && stream_->More()) break;  // the text goes on in the next piece
          AddText(text_.substr(pos));
          pos = text_.size();
          break;
        }
        size_t lt = static_cast<size_t>(found - text_.data());
        if (lt > pos) AddText(text_.substr(pos, lt - pos));
        pos = lt;
        size_t next = Item(lt);
        if (next == npos) break;  // an item without its end (so far)
        if (broken_) return Finish();
        pos = next;
        if (!stream_ && pos - dropped_ >= kDropStep) {
          storage_.DropPages(write_, text_.data() + pos);
          dropped_ = pos;
        }
      }
      // the rest of the window from pos on is an item or a text not complete in it: with more
      // bytes to come, it is read again with them; else it is not markup
      if (!stream_ || !stream_->More()) break;
      if (!stream_->Refill(pos)) break;
      text_ = stream_->Window();
      pos = 0;
    }
    return Finish();
  }

  // An element of the storage named by the slice (encoded first when it holds markup; a plain
  // name, one of IsNameByte bytes, holds none).
  static XMLElement* NewElement(XMLStorage& storage, XMLElement* parent, std::string_view name, bool plain = false) {
    if (!plain && NeedsEncoding(name)) {
      std::string encoded = XMLEscape(name);
      name = std::string_view(storage.Copy(encoded), encoded.size());
    }
    void* memory = storage.AllocateElement(sizeof(XMLElement));
    return new (memory) XMLElement(XMLElement::InStorage{}, &storage, parent, name);
  }

 private:
  struct Open {
    XMLElement* element;
    size_t firstChild;  // index of its first child on children_
  };

  // The texts the tree keeps move to the front of the text as they are met (each to a place at or
  // before its own, where everything was read already), so that the rest of the text, markup and
  // white space, can be given back: a GPX file keeps about half of its bytes.
  static constexpr size_t kDropStep = size_t{8} << 20;
  std::string_view Keep(std::string_view s) {
    if (s.empty() || s.data() < text_.data() || s.data() >= text_.data() + text_.size()) return s;
    if (stream_) return {storage_.Copy(s), s.size()};
    std::memmove(write_, s.data(), s.size());
    std::string_view kept(write_, s.size());
    write_ += s.size();
    return kept;
  }

  // Names repeat ("trkpt", "ele", "time", "lat" a million times in a track): a name met lately is
  // kept once and shared (a renamed element gets a copy of its own, see XMLElement::SetName).
  static constexpr size_t kNameCache = 64;
  std::string_view KeepName(std::string_view s) {
    if (s.empty()) return s;
    const auto byte = [&s](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(s[i])); };
    const size_t slot = (s.size() * 31 + byte(0) * 7 + byte(s.size() / 2) * 3 + byte(s.size() - 1)) % kNameCache;
    std::string_view& cached = names_[slot];
    if (cached.size() == s.size() && SameBytes(cached.data(), s.data(), s.size())) return cached;
    cached = Keep(s);  // stays where it is from now on
    return cached;
  }

  XMLElement* Finish() {
    if (!stream_) storage_.DropPages(write_, text_.data() + text_.size());
    if (!open_.empty() || broken_) {
      // The outermost open element never closed: nothing from its tag on is kept.
      doc_.SetStatus(LoadStatus::Broken);
    }
    if (lastOpening_) return lastOpening_;
    return firstSelfClosing_;
  }

  XMLElement* Parent() const { return open_.empty() ? nullptr : open_.back().element; }
  unsigned ChildCount() const { return static_cast<unsigned>(children_.size() - open_.back().firstChild); }

  void AddText(std::string_view raw) {
    if (open_.empty()) return;  // text outside the root is dropped
    std::string_view text = Trim(raw);
    if (text.empty()) return;
    text = Keep(text);
    XMLElement* parent = Parent();
    const unsigned position = ChildCount();
    if (!parent->hasText_ && !parent->inner_) {
      parent->text_.owner_ = parent;
      parent->text_.position_ = position;
      parent->text_.text_.data = text.data();
      parent->text_.text_.size = static_cast<uint32_t>(text.size());
      parent->text_.text_.mark = 0;
      parent->hasText_ = true;
      return;
    }
    if (!parent->hasText_ && parent->inner_->contents.count == 0) {
      parent->text_.owner_ = parent;
      parent->text_.position_ = position;
      parent->text_.text_.data = text.data();
      parent->text_.text_.size = static_cast<uint32_t>(text.size());
      parent->text_.text_.mark = 0;
      parent->hasText_ = true;
      return;
    }
    parent->MakeInner().contents.Append(NewItem<XMLContent>(parent, text, position), &storage_);
  }

  template <typename Item>
  Item* NewItem(XMLElement* owner, std::string_view text, unsigned position) {
    void* memory = storage_.Allocate(sizeof(Item), alignof(Item));
    return new (memory) Item(XMLTextItem::InStorage{}, owner, text, position);
  }

  // Handles the item at lt; gives the index after it, or npos when its end is missing.
  size_t Item(size_t lt) {
    std::string_view rest = text_.substr(lt);
    if (rest.size() > 1 && rest[1] != '!' && rest[1] != '?' && rest[1] != '/') {
      std::string_view name;
      size_t end = ReadPlainTag(lt, name);
      const bool plain = end != npos;
      if (!plain) {
        end = ElementTagEnd(text_, lt);
        if (end == npos) return npos;
        name = ReadTag(text_.substr(lt, end - lt + 1));
      }
      OpenElement(name, plain, end > lt + 1 && text_[end - 1] == '/');
      return end + 1;
    }
    if (rest.starts_with("</")) {
      const char* end = FindByte(text_.data() + lt + 2, text_.data() + text_.size(), '>');
      if (!end) return npos;
      Close();
      return static_cast<size_t>(end - text_.data()) + 1;
    }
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
        parent->MakeInner().cdatas.Append(
            NewItem<XMLCData>(parent, Keep(text_.substr(lt + 9, end - lt - 9)), ChildCount()), &storage_);
      }
      return end + 3;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      size_t end = text_.find('>', lt + 2);
      return end == npos ? npos : end + 1;
    }
    // a lone "<" at the very end
    size_t end = ElementTagEnd(text_, lt);
    if (end == npos) return npos;
    OpenElement(ReadTag(text_.substr(lt, end - lt + 1)), false, end > lt + 1 && text_[end - 1] == '/');
    return end + 1;
  }

  void AddComment(std::string_view text) {
    if (XMLElement* parent = Parent()) {
      parent->MakeInner().comments.Append(NewItem<XMLComment>(parent, Keep(text), ChildCount()), &storage_);
      return;
    }
    unsigned position = sawTopElement_ ? 1 : 0;
    doc_.GetHeader().comments.push_back(std::make_unique<XMLComment>(nullptr, text, position));
  }

  // Reads the element tag at lt when it has the plain form of nearly every tag: a name, then
  // attributes name="value" (names of IsNameByte bytes, each after white space or a value), then
  // ">" or "/>". Gives the index of its ">" with the name and attributes_, as ReadTag reads the
  // same tag; npos for any other form, or a tag not complete in the text at hand.
  size_t ReadPlainTag(size_t lt, std::string_view& name) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* p = begin + lt + 1;
    const char* start = p;
    while (p < end && IsNameByte(*p)) ++p;
    if (p == start) return npos;
    name = std::string_view(start, static_cast<size_t>(p - start));
    attributes_.clear();
    for (;;) {
      if (p >= end) return npos;
      if (IsSpace(*p)) {
        do ++p;
        while (p < end && IsSpace(*p));
        if (p >= end) return npos;
      }
      if (*p == '>') return static_cast<size_t>(p - begin);
      if (*p == '/') return p + 1 < end && p[1] == '>' ? static_cast<size_t>(p + 1 - begin) : npos;
      start = p;
      while (p < end && IsNameByte(*p)) ++p;
      if (p == start || end - p < 2 || p[0] != '=' || p[1] != '"') return npos;
      const char* value = p + 2;
      const char* close = FindByte(value, end, '"');
      if (!close) return npos;
      attributes_.push_back({std::string_view(start, static_cast<size_t>(p - start)),
                             std::string_view(value, static_cast<size_t>(close - value))});
      p = close + 1;
    }
  }

  // Reads a whole tag (from "<" to ">") as the tag-text constructor does: gives its name and
  // fills attributes_ (double or single quotes; a double quote inside single ones stored as &quot;).
  std::string_view ReadTag(std::string_view tag) {
    size_t p = 1;
    while (p < tag.size() && tag[p] == '<') ++p;
    size_t nameStart = p;
    while (p < tag.size() && !EndsName(tag[p])) ++p;
    const std::string_view elementName = tag.substr(nameStart, p - nameStart);

    attributes_.clear();
    for (;;) {
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p >= tag.size() || tag[p] == '>' || tag[p] == '/' || tag[p] == '\0') break;
      size_t eq = tag.find('=', p);
      if (eq == npos) break;
      size_t nameEnd = eq;
      while (nameEnd > p && IsSpace(tag[nameEnd - 1])) --nameEnd;
      size_t open = eq + 1;
      while (open < tag.size() && tag[open] != '"' && tag[open] != '\'') ++open;
      if (open >= tag.size()) break;
      const char quote = tag[open];
      size_t close = tag.find(quote, open + 1);
      if (close == npos) break;
      std::string_view name = tag.substr(p, nameEnd - p);
      std::string_view value = tag.substr(open + 1, close - open - 1);
      p = close + 1;
      if (quote == '\'' && value.find('"') != npos) {
        std::string stored;
        for (char c : value) stored += c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1);
        value = std::string_view(storage_.Copy(stored), stored.size());
      }
      attributes_.push_back({name, value});
    }
    return elementName;
  }

  // Builds the element of a tag read by ReadPlainTag or ReadTag.
  XMLElement* BuildElement(std::string_view elementName, bool plainName, XMLElement* parent) {
    // the whole tag is read: its texts move in the order they stand
    XMLElement* element = NewElement(storage_, parent, KeepName(elementName), plainName);
    for (auto& [name, value] : attributes_) {
      name = KeepName(name);
      value = Keep(value);
    }
    if (!attributes_.empty()) {
      // the list (with the room an ItemList keeps) and the attributes behind it, in one piece
      const size_t count = attributes_.size();
      const size_t room = ItemList<XMLAttribute>::RoomFor(count);
      auto** list = static_cast<XMLAttribute**>(
          storage_.Allocate(room * sizeof(XMLAttribute*) + count * sizeof(XMLAttribute), alignof(XMLAttribute)));
      auto* objects = reinterpret_cast<XMLAttribute*>(list + room);
      for (size_t i = 0; i < count; ++i) {
        list[i] = new (objects + i)
            XMLAttribute(XMLAttribute::InStorage{}, element, attributes_[i].first, attributes_[i].second);
      }
      element->attributes_.items = list;
      element->attributes_.count = static_cast<uint32_t>(count);
    }
    return element;
  }

  void OpenElement(std::string_view name, bool plainName, bool selfClosing) {
    XMLElement* parent = Parent();
    XMLElement* element = BuildElement(name, plainName, parent);
    if (parent) {
      children_.push_back(element);
      if (!selfClosing) {
        if (open_.size() >= kMaxNestingDepth) {
          broken_ = true;
          return;
        }
        open_.push_back({element, children_.size()});
      }
      return;
    }
    sawTopElement_ = true;
    if (selfClosing) {
      if (!lastOpening_ && !firstSelfClosing_) firstSelfClosing_ = element;
      return;
    }
    open_.push_back({element, children_.size()});
  }

  void Close() {
    if (open_.empty()) return;  // a closing tag with nothing open
    const Open top = open_.back();
    open_.pop_back();
    const size_t count = children_.size() - top.firstChild;
    if (count) {
      // as ItemList::Fill, with the copy of a few pointers made in place
      auto** list = static_cast<XMLElement**>(
          storage_.Allocate(ItemList<XMLElement>::RoomFor(count) * sizeof(XMLElement*), alignof(XMLElement*)));
      CopyBytes(reinterpret_cast<char*>(list), reinterpret_cast<const char*>(children_.data() + top.firstChild),
                count * sizeof(XMLElement*));
      top.element->children_.items = list;
      top.element->children_.count = static_cast<uint32_t>(count);
      children_.resize(top.firstChild);
    }
    if (open_.empty()) {
      // the top-level element is complete; the last one at the top level becomes the root
      lastOpening_ = top.element;
      firstSelfClosing_ = nullptr;
    }
  }

  XMLDocument& doc_;
  XMLStorage& storage_;
  std::string_view text_;               // the whole text, or the window of the stream
  DocumentStream* stream_ = nullptr;    // the stream of the bytes; null over a whole text
  char* write_ = nullptr;               // where the next kept text goes
  std::string_view names_[kNameCache];  // names kept lately
  size_t dropped_ = 0;                  // the text before this was given back as far as it was not kept
  std::vector<Open> open_;
  std::vector<XMLElement*> children_;
  std::vector<std::pair<std::string_view, std::string_view>> attributes_;
  XMLElement* lastOpening_ = nullptr;
  XMLElement* firstSelfClosing_ = nullptr;
  bool sawTopElement_ = false;
  bool broken_ = false;
};

namespace {

bool IsBlank(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Trim(text).empty();
}

}  // namespace

void ParseStoredText(XMLDocument& doc, std::string_view text) {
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
  XMLStorage& storage = *doc.storage_;
  XMLElement* root = nullptr;
  if (lt != npos) {
    root = XMLTreeBuilder(doc, storage, text).Run(lt);
  }
  if (!root && doc.GetStatus() != LoadStatus::Broken) {
    // no element at all: the document is repaired with an empty root
    doc.SetStatus(LoadStatus::Repaired);
    doc.Detach();
    root = XMLTreeBuilder::NewElement(storage, nullptr, "root");
    if (doc.GetTextKind() == TextKind::kXml) doc.SetTextKind(TextKind::kNotXml);  // text, but no element
  }
  doc.SetRoot(std::unique_ptr<XMLElement>(root));
}

void ParseDocumentStream(XMLDocument& doc, DocumentStream& stream) {
  // the declaration is in the first piece (DocumentStream::StartInPieces)
  const std::string_view first = stream.Window();
  const size_t declarationEnd = first.find("?>");
  doc.GetHeader().declaration = std::string(first.substr(0, declarationEnd + 2));
  XMLStorage& storage = *doc.storage_;
  XMLElement* root = XMLTreeBuilder(doc, storage, stream).Run(declarationEnd + 2);
  // the text holds a declaration, so it is not blank
  doc.SetTextKind(stream.SawControlCharacters() ? TextKind::kNotXml : TextKind::kXml);
  if (!root && doc.GetStatus() != LoadStatus::Broken) {
    doc.SetStatus(LoadStatus::Repaired);
    doc.Detach();
    root = XMLTreeBuilder::NewElement(storage, nullptr, "root");
    if (doc.GetTextKind() == TextKind::kXml) doc.SetTextKind(TextKind::kNotXml);  // text, but no element
  }
  doc.SetRoot(std::unique_ptr<XMLElement>(root));
}

bool ParseDocumentFile(XMLDocument& doc, DocumentStream& stream, std::string& why) {
  if (stream.StartInPieces()) {
    ParseDocumentStream(doc, stream);
    why = stream.Problem();
    return why.empty();
  }
  std::string_view text;
  if (stream.ReadWhole(*doc.storage_, text, why) != DocumentFile::Outcome::kRead) return false;
  ParseStoredText(doc, text);
  return true;
}

void ParseDocumentText(XMLDocument& doc, std::string_view text) {
  char* kept = doc.storage_->TextBuffer(text.size());
  if (!text.empty()) std::memcpy(kept, text.data(), text.size());
  ParseStoredText(doc, std::string_view(kept, text.size()));
}

}  // namespace norvane
