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

const XMLElement::Contents kNoContents;
const XMLElement::Comments kNoComments;
const XMLElement::CDatas kNoCDatas;

}  // namespace

XMLElement::XMLElement(XMLElement* parent, std::string_view tag) : parent_(parent) {
  size_t p = 0;
  while (p < tag.size() && tag[p] == '<') ++p;
  size_t nameStart = p;
  while (p < tag.size() && !EndsName(tag[p])) ++p;
  name_ = XMLEscape(tag.substr(nameStart, p - nameStart));

  // Attributes: values in double or single quotes; name and value are kept as they stand. A
  // single-quoted value may hold double quotes, which the writer's double quotes could not: they
  // are stored as &quot; (the decoded value is the same).
  struct Found {
    std::string_view name, value;
  };
  constexpr size_t kLocal = 16;
  Found found[kLocal];
  size_t count = 0;
  auto flush = [&] {
    if (attributes_.empty()) attributes_.reserve(count);  // exact for the usual short tag
    for (size_t i = 0; i < count; ++i) AddStoredAttribute(found[i].name, found[i].value);
    count = 0;
  };
  for (;;) {
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (p >= tag.size() || tag[p] == '>' || tag[p] == '/' || tag[p] == '\0') break;
    size_t eq = tag.find('=', p);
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
    if (quote == '\'' && value.find('"') != std::string_view::npos) {
      flush();
      std::string stored;
      for (char c : value) stored += c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1);
      AddStoredAttribute(name, stored);
      continue;
    }
    if (count == kLocal) flush();
    found[count++] = {name, value};
  }
  flush();
}

XMLElement::~XMLElement() = default;

std::string XMLElement::GetName(bool stored) const {
  if (stored || IsPlainText(name_)) return name_;
  return XMLUnescape(name_);
}

void XMLElement::SetName(std::string_view name) {
  name_ = XMLEscape(name);
}

bool XMLElement::NameIs(std::string_view name) const {
  if (IsPlainText(name_)) return name_ == name;
  return XMLUnescape(name_) == name;
}

