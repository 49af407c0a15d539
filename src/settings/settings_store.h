#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

class XMLDocument;
class XMLElement;

// The settings store: a setting is an attribute of an element of the main document; the element
// path below the root ("cfg\norv", with "\" separators) is the section, the attribute name the key.
// An empty section means the root element's own attributes. A missing or empty value reads as the
// default. Setters change the document in memory only; it reaches the disk when it is saved
// (SaveMainDocument).
//
// Names are compared exactly (case-sensitive): "Cfg\Other" and "cfg\other" are different sections.

// Reads a text. The value (or, when missing or empty, the default) goes to `out` only when it
// fits a buffer of `bufferSize` bytes with its terminator (length + 1 <= bufferSize); a longer
// text leaves `out` as the caller prepared it. Returns the length of the value either way.
size_t GetSettingString(std::string_view section, std::string_view key, std::string_view defaultValue, std::string& out,
                        size_t bufferSize, const XMLDocument& document);
// Reads a text of any length (no buffer limit).
std::string GetSettingString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const XMLDocument& document);
// The default is formatted with "%i" / "%f" and the text read back with atoi / atof, so a stored
// non-number reads as 0. The whole stored text counts: a long number (1e30 with six decimals)
// reads back as what was stored.
int GetSettingInt(std::string_view section, std::string_view key, int defaultValue, const XMLDocument& document);
float GetSettingFloat(std::string_view section, std::string_view key, float defaultValue, const XMLDocument& document);
// Decodes the Base64 text ("__" for line breaks) and copies at most `size` bytes to `out`;
// returns the number copied. 0 when the key is missing or empty, `out` then left untouched.
size_t GetSettingBinary(std::string_view section, std::string_view key, uint8_t* out, size_t size,
                        const XMLDocument& document);
// All bytes of a binary setting (empty when missing or empty).
std::vector<uint8_t> GetSettingBinary(std::string_view section, std::string_view key, const XMLDocument& document);

// Setters create every missing element of the section and the attribute; they return 1.
int SetSettingString(std::string_view section, std::string_view key, std::string_view value, XMLDocument& document);
int SetSettingInt(std::string_view section, std::string_view key, int value, XMLDocument& document);
int SetSettingFloat(std::string_view section, std::string_view key, float value, XMLDocument& document);
int SetSettingBinary(std::string_view section, std::string_view key, std::span<const uint8_t> bytes,
                     XMLDocument& document);
// Removes the key's attribute (the missing elements of the section are still created).
int RemoveSetting(std::string_view section, std::string_view key, XMLDocument& document);
// Removes the last element of the section path with everything in it; an empty section removes
// nothing.
int RemoveSettingSection(std::string_view section, XMLDocument& document);

// The section's element, or null when a component is missing. The root for an empty section.
// Empty components ("cfg\\norv") are skipped, as FindOrCreateSection skips them.
const XMLElement* FindSection(std::string_view section, const XMLDocument& document);
// The section's element, creating every missing component.
XMLElement* FindOrCreateSection(std::string_view section, XMLDocument& document);

}  // namespace norvane
