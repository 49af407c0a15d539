#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

class XMLElement;

// Output formatting of one element.
struct XMLFormat {
  bool useSpaces = false;         // indent with spaces instead of tabs
  unsigned indentCount = 1;       // indent characters per level; values above 50 are clamped to 50
  bool inlineSingleText = false;  // an element whose only inner item is one text or one CDATA goes on one line
};
inline constexpr unsigned kMaxIndentCount = 50;

// An attribute: name and value in stored (escaped) form, in the order of the file.
class XMLAttribute {
 public:
  XMLAttribute(XMLElement* owner, std::string_view storedName, std::string_view storedValue);

  // Decoded text, or the stored form when stored is set.
  std::string GetName(bool stored = false) const;
  std::string GetValue(bool stored = false) const;
  std::string_view StoredName() const { return std::string_view(data_.data(), NameLength()); }
  std::string_view StoredValue() const { return std::string_view(data_).substr(NameLength() + 1); }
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
  void Compact() { data_.shrink_to_fit(); }

 private:
  size_t NameLength() const { return data_.find('\0'); }

  // Name, a NUL, then the value (texts never hold a NUL): one buffer keeps a short attribute such
  // as x="23.700000" inside the record, which matters for documents of a million points.
  std::string data_;
  XMLElement* owner_;
};

// A text piece of an element (also the base of comments and CDATA sections): its text and its
// position, the number of the owner's children that come before it.
class XMLTextItem {
 public:
  XMLTextItem(XMLElement* owner, std::string text, unsigned position)
      : text_(std::move(text)), owner_(owner), position_(position) {}

  const std::string& StoredText() const { return text_; }
  unsigned GetPosition() const { return position_; }
  void SetPosition(unsigned position) { position_ = position; }
  // Null for the comments of the document header.
  XMLElement* GetOwner() const { return owner_; }
  void SetOwner(XMLElement* owner) { owner_ = owner; }
  void Compact() { text_.shrink_to_fit(); }

 protected:
  std::string text_;
  XMLElement* owner_;
  unsigned position_;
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
  void SetStoredText(std::string storedText) { text_ = std::move(storedText); }
};

// A comment, text verbatim (what lies between <!-- and -->).
class XMLComment : public XMLTextItem {
 public:
  using XMLTextItem::XMLTextItem;
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
};

// A CDATA section, text verbatim.
class XMLCData : public XMLTextItem {
 public:
  using XMLTextItem::XMLTextItem;
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
};

}  // namespace norvane
