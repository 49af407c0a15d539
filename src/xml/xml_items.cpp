/*
 * Attributes and text items keep their texts in stored (escaped) form in XMLTextSlots, and the
 * mark bit of the first slot records that the item was made on the heap and owns its texts.
 * Getters decode through Decoded. Setters escape or Base64-encode first, then go through
 * AssignItemText, which writes into the owner's storage for storage items and onto the heap
 * otherwise. Destructors free texts only for heap items; storage texts go with the storage as a
 * whole.
 */
#include "xml/xml_items.h"

#include <cstdio>
#include <cstdlib>

#include "xml/base64.h"
#include "xml/escape.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {
std::string Decoded(std::string_view stored, bool keepStored) {
  // Text that IsPlainText accepts is copied as it stands, without a pass through XMLUnescape.
  if (keepStored || IsPlainText(stored)) return std::string(stored);
  return XMLUnescape(stored);
}

// A text of an item: on the heap for an item of its own, else in the owner's storage.
void AssignItemText(XMLTextSlot& slot, bool heap, const XMLElement* owner, std::string_view text) {
  // A null owner, as for the comments of the document header, or an owner on the heap falls back
  // to a heap text.
  XMLStorage* storage = heap || !owner ? nullptr : owner->Storage();
  if (storage) {
    AssignStorageText(slot, *storage, text);
  } else {
    AssignHeapText(slot, text);
  }
}
}  // namespace

XMLAttribute::XMLAttribute(XMLElement* owner, std::string_view storedName, std::string_view storedValue)
    : owner_(owner) {
  // The mark is set before the texts are assigned, so Heap() already reports true for this
  // attribute.
  name_.mark = 1;
  AssignHeapText(name_, storedName);
  AssignHeapText(value_, storedValue);
}

XMLAttribute::~XMLAttribute() {
  if (Heap()) {
    FreeHeapText(name_);
    FreeHeapText(value_);
  }
}

std::string XMLAttribute::GetName(bool stored) const {
  return Decoded(StoredName(), stored);
}
std::string XMLAttribute::GetValue(bool stored) const {
  return Decoded(StoredValue(), stored);
}
void XMLAttribute::SetValue(std::string_view text) {
  // A value with no markup characters is stored as given; any other value is escaped.
  if (IsPlainText(text) && text.find_first_of("<>\"'") == std::string_view::npos) {
    SetStoredValue(text);
  } else {
    SetStoredValue(XMLEscape(text));
  }
}

void XMLAttribute::SetStoredValue(std::string_view storedText) {
  AssignItemText(value_, Heap(), owner_, storedText);
}

int XMLAttribute::GetInt() const {
  return std::atoi(GetValue().c_str());
}

unsigned XMLAttribute::GetUInt() const {
  unsigned value = 0;
  // Text that does not start with a number gives 0 rather than the untouched variable's garbage.
  if (std::sscanf(GetValue().c_str(), "%u", &value) != 1) return 0;
  return value;
}

float XMLAttribute::GetFloat() const {
  return static_cast<float>(std::atof(GetValue().c_str()));
}

void XMLAttribute::SetFloat(float value) {
  char buffer[64];
  // The %f format writes six decimals, so 2.5 is stored as "2.500000".
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
  SetValue(buffer);
}

XMLTextItem::XMLTextItem(XMLElement* owner, std::string_view text, unsigned position)
    : position_(position), owner_(owner) {
  text_.mark = 1;
  AssignHeapText(text_, text);
}

XMLTextItem::~XMLTextItem() {
  if (Heap()) FreeHeapText(text_);
}

void XMLTextItem::Assign(std::string_view text) {
  AssignItemText(text_, Heap(), owner_, text);
}

std::string XMLContent::GetText(bool stored) const {
  return Decoded(StoredText(), stored);
}
void XMLContent::SetText(std::string_view text) {
  // Unlike XMLAttribute::SetValue, this always escapes, even plain text.
  Assign(XMLEscape(text));
}
void XMLContent::SetText(const uint8_t* bytes, size_t length) {
  Assign(Base64Encode(bytes, length));
}

}  // namespace norvane
