/*
 * Reads, stores and picks the background image paths of the day, night and custom schemes, and
 * loads the one for the scheme in force into the colour scheme. A scheme command sets the scheme
 * and reloads its image in one step.
 */
#include "views/background.h"

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

BackgroundImages BackgroundImagesOf(const SettingsValues& settings) {
  return {settings.backgroundDay, settings.backgroundNight, settings.backgroundCustom};
}

void StoreBackgroundImages(const BackgroundImages& images, XMLDocument& document) {
  // The day, night and custom paths go to the keys bgimaged, bgimagen and bgimagec of the norv
  // section.
  SetSettingString(kSectionNorv, "bgimaged", images.day, document);
  SetSettingString(kSectionNorv, "bgimagen", images.night, document);
  SetSettingString(kSectionNorv, "bgimagec", images.custom, document);
}

const std::string& BackgroundPath(const BackgroundImages& images, int scheme) {
  if (scheme == kSchemeNight) return images.night;
  if (scheme == kSchemeCustom) return images.custom;
  return images.day;
}

void LoadSchemeBackground(ColourScheme& scheme, ImageStore& store, const BackgroundImages& images) {
  const std::string& path = BackgroundPath(images, scheme.Scheme());
  // An empty path drops any loaded image, so a scheme without an image never keeps the previous
  // scheme's one.
  if (path.empty()) {
    scheme.SetBackground(nullptr);
    return;
  }
  std::string error;
  // The load error text is discarded.
  scheme.SetBackground(store.Load(path, error));  // null when it does not load
}

bool SelectSchemeCommand(int command, ColourScheme& scheme, ImageStore& store, const BackgroundImages& images) {
  const std::optional<int> chosen = SchemeOfCommand(command);
  if (!chosen) return false;
  // The scheme is set before loading, because the image path is picked by the scheme now in force.
  scheme.SetScheme(*chosen);
  LoadSchemeBackground(scheme, store, images);
  return true;
}

}  // namespace norvane
