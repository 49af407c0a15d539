#pragma once

#include "platform/image_store.h"
#include "platform/ui.h"
#include "views/background.h"
#include "views/colour_scheme.h"
#include "views/display_fonts.h"

namespace norvane {

class XMLDocument;

inline constexpr int kCmdChooseDisplayFont = 381;
inline constexpr int kCmdCustomColoursDialog = 1908;
inline constexpr int kCmdBackgroundsDialog = 1911;

// Command 1908: the "Custom Colors" dialog on the scheme's custom colours; OK stores them in
// cfg\cc and puts them into the scheme. True on OK; the caller repaints. UI thread.
bool CustomColoursCommand(Ui& ui, XMLDocument& document, ColourScheme& scheme);

// Command 1911: the "BG Options" dialog; OK stores the three paths in cfg\norv, keeps them in
// `images` and reloads the image of the scheme in force. True on OK; the caller repaints.
// UI thread.
bool BackgroundsCommand(Ui& ui, ImageStore& store, XMLDocument& document, BackgroundImages& images,
                        ColourScheme& scheme);

}  // namespace norvane
