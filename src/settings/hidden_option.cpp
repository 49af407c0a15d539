#include "settings/hidden_option.h"

#include <string>

#include "platform/ui.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {

namespace {

// A key becomes an attribute name in norv.xml; a name the file cannot carry would come back as
// another attribute (or none) at the next start.
bool IsUsableKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c <= ' ' || c == '"' || c == '\'' || c == '=' || c == '<' || c == '>' || c == '/' || c == '&') return false;
  return true;
}

}  // namespace

bool RunHiddenOptionCommand(Ui& ui, XMLDocument& document) {
  std::string key;
  if (!ui.AskText("Option", "Option title:", key)) return false;
  if (!IsUsableKey(key)) return false;
  std::string value = GetSettingString(kSectionHidden, key, "", document);
  if (!ui.AskText("Option", "Option value:", value)) return false;
  SetSettingString(kSectionHidden, key, value, document);
  return true;
}

}  // namespace norvane
