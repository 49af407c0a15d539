#include "settings/settings_store.h"

#include <algorithm>

#include "settings/value_text.h"
#include "xml/xml_document.h"

namespace norvane {

namespace {

// Calls `each` with every non-empty component of a section path: an empty component
// ("cfg\\norv", a leading or trailing "\") names no element, and the getters skip it just as
// the setters do when they create the path.
template <typename Each>
void ForEachComponent(std::string_view section, Each each) {
  size_t start = 0;
  while (start < section.size()) {
    size_t end = section.find('\\', start);
    if (end == std::string_view::npos) end = section.size();
    if (end > start && !each(section.substr(start, end - start))) return;
    start = end + 1;
  }
}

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
  XMLElement* element = document.GetRoot();  // the document hands out its tree as not const
  ForEachComponent(section, [&](std::string_view component) {
    element = element ? element->FindElement(component) : nullptr;
    return element != nullptr;
  });
  return element;
}

XMLElement* FindOrCreateSection(std::string_view section, XMLDocument& document) {
  XMLElement* element = document.GetRoot();
  if (!element) {
    document.SetRoot(std::make_unique<XMLElement>(nullptr, "root"));
    element = document.GetRoot();
  }
  // an empty component names no element: it is skipped rather than made into an element without
  // a name, which no file could hold
  ForEachComponent(section, [&](std::string_view component) {
    element = element->FindElement(component, true);
    return true;
  });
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

// The whole stored text is read: a number written with "%f" may be longer than any fixed buffer
// (1e30 takes 38 characters) and must read back as what was stored.
int GetSettingInt(std::string_view section, std::string_view key, int defaultValue, const XMLDocument& document) {
  return ParseSettingInt(GetSettingString(section, key, FormatSettingInt(defaultValue), document));
}

float GetSettingFloat(std::string_view section, std::string_view key, float defaultValue, const XMLDocument& document) {
  return ParseSettingFloat(GetSettingString(section, key, FormatSettingFloat(defaultValue), document));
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
