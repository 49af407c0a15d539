#include "xml/xml_items.h"

#include <cstdio>
#include <cstdlib>

#include "xml/base64.h"
#include "xml/escape.h"

namespace norvane {

namespace {
std::string Decoded(const std::string& stored, bool keepStored) {
  if (keepStored || IsPlainText(stored)) return stored;
  return XMLUnescape(stored);
}
}  // namespace

std::string XMLAttribute::GetName(bool stored) const { return Decoded(name_, stored); }
std::string XMLAttribute::GetValue(bool stored) const { return Decoded(value_, stored); }
void XMLAttribute::SetValue(std::string_view text) { value_ = XMLEscape(text); }

int XMLAttribute::GetInt() const { return std::atoi(GetValue().c_str()); }

unsigned XMLAttribute::GetUInt() const {
  unsigned value = 0;
  if (std::sscanf(GetValue().c_str(), "%u", &value) != 1) return 0;
  return value;
}

float XMLAttribute::GetFloat() const { return static_cast<float>(std::atof(GetValue().c_str())); }

void XMLAttribute::SetFloat(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
  SetValue(buffer);
}

std::string XMLContent::GetText(bool stored) const { return Decoded(text_, stored); }
void XMLContent::SetText(std::string_view text) { text_ = XMLEscape(text); }
void XMLContent::SetText(const uint8_t* bytes, size_t length) { text_ = Base64Encode(bytes, length); }

}  // namespace norvane
