#include "settings/settings_store.h"

#include <algorithm>

#include "settings/value_text.h"
#include "xml/xml_document.h"

namespace norvane {

namespace {

// The Windows build read numbers through fixed buffers of these sizes; a longer stored text left
// the buffer empty, which reads as 0.
constexpr size_t kIntBuffer = 100;
constexpr size_t kFloatBuffer = 30;

const XMLAttribute* FindKey(std::string_view section, std::string_view key, const XMLDocument& document) {
  const XMLElement* element = FindSection(section, document);
  if (!element) return nullptr;
  for (const auto& attribute : element->GetAttributes())
    if (attribute->GetName() == key) return attribute.get();
  return nullptr;
}

// The decoded value, empty when the key is missing.
std::string ReadValue(std::string_view section, std::string_view key, const XMLDocument& document) {
  const XMLAttribute* attribute = FindKey(section, key, document);
  return attribute ? attribute->GetValue() : std::string();
}

}  // namespace

const XMLElement* FindSection(std::string_view section, const XMLDocument& document) {
  XMLElement* root = document.GetRoot();
  if (!root) return nullptr;
  return root->FindElementByPath(section);
}

XMLElement* FindOrCreateSection(std::string_view section, XMLDocument& document) {
  XMLElement* element = document.GetRoot();
  if (!element) {
    document.SetRoot(std::make_unique<XMLElement>(nullptr, "root"));
    element = document.GetRoot();
  }
  size_t start = 0;
  while (start < section.size()) {
    size_t end = section.find('\\', start);
    if (end == std::string_view::npos) end = section.size();
    std::string_view component = section.substr(start, end - start);
    // an empty component ("cfg\\norv" or a trailing "\") names no element: skip it rather than
    // make an element without a name, which no file could hold
    if (!component.empty()) element = element->FindElement(component, true);
    start = end + 1;
  }
  return element;
}

size_t GetSettingString(std::string_view section, std::string_view key, std::string_view defaultValue, std::string& out,
                        size_t bufferSize, const XMLDocument& document) {
  std::string value = ReadValue(section, key, document);
  if (value.empty()) value = defaultValue;
  if (value.size() + 1 <= bufferSize) out = value;
  return value.size();
}

std::string GetSettingString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const XMLDocument& document) {
  std::string value = ReadValue(section, key, document);
  return value.empty() ? std::string(defaultValue) : value;
}

int GetSettingInt(std::string_view section, std::string_view key, int defaultValue, const XMLDocument& document) {
  std::string text;
  GetSettingString(section, key, FormatSettingInt(defaultValue), text, kIntBuffer, document);
  return ParseSettingInt(text);
}

float GetSettingFloat(std::string_view section, std::string_view key, float defaultValue, const XMLDocument& document) {
  std::string text;
  GetSettingString(section, key, FormatSettingFloat(defaultValue), text, kFloatBuffer, document);
  return ParseSettingFloat(text);
}

size_t GetSettingBinary(std::string_view section, std::string_view key, uint8_t* out, size_t size,
                        const XMLDocument& document) {
  std::string text = ReadValue(section, key, document);
  if (text.empty()) return 0;
  std::vector<uint8_t> bytes = DecodeSettingBytes(text);
  size_t count = std::min(size, bytes.size());
  std::copy_n(bytes.begin(), count, out);
  return count;
}

std::vector<uint8_t> GetSettingBinary(std::string_view section, std::string_view key, const XMLDocument& document) {
  std::string text = ReadValue(section, key, document);
  return text.empty() ? std::vector<uint8_t>() : DecodeSettingBytes(text);
}

int SetSettingString(std::string_view section, std::string_view key, std::string_view value, XMLDocument& document) {
  XMLElement* element = FindOrCreateSection(section, document);
  element->FindAttribute(key, true)->SetValue(value);
  return 1;
}

int SetSettingInt(std::string_view section, std::string_view key, int value, XMLDocument& document) {
  return SetSettingString(section, key, FormatSettingInt(value), document);
}

int SetSettingFloat(std::string_view section, std::string_view key, float value, XMLDocument& document) {
  return SetSettingString(section, key, FormatSettingFloat(value), document);
}

int SetSettingBinary(std::string_view section, std::string_view key, std::span<const uint8_t> bytes,
                     XMLDocument& document) {
  return SetSettingString(section, key, EncodeSettingBytes(bytes), document);
}

int RemoveSetting(std::string_view section, std::string_view key, XMLDocument& document) {
  XMLElement* element = FindOrCreateSection(section, document);
  for (size_t i = 0; i < element->GetAttributeCount(); ++i) {
    if (element->GetAttribute(i)->GetName() == key) {
      element->RemoveAttribute(i);
      break;
    }
  }
  return 1;
}

int RemoveSettingSection(std::string_view section, XMLDocument& document) {
  if (section.empty()) return 1;
  XMLElement* element = FindOrCreateSection(section, document);
  XMLElement* parent = element->GetParent();
  if (parent) parent->RemoveElement(size_t(parent->GetChildIndex(element)));
  return 1;
}

}  // namespace norvane
