/*
 * Builds and edits one element of the tree: parses a tag text into a name and attributes, and
 * keeps its children, attributes, contents, comments and CDATA sections. Each element lives in one
 * of two places. An element in a document's XMLStorage is cut from the storage's element segments,
 * and its lists and texts are cut from the storage too; an element on the heap owns everything it
 * holds. Most methods branch on Storage() to choose between the two. Memory goes back through the
 * destroying delete, which frees a heap element or releases the storage reference held by a
 * detached one. AdoptChild, DetachElement and Duplicate move that reference as elements enter and
 * leave a tree.
 */
#include "xml/xml_element.h"

#include <algorithm>

#include "xml/escape.h"
#include "xml/query.h"

namespace norvane {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name ends at a NUL, tab, space, double quote, "/" or ">"; a line end ends it too, since a
// line break after the name is common in the files of other programs ("<gpx\n  version=...").
bool EndsName(char c) {
  return c == '\0' || IsSpace(c) || c == '"' || c == '/' || c == '>';
}

// The stored form of a text; plain text (the usual case) goes through without a copy.
class Encoded {
 public:
  // Text holding none of the five special characters is viewed as it stands. Otherwise View()
  // points into encoded_, so the Encoded object must outlive every use of the view. A temporary,
  // as in ParseTag, lives to the end of the full expression, and that is long enough for
  // AssignText to copy it.
  explicit Encoded(std::string_view text) : view_(text) {
    if (text.find_first_of("&<>\"'") != std::string_view::npos) {
      encoded_ = XMLEscape(text);
      view_ = encoded_;
    }
  }
  std::string_view View() const { return view_; }

 private:
  std::string encoded_;
  std::string_view view_;
};

}  // namespace

XMLElement::XMLElement(XMLElement* parent, std::string_view tag) : parent_(parent) {
  ParseTag(tag);
}

void XMLElement::ParseTag(std::string_view tag) {
  size_t p = 0;
  while (p < tag.size() && tag[p] == '<') ++p;
  size_t nameStart = p;
  while (p < tag.size() && !EndsName(tag[p])) ++p;
  AssignText(name_, Encoded(tag.substr(nameStart, p - nameStart)).View());

  // Attributes: values in double or single quotes; name and value are kept as they stand. A
  // single-quoted value may hold double quotes, which the writer's double quotes could not: they
  // are stored as &quot; (the decoded value is the same).
  for (;;) {
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (p >= tag.size() || tag[p] == '>' || tag[p] == '/' || tag[p] == '\0') break;
    size_t eq = tag.find('=', p);
    // A missing "=", opening quote or closing quote ends the parse quietly, and the rest of the
    // tag is dropped. Attribute names and values are stored raw, unlike the element name, which
    // goes through Encoded.
    if (eq == std::string_view::npos) break;
    size_t nameEnd = eq;
    while (nameEnd > p && IsSpace(tag[nameEnd - 1])) --nameEnd;
    size_t open = tag.find_first_of("\"'", eq + 1);
    if (open == std::string_view::npos) break;
    const char quote = tag[open];
    size_t close = tag.find(quote, open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = tag.substr(p, nameEnd - p);
    std::string_view value = tag.substr(open + 1, close - open - 1);
    p = close + 1;
    // For example, a='say "hi"' is stored as say &quot;hi&quot;.
    if (quote == '\'' && value.find('"') != std::string_view::npos) {
      std::string stored;
      for (char c : value) stored += c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1);
      AddStoredAttribute(name, stored);
      continue;
    }
    AddStoredAttribute(name, value);
  }
}

