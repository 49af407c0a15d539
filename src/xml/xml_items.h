#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xml/storage.h"

namespace norvane {

class XMLElement;
class XMLTreeBuilder;

// Output formatting of one element.
struct XMLFormat {
  bool useSpaces = false;         // indent with spaces instead of tabs
  unsigned indentCount = 1;       // indent characters per level; values above 50 are clamped to 50
  bool inlineSingleText = false;  // an element whose only inner item is one text or one CDATA goes on one line
};
inline constexpr unsigned kMaxIndentCount = 50;

// An attribute: name and value in stored (escaped) form, in the order of the file.
//
// One made with the public constructor lives on the heap and owns its texts; those of a loaded
// document (and those an element of a document makes) live in the document's storage, their
// texts slices of the document's text until a setter changes them.
class XMLAttribute {
 public:
  XMLAttribute(XMLElement* owner, std::string_view storedName, std::string_view storedValue);
  ~XMLAttribute();
  XMLAttribute(const XMLAttribute&) = delete;
  XMLAttribute& operator=(const XMLAttribute&) = delete;

  // Decoded text, or the stored form when stored is set.
  std::string GetName(bool stored = false) const;
  std::string GetValue(bool stored = false) const;
  std::string_view StoredName() const { return name_.View(); }
  std::string_view StoredValue() const { return value_.View(); }
  // Encodes the text and replaces the value.
  void SetValue(std::string_view text);
  // Replaces the value with text already in stored form.
  void SetStoredValue(std::string_view storedText);

  // The decoded value read with atoi, %u and atof; text that does not parse gives 0.
  int GetInt() const;
  unsigned GetUInt() const;
  float GetFloat() const;
  // Formats with %f and sets.
  void SetFloat(float value);

  XMLElement* GetOwner() const { return owner_; }
  void SetOwner(XMLElement* owner) { owner_ = owner; }
  void Compact() {}

 private:
  friend class XMLElement;
  friend class XMLTreeBuilder;
  struct InStorage {};
  // An attribute in the owner's storage over texts that live as long as the storage.
  XMLAttribute(InStorage, XMLElement* owner, std::string_view storedName, std::string_view storedValue)
      : owner_(owner) {
    name_.data = storedName.data();
    name_.size = static_cast<uint32_t>(storedName.size());
    value_.data = storedValue.data();
    value_.size = static_cast<uint32_t>(storedValue.size());
  }
  // made on the heap: the attribute owns its texts
  bool Heap() const { return name_.mark; }

  XMLTextSlot name_;  // mark: on the heap
  XMLTextSlot value_;
  XMLElement* owner_;
};
static_assert(sizeof(XMLAttribute) == 32);

// A text piece of an element (also the base of comments and CDATA sections): its text and its
// position, the number of the owner's children that come before it. Heap or storage as for
// attributes.
class XMLTextItem {
 public:
  XMLTextItem(XMLElement* owner, std::string_view text, unsigned position);
  ~XMLTextItem();
  XMLTextItem(const XMLTextItem&) = delete;
  XMLTextItem& operator=(const XMLTextItem&) = delete;

  std::string_view StoredText() const { return text_.View(); }
  unsigned GetPosition() const { return position_; }
  void SetPosition(unsigned position) { position_ = position; }
  // Null for the comments of the document header.
  XMLElement* GetOwner() const { return owner_; }
  void SetOwner(XMLElement* owner) { owner_ = owner; }
  void Compact() {}

 protected:
  friend class XMLElement;
  friend class XMLTreeBuilder;
  struct InStorage {};
  XMLTextItem(InStorage, XMLElement* owner, std::string_view text, unsigned position)
      : position_(position), owner_(owner) {
    text_.data = text.data();
    text_.size = static_cast<uint32_t>(text.size());
  }
  XMLTextItem() = default;  // an element's inline first content, unused until filled
  void Assign(std::string_view text);

  bool Heap() const { return text_.mark; }

  XMLTextSlot text_;  // mark: on the heap, owning its text
  uint32_t position_ = 0;
  XMLElement* owner_ = nullptr;
};

// Text content, held in stored form.
class XMLContent : public XMLTextItem {
 public:
  using XMLTextItem::XMLTextItem;
  // Decoded text, or the stored form when stored is set.
  std::string GetText(bool stored = false) const;
  // Encodes the text and replaces the content.
  void SetText(std::string_view text);
  // Replaces the content with the Base64 form of the bytes (CR LF after every 72 characters).
  void SetText(const uint8_t* bytes, size_t length);
  // Replaces the content with text already in stored form.
  void SetStoredText(std::string_view storedText) { Assign(storedText); }

 private:
  friend class XMLElement;
  friend class XMLTreeBuilder;
  XMLContent() = default;
};

// A comment, text verbatim (what lies between <!-- and -->).
class XMLComment : public XMLTextItem {
 public:
  using XMLTextItem::XMLTextItem;
  friend class XMLElement;
  friend class XMLTreeBuilder;
  std::string_view GetText() const { return text_.View(); }
  void SetText(std::string_view text) { Assign(text); }
};

// A CDATA section, text verbatim.
class XMLCData : public XMLTextItem {
 public:
  using XMLTextItem::XMLTextItem;
  friend class XMLElement;
  friend class XMLTreeBuilder;
  std::string_view GetText() const { return text_.View(); }
  void SetText(std::string_view text) { Assign(text); }
};

}  // namespace norvane
