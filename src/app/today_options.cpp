/*
 * Maps the Today display choices to and from the settings document, storing each choice as an
 * integer key set to 0 or 1. It also reduces them to the flags word the status record carries;
 * LoadTodayFlags chains the two steps, so every call reads the document afresh.
 */
#include "app/today_options.h"

#include "app/today_record.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {

namespace {

// Index i holds the key of line bit i, so "c1" is bit 0 (kTodayPosition) and "c7" is bit 6
// (kTodayCellId).
constexpr const char* kLineKeys[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};

}  // namespace

TodayOptions LoadTodayOptions(const XMLDocument& document) {
  TodayOptions options;
  options.enabled = GetSettingInt(kSectionNorv, "tde", 0, document) != 0;
  options.automatic = GetSettingInt(kSectionToday, "auto", 0, document) != 0;
  for (uint32_t bit = 0; bit < 7; ++bit)
    if (GetSettingInt(kSectionToday, kLineKeys[bit], 0, document) != 0) options.lines |= 1u << bit;
  return options;
}

void SaveTodayOptions(const TodayOptions& options, XMLDocument& document) {
  SetSettingInt(kSectionNorv, "tde", options.enabled ? 1 : 0, document);
  SetSettingInt(kSectionToday, "auto", options.automatic ? 1 : 0, document);
  for (uint32_t bit = 0; bit < 7; ++bit)
    SetSettingInt(kSectionToday, kLineKeys[bit], (options.lines >> bit) & 1, document);
}

uint32_t TodayFlags(const TodayOptions& options) {
  if (!options.enabled) return 0;
  // Automatic mode overrides the chosen lines entirely; otherwise the mask drops any stored bit
  // above bit 6.
  if (options.automatic) return kTodayAllLines;
  return options.lines & kTodayAllLines;
}

uint32_t LoadTodayFlags(const XMLDocument& document) {
  return TodayFlags(LoadTodayOptions(document));
}

}  // namespace norvane