XMLElement::~XMLElement() {
  // An element of a storage that never adopted anything from elsewhere has nothing of its own to
  // give back, down the whole subtree.
  if (Storage() && !Storage()->HasForeign()) return;
  for (uint32_t i = 0; i < children_.count; ++i) DeleteChild(children_[i]);
  children_.Free(Storage());
  // An element in a storage stops here: its attributes, items and name bytes live in storage
  // blocks and go only when the storage does.
  if (Storage()) return;
  for (uint32_t i = 0; i < attributes_.count; ++i) delete attributes_[i];
  attributes_.Free(nullptr);
  if (inner_) {
    for (uint32_t i = 0; i < inner_->contents.count; ++i) delete inner_->contents[i];
    for (uint32_t i = 0; i < inner_->comments.count; ++i) delete inner_->comments[i];
    for (uint32_t i = 0; i < inner_->cdatas.count; ++i) delete inner_->cdatas[i];
    inner_->contents.Free(nullptr);
    inner_->comments.Free(nullptr);
    inner_->cdatas.Free(nullptr);
    delete inner_;
  }
  FreeHeapText(name_);
}

void XMLElement::operator delete(XMLElement* element, std::destroying_delete_t) {
  // The storage and the reference flag are read before the destructor runs, because the members
  // cannot be read afterwards. An element in a storage is never freed on its own: its segment
  // memory stays, and at most the element's storage reference is dropped. The last release frees
  // every block.
  XMLStorage* storage = element->Storage();
  const bool reference = element->holdsReference_;
  element->~XMLElement();
  if (!storage) {
    ::operator delete(static_cast<void*>(element));
  } else if (reference) {
    storage->Release();
  }
}

// A slot in a storage is overwritten in place when the new text fits, otherwise it is copied into
// the storage. A heap slot always gets a fresh heap copy and frees the old one.
void XMLElement::AssignText(XMLTextSlot& slot, std::string_view text) {
  if (Storage()) {
    AssignStorageText(slot, *Storage(), text);
  } else {
    AssignHeapText(slot, text);
  }
}

// With stored set, the escaped form comes back as it is kept. Otherwise it is unescaped, unless
// IsPlainText holds for it, in which case no decoding is needed.
std::string XMLElement::GetName(bool stored) const {
  if (stored || IsPlainText(StoredName())) return std::string(StoredName());
  return XMLUnescape(StoredName());
}

// A loaded document shares the bytes of a repeated name among its elements: a new name is
// copied into the storage, never written over the old bytes.
void XMLElement::SetName(std::string_view name) {
  Encoded encoded(name);
  std::string_view stored = encoded.View();
  if (Storage()) {
    name_.data = Storage()->Copy(stored);
    name_.size = static_cast<uint32_t>(stored.size()) & 0x7FFFFFFFu;
  } else {
    AssignText(name_, stored);
  }
}

// The stored name is decoded before it is compared, so callers pass the plain name.
bool XMLElement::NameIs(std::string_view name) const {
  if (IsPlainText(StoredName())) return StoredName() == name;
  return XMLUnescape(StoredName()) == name;
}

int XMLElement::GetChildIndex(const XMLElement* child) const {
  for (uint32_t i = 0; i < children_.count; ++i) {
    if (children_[i] == child) return static_cast<int>(i);
  }
  return -1;
}

int XMLElement::GetDepth() const {
  int depth = 0;
  for (const XMLElement* e = parent_; e; e = e->parent_) ++depth;
  return depth;
}

// The first child with a matching name wins. When create is set, the new child is parsed from
// tagText when one is given, so FindElement("trk", true, "trk type=\"run\"") makes a trk child
// that already has a type attribute.
XMLElement* XMLElement::FindElement(std::string_view name, bool create, std::string_view tagText) {
  for (uint32_t i = 0; i < children_.count; ++i) {
    if (children_[i]->NameIs(name)) return children_[i];
  }
  if (!create) return nullptr;
  return AddElement(tagText.empty() ? name : tagText);
}

// Parts are separated by backslashes, so "gpx\\trk\\name" walks three levels, taking the first
// match at each. The result is null as soon as a part is missing, and an empty path yields this
// element.
XMLElement* XMLElement::FindElementByPath(std::string_view path) {
  XMLElement* e = this;
  while (!path.empty() && e) {
    size_t sep = path.find('\\');
    std::string_view part = path.substr(0, sep);
    e = e->FindElement(part);
    path = sep == std::string_view::npos ? std::string_view{} : path.substr(sep + 1);
  }
  return e;
}

