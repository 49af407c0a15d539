#pragma once

#include <span>
#include <string_view>

namespace norvane {

// The sections of the main document that hold settings (element paths below the root).
inline constexpr const char* kSectionGps = "cfg\\gps";
inline constexpr const char* kSectionNorv = "cfg\\norv";
inline constexpr const char* kSectionTrack = "cfg\\track";
inline constexpr const char* kSectionCamera = "cfg\\camera";
inline constexpr const char* kSectionColours = "cfg\\cc";
inline constexpr const char* kSectionLang = "cfg\\lang";
inline constexpr const char* kSectionFonts = "cfg\\fonts";
inline constexpr const char* kSectionOther = "cfg\\other";
inline constexpr const char* kSectionToday = "cfg\\tdp";
// The hidden options: a capital C, so a different element from cfg\other.
inline constexpr const char* kSectionHidden = "Cfg\\Other";

enum class SettingType {
  Text,   // the text itself
  Int,    // "%i", read with atoi
  Bool,   // "%i" of 0 or 1, read with atoi; any non-zero value counts as 1
  Float,  // "%f", read with atof as a single-precision float
  Bytes,  // Base64 with "__" line breaks
};

// One setting of the catalogue. The default is written as the setting's text (null for a setting
// without one); the title is the row title of the all-options list (empty when the list does not
// show it); the editor names the dialog control or command that writes it.
struct SettingInfo {
  const char* section;
  const char* key;
  SettingType type;
  const char* defaultValue;
  const char* title;
  const char* editor;
};

// Every setting of the program, grouped by section.
std::span<const SettingInfo> SettingsCatalogue();
// The catalogue entry of a key, or null.
const SettingInfo* FindSetting(std::string_view section, std::string_view key);

// A row of the all-options list: a setting (section and key) with its choice list, alternatives
// separated by "|||" (empty: free text). A row with a null key is the separator that ends a group.
struct AllOptionsEntry {
  const char* section;
  const char* key;
  const char* choices;
};

// The rows of the all-options list in their group order: GPS, NORV, 3D MAP, MAP, SPEED, REC,
// PLAY, DST, TRK, PRS, SMSTRK, CLR, BG, TD, CAM, each group followed by its separator.
std::span<const AllOptionsEntry> AllOptionsEntries();

// The choice list of the serial-port row: COM1 to COM20, each followed by "|||".
inline constexpr const char* kPortChoices =
    "COM1|||COM2|||COM3|||COM4|||COM5|||COM6|||COM7|||COM8|||COM9|||COM10|||COM11|||COM12|||COM13|||COM14|||"
    "COM15|||COM16|||COM17|||COM18|||COM19|||COM20|||";

}  // namespace norvane
