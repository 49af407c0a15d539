#include "xml/xml_items.h"

#include <cstdio>
#include <cstdlib>

#include "xml/base64.h"
#include "xml/escape.h"

namespace norvane {

namespace {
std::string Decoded(std::string_view stored, bool keepStored) {
  if (keepStored || IsPlainText(stored)) return std::string(stored);
  return XMLUnescape(stored);
}
}  // namespace

XMLAttribute::XMLAttribute(XMLElement* owner, std::string_view storedName, std::string_view storedValue)
    : owner_(owner) {
  data_.reserve(storedName.size() + 1 + storedValue.size());
  data_.append(storedName).append(1, '\0').append(storedValue);
}

std::string XMLAttribute::GetName(bool stored) const {
  return Decoded(StoredName(), stored);
}
std::string XMLAttribute::GetValue(bool stored) const {
  return Decoded(StoredValue(), stored);
}
void XMLAttribute::SetValue(std::string_view text) {
  SetStoredValue(XMLEscape(text));
}

void XMLAttribute::SetStoredValue(std::string_view storedText) {
  data_.resize(NameLength() + 1);
  data_.append(storedText);
}

int XMLAttribute::GetInt() const {
  return std::atoi(GetValue().c_str());
}

unsigned XMLAttribute::GetUInt() const {
  unsigned value = 0;
  if (std::sscanf(GetValue().c_str(), "%u", &value) != 1) return 0;
  return value;
}

float XMLAttribute::GetFloat() const {
  return static_cast<float>(std::atof(GetValue().c_str()));
}

void XMLAttribute::SetFloat(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
  SetValue(buffer);
}

std::string XMLContent::GetText(bool stored) const {
  return Decoded(text_, stored);
}
void XMLContent::SetText(std::string_view text) {
  text_ = XMLEscape(text);
}
void XMLContent::SetText(const uint8_t* bytes, size_t length) {
  text_ = Base64Encode(bytes, length);
}

}  // namespace norvane