XMLElement* XMLElement::MakeElement(std::string_view tagText) const {
  XMLElement* self = const_cast<XMLElement*>(this);
  // A heap parent makes heap children. A child of a storage element is placed in an element
  // segment so that OfElement can find its storage. It is built with an empty tag and parsed
  // afterwards, so ParseTag's AssignText already sees the storage.
  if (!Storage()) return new XMLElement(self, tagText);
  void* memory = Storage()->AllocateElement(sizeof(XMLElement));
  XMLElement* element = new (memory) XMLElement(InStorage{}, Storage(), self, {});
  element->ParseTag(tagText);
  return element;
}

void XMLElement::AdoptChild(XMLElement* child) {
  child->parent_ = this;
  if (Storage()) {
    if (child->Storage() == Storage()) {
      if (child->holdsReference_) {
        // back in its own storage's tree: the tree keeps the storage alive
        child->holdsReference_ = false;
        Storage()->Release();
      }
    } else {
      Storage()->NoteForeign();
    }
  }
  children_.Append(child, Storage());
}

void XMLElement::DeleteChild(XMLElement* child) {
  // Goes through the destroying delete, so the child's memory or storage reference is handled
  // there.
  delete child;
}

XMLElement* XMLElement::AddElement(std::string_view tagText) {
  XMLElement* element = MakeElement(tagText);
  AdoptChild(element);
  return element;
}

XMLElement* XMLElement::AddElement(std::unique_ptr<XMLElement> element) {
  if (!element) return nullptr;
  XMLElement* child = element.release();
  AdoptChild(child);
  return child;
}

void XMLElement::RemoveElement(size_t index) {
  // An index past the end does nothing.
  if (index < children_.count) DeleteChild(children_.Take(index));
}

std::unique_ptr<XMLElement> XMLElement::DetachElement(size_t index) {
  if (index >= children_.count) return nullptr;
  XMLElement* child = children_.Take(index);
  child->parent_ = nullptr;
  // The detached child takes its own reference, so the storage outlives the document while the
  // returned pointer lives. Deleting that pointer releases the reference.
  if (child->Storage() && !child->holdsReference_) {
    child->Storage()->AddRef();
    child->holdsReference_ = true;
  }
  return std::unique_ptr<XMLElement>(child);
}

void XMLElement::RemoveAllElements() {
  for (uint32_t i = 0; i < children_.count; ++i) DeleteChild(children_[i]);
  // The list's memory is kept for later children; only the count drops.
  children_.count = 0;
}

// Copies the stored, already escaped forms, so nothing is escaped twice; contents pass
// alreadyStored = true. Children are made in the copy's storage and appended directly: they share
// that storage, so AdoptChild's reference bookkeeping is not needed.
void XMLElement::CopyInto(XMLElement& copy) const {
  copy.AssignText(copy.name_, StoredName());
  copy.useSpaces_ = useSpaces_;
  copy.inlineSingleText_ = inlineSingleText_;
  copy.indentCount_ = indentCount_;
  for (uint32_t i = 0; i < attributes_.count; ++i) {
    copy.AddStoredAttribute(attributes_[i]->StoredName(), attributes_[i]->StoredValue());
  }
  for (const auto& c : GetContents()) copy.AddContent(c->StoredText(), c->GetPosition(), true);
  for (const auto& c : GetComments()) copy.AddComment(c->GetText(), c->GetPosition());
  for (const auto& c : GetCDatas()) copy.AddCData(c->GetText(), c->GetPosition());
  for (uint32_t i = 0; i < children_.count; ++i) {
    XMLElement* child = copy.MakeElement({});
    children_[i]->CopyInto(*child);
    copy.children_.Append(child, copy.Storage());
  }
}

