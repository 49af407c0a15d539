// Reads every setting, opens the all-options list and decodes values from any main document text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/all_options.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/value_text.h"
#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)norvane::ParseSettingInt(bytes);
  (void)norvane::ParseSettingFloat(bytes);
  (void)norvane::DecodeSettingBytes(bytes);

  norvane::XMLDocument doc;
  doc.Clear();
  norvane::ParseDocumentText(doc, norvane::DocumentTextFromBytes(bytes));
  if (!doc.IsValid()) return 0;  // the program never reads settings from a corrupt document
  norvane::SettingsValues values = norvane::ReadAllSettings(doc);
  (void)values;
  norvane::BuildAllOptions(doc);
  norvane::SetSettingBinary("cfg\\fonts", "f", norvane::GetSettingBinary("cfg\\fonts", "f", doc), doc);
  return 0;
}