int XMLElement::GetChildIndex(const XMLElement* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

int XMLElement::GetDepth() const {
  int depth = 0;
  for (const XMLElement* e = parent_; e; e = e->parent_) ++depth;
  return depth;
}

XMLElement* XMLElement::FindElement(std::string_view name, bool create, std::string_view tagText) {
  for (const auto& child : children_) {
    if (child->NameIs(name)) return child.get();
  }
  if (!create) return nullptr;
  return AddElement(tagText.empty() ? name : tagText);
}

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

XMLElement* XMLElement::AddElement(std::string_view tagText) {
  return AddElement(std::make_unique<XMLElement>(this, tagText));
}

XMLElement* XMLElement::AddElement(std::unique_ptr<XMLElement> element) {
  if (!element) return nullptr;
  element->parent_ = this;
  children_.push_back(std::move(element));
  return children_.back().get();
}

void XMLElement::RemoveElement(size_t index) {
  if (index < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::unique_ptr<XMLElement> XMLElement::DetachElement(size_t index) {
  if (index >= children_.size()) return nullptr;
  std::unique_ptr<XMLElement> child = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_ = nullptr;
  return child;
}

void XMLElement::RemoveAllElements() {
  children_.clear();
}

std::unique_ptr<XMLElement> XMLElement::Duplicate(XMLElement* newParent) const {
  auto copy = std::make_unique<XMLElement>(newParent, std::string_view{});
  copy->name_ = name_;
  copy->useSpaces_ = useSpaces_;
  copy->inlineSingleText_ = inlineSingleText_;
  copy->indentCount_ = indentCount_;
  copy->attributes_.reserve(attributes_.size());
  for (const auto& a : attributes_) copy->AddStoredAttribute(a->StoredName(), a->StoredValue());
  if (inner_) {
    for (const auto& c : inner_->contents) copy->AddContent(c->StoredText(), c->GetPosition(), true);
    for (const auto& c : inner_->comments) copy->AddComment(c->GetText(), c->GetPosition());
    for (const auto& c : inner_->cdatas) copy->AddCData(c->GetText(), c->GetPosition());
  }
  copy->children_.reserve(children_.size());
  for (const auto& child : children_) copy->children_.push_back(child->Duplicate(copy.get()));
  return copy;
}

XMLAttribute* XMLElement::FindAttribute(std::string_view name, bool create, std::string_view defaultValue) {
  for (const auto& a : attributes_) {
    std::string_view stored = a->StoredName();
    if (IsPlainText(stored) ? stored == name : XMLUnescape(stored) == name) return a.get();
  }
  if (!create) return nullptr;
  AddAttribute(name, defaultValue);
  return attributes_.back().get();
}

size_t XMLElement::AddAttribute(std::string_view name, std::string_view value) {
  AddStoredAttribute(XMLEscape(name), XMLEscape(value));
  return attributes_.size();
}

size_t XMLElement::AddAttribute(std::unique_ptr<XMLAttribute> attribute) {
  if (attribute) {
    attribute->SetOwner(this);
    attributes_.push_back(std::move(attribute));
  }
  return attributes_.size();
}

void XMLElement::AddStoredAttribute(std::string_view storedName, std::string_view storedValue) {
  attributes_.push_back(std::make_unique<XMLAttribute>(this, storedName, storedValue));
}

void XMLElement::SetFormat(const XMLFormat& format) {
  useSpaces_ = format.useSpaces;
  inlineSingleText_ = format.inlineSingleText;
  indentCount_ = static_cast<uint8_t>(std::min(format.indentCount, kMaxIndentCount));
}

void XMLElement::RemoveAttribute(size_t index) {
  if (index < attributes_.size()) attributes_.erase(attributes_.begin() + static_cast<std::ptrdiff_t>(index));
}

XMLElement::Inner& XMLElement::MakeInner() {
  if (!inner_) inner_ = std::make_unique<Inner>();
  return *inner_;
}

const XMLElement::Contents& XMLElement::GetContents() const {
  return inner_ ? inner_->contents : kNoContents;
}
const XMLElement::Comments& XMLElement::GetComments() const {
  return inner_ ? inner_->comments : kNoComments;
}
const XMLElement::CDatas& XMLElement::GetCDatas() const {
  return inner_ ? inner_->cdatas : kNoCDatas;
}

XMLContent* XMLElement::AddContent(std::string_view text, unsigned position, bool alreadyStored) {
  auto& list = MakeInner().contents;
  list.push_back(std::make_unique<XMLContent>(this, alreadyStored ? std::string(text) : XMLEscape(text), position));
  return list.back().get();
}

XMLComment* XMLElement::AddComment(std::string_view text, unsigned position) {
  auto& list = MakeInner().comments;
  list.push_back(std::make_unique<XMLComment>(this, std::string(text), position));
  return list.back().get();
}

XMLCData* XMLElement::AddCData(std::string_view text, unsigned position) {
  auto& list = MakeInner().cdatas;
  list.push_back(std::make_unique<XMLCData>(this, std::string(text), position));
  return list.back().get();
}

namespace {
template <typename List>
void EraseAt(List& list, size_t index) {
  if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}
}  // namespace

void XMLElement::RemoveContent(size_t index) {
  if (inner_) EraseAt(inner_->contents, index);
}
void XMLElement::RemoveComment(size_t index) {
  if (inner_) EraseAt(inner_->comments, index);
}
void XMLElement::RemoveCData(size_t index) {
  if (inner_) EraseAt(inner_->cdatas, index);
}

bool XMLElement::HasInnerItems() const {
  return !children_.empty() ||
         (inner_ && (!inner_->contents.empty() || !inner_->comments.empty() || !inner_->cdatas.empty()));
}

size_t XMLElement::CountDescendants(int depth) const {
  if (depth == 0) return 0;
  size_t count = children_.size();
  for (const auto& child : children_) count += child->CountDescendants(depth < 0 ? -1 : depth - 1);
  return count;
}

size_t XMLElement::GetAllDescendants(std::string_view query, std::vector<XMLElement*>& out, int depth) const {
  return SelectDescendants(*this, query, out, depth);
}

void XMLElement::Compact() {
  name_.shrink_to_fit();
  attributes_.shrink_to_fit();
  for (auto& a : attributes_) a->Compact();
  children_.shrink_to_fit();
  for (auto& child : children_) child->Compact();
  if (inner_) {
    if (inner_->contents.empty() && inner_->comments.empty() && inner_->cdatas.empty()) {
      inner_.reset();
    } else {
      inner_->contents.shrink_to_fit();
      inner_->comments.shrink_to_fit();
      inner_->cdatas.shrink_to_fit();
      for (auto& c : inner_->contents) c->Compact();
      for (auto& c : inner_->comments) c->Compact();
      for (auto& c : inner_->cdatas) c->Compact();
    }
  }
}

void XMLElement::SetFormatDeep(const XMLFormat& format) {
  SetFormat(format);
  for (auto& child : children_) child->SetFormatDeep(format);
}

}  // namespace norvane