std::unique_ptr<XMLElement> XMLElement::Duplicate(XMLElement* newParent) const {
  XMLElement* copy = MakeElement({});
  copy->parent_ = newParent;
  // The copy is in this element's storage but is not in any tree yet, so it holds a reference like
  // a detached element does. newParent is recorded, but the copy is not added to that parent's
  // children.
  if (Storage()) {
    Storage()->AddRef();
    copy->holdsReference_ = true;
  }
  // Ownership is taken before CopyInto. If an allocation throws part way through, the partial copy
  // is deleted and its reference released.
  std::unique_ptr<XMLElement> owned(copy);
  CopyInto(*copy);
  return owned;
}

XMLAttribute* XMLElement::FindAttribute(std::string_view name, bool create, std::string_view defaultValue) {
  for (uint32_t i = 0; i < attributes_.count; ++i) {
    std::string_view stored = attributes_[i]->StoredName();
    if (IsPlainText(stored) ? stored == name : XMLUnescape(stored) == name) return attributes_[i];
  }
  if (!create) return nullptr;
  // The new attribute's name and default value are escaped by AddAttribute and appended last,
  // which is where it is read back from.
  AddAttribute(name, defaultValue);
  return attributes_[attributes_.count - 1];
}

size_t XMLElement::AddAttribute(std::string_view name, std::string_view value) {
  AddStoredAttribute(Encoded(name).View(), Encoded(value).View());
  return attributes_.count;
}

size_t XMLElement::AddAttribute(std::unique_ptr<XMLAttribute> attribute) {
  if (!attribute) return attributes_.count;
  // A storage element copies the stored texts into its storage, and the passed attribute is
  // destroyed when the unique_ptr goes at return. A heap element takes the attribute over as it
  // is.
  if (Storage()) {
    AddStoredAttribute(attribute->StoredName(), attribute->StoredValue());
  } else {
    attribute->SetOwner(this);
    attributes_.Append(attribute.release(), nullptr);
  }
  return attributes_.count;
}

XMLAttribute* XMLElement::NewAttribute(std::string_view storedName, std::string_view storedValue) {
  if (!Storage()) return new XMLAttribute(this, storedName, storedValue);
  // Storage's Copy returns null for an empty text. The view (nullptr, 0) is still a valid empty
  // text.
  void* memory = Storage()->Allocate(sizeof(XMLAttribute), alignof(XMLAttribute));
  return new (memory)
      XMLAttribute(XMLAttribute::InStorage{}, this, std::string_view(Storage()->Copy(storedName), storedName.size()),
                   std::string_view(Storage()->Copy(storedValue), storedValue.size()));
}

void XMLElement::AddStoredAttribute(std::string_view storedName, std::string_view storedValue) {
  attributes_.Append(NewAttribute(storedName, storedValue), Storage());
}

void XMLElement::SetFormat(const XMLFormat& format) {
  useSpaces_ = format.useSpaces;
  inlineSingleText_ = format.inlineSingleText;
  // The count is clamped to kMaxIndentCount before it is narrowed into the 8-bit field.
  indentCount_ = static_cast<uint8_t>(std::min(format.indentCount, kMaxIndentCount));
}

void XMLElement::RemoveAttribute(size_t index) {
  if (index >= attributes_.count) return;
  XMLAttribute* attribute = attributes_.Take(index);
  // An attribute in a storage is only unlinked; its memory stays until the storage is freed.
  if (!Storage()) delete attribute;
}

XMLElement::Inner& XMLElement::MakeInner() {
  if (!inner_) {
    // Made on first need: the first comment, the first CDATA section, or a content when the inline
    // text slot is taken.
    inner_ = Storage() ? new (Storage()->Allocate(sizeof(Inner), alignof(Inner))) Inner() : new Inner();
  }
  return *inner_;
}

template <typename Item>
Item* XMLElement::NewItem(std::string_view text, unsigned position) {
  if (!Storage()) return new Item(this, text, position);
  void* memory = Storage()->Allocate(sizeof(Item), alignof(Item));
  return new (memory)
      Item(XMLTextItem::InStorage{}, this, std::string_view(Storage()->Copy(text), text.size()), position);
}

template <typename Item>
void XMLElement::DeleteItem(Item* item) {
  if (!Storage()) delete item;
}

