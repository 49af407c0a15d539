#pragma once

#include <string>

#include "platform/image_store.h"
#include "views/colour_scheme.h"

namespace norvane {

class XMLDocument;
struct SettingsValues;

// The background images of the three schemes: bgimaged, bgimagen, bgimagec in cfg\norv.
struct BackgroundImages {
  std::string day, night, custom;
  bool operator==(const BackgroundImages&) const = default;
};

// The longest path the settings keep (the start-up reads them through a 300-byte buffer).
inline constexpr int kBackgroundPathMax = 299;

BackgroundImages BackgroundImagesOf(const SettingsValues& settings);
void StoreBackgroundImages(const BackgroundImages& images, XMLDocument& document);
// The image path of a scheme (day for any number other than 1 and 2).
const std::string& BackgroundPath(const BackgroundImages& images, int scheme);

// Loads the image of the scheme in force into the scheme: none when its path is empty or the
// file does not load (the boxes are then filled with Bk again). UI thread.
void LoadSchemeBackground(ColourScheme& scheme, ImageStore& store, const BackgroundImages& images);

// Commands 321 "Day", 322 "Night", 323 "Custom": select the scheme and load its background
// image. False for any other command. The caller repaints.
bool SelectSchemeCommand(int command, ColourScheme& scheme, ImageStore& store, const BackgroundImages& images);

}  // namespace norvane