XMLElement::Contents XMLElement::GetContents() const {
  // The inline first text, when present, comes ahead of inner_'s list. RemoveContent numbers
  // contents the same way.
  return Contents(hasText_ ? const_cast<XMLContent*>(&text_) : nullptr, inner_ ? inner_->contents.items : nullptr,
                  inner_ ? inner_->contents.count : 0);
}

XMLContent* XMLElement::AddContent(std::string_view text, unsigned position, bool alreadyStored) {
  std::string encoded;
  if (!alreadyStored) {
    encoded = XMLEscape(text);
    text = encoded;
  }
  // The first content goes into the inline slot, so most elements need no inner_. The slot's mark
  // is 1 on a heap element and 0 in a storage. After RemoveContent(0), new contents keep going to
  // the inner list while that list is not empty.
  if (!hasText_ && (!inner_ || inner_->contents.count == 0)) {
    text_.owner_ = this;
    text_.text_.mark = Storage() ? 0 : 1;
    text_.position_ = position;
    AssignText(text_.text_, text);
    hasText_ = true;
    return &text_;
  }
  XMLContent* item = NewItem<XMLContent>(text, position);
  MakeInner().contents.Append(item, Storage());
  return item;
}

XMLComment* XMLElement::AddComment(std::string_view text, unsigned position) {
  XMLComment* item = NewItem<XMLComment>(text, position);
  MakeInner().comments.Append(item, Storage());
  return item;
}

XMLCData* XMLElement::AddCData(std::string_view text, unsigned position) {
  XMLCData* item = NewItem<XMLCData>(text, position);
  MakeInner().cdatas.Append(item, Storage());
  return item;
}

void XMLElement::RemoveContent(size_t index) {
  if (hasText_) {
    if (index == 0) {
      hasText_ = false;
      if (!Storage()) FreeHeapText(text_.text_);
      return;
    }
    // Example: with an inline text and two inner contents, index 2 removes inner item 1.
    --index;
  }
  if (inner_ && index < inner_->contents.count) DeleteItem(inner_->contents.Take(index));
}
void XMLElement::RemoveComment(size_t index) {
  if (inner_ && index < inner_->comments.count) DeleteItem(inner_->comments.Take(index));
}
void XMLElement::RemoveCData(size_t index) {
  if (inner_ && index < inner_->cdatas.count) DeleteItem(inner_->cdatas.Take(index));
}

bool XMLElement::HasInnerItems() const {
  // When this is false, the writer closes the element with "/>".
  return children_.count != 0 || hasText_ ||
         (inner_ && (inner_->contents.count != 0 || inner_->comments.count != 0 || inner_->cdatas.count != 0));
}

size_t XMLElement::CountDescendants(int depth) const {
  // A negative depth counts without limit. Depth 1 counts only direct children; depth 2 adds the
  // grandchildren.
  if (depth == 0) return 0;
  size_t count = children_.count;
  for (uint32_t i = 0; i < children_.count; ++i) count += children_[i]->CountDescendants(depth < 0 ? -1 : depth - 1);
  return count;
}

size_t XMLElement::GetAllDescendants(std::string_view query, std::vector<XMLElement*>& out, int depth) const {
  return SelectDescendants(*this, query, out, depth);
}

void XMLElement::Compact() {
  // lists in a storage were made at their size or stay where they are; only heap lists shrink
  if (Storage() && !Storage()->HasForeign()) return;
  children_.Shrink(Storage());
  attributes_.Shrink(Storage());
  if (inner_) {
    inner_->contents.Shrink(Storage());
    inner_->comments.Shrink(Storage());
    inner_->cdatas.Shrink(Storage());
  }
  // Reached only for heap elements or a storage that holds foreign elements, because of the early
  // return above.
  for (uint32_t i = 0; i < children_.count; ++i) children_[i]->Compact();
}

void XMLElement::SetFormatDeep(const XMLFormat& format) {
  // Only elements that exist now are changed. Children added later keep their own format.
  SetFormat(format);
  for (uint32_t i = 0; i < children_.count; ++i) children_[i]->SetFormatDeep(format);
}

}  // namespace norvane
