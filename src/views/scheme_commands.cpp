/*
 * Runs the custom-colours dialog and the backgrounds dialog. Each returns false on cancel without
 * storing anything; on OK it writes the settings to the XML document and then applies them to the
 * scheme.
 */
#include "views/scheme_commands.h"

#include "views/background_options_dialog.h"
#include "views/colour_options_dialog.h"

namespace norvane {

bool CustomColoursCommand(Ui& ui, XMLDocument& document, ColourScheme& scheme) {
  // The dialog edits a copy, so a cancelled dialog leaves the scheme's colours as they were.
  CustomColours colours = scheme.Custom();
  if (!EditCustomColours(ui, colours)) return false;
  StoreCustomColours(colours, document);
  scheme.SetCustom(colours);
  return true;
}

bool BackgroundsCommand(Ui& ui, ImageStore& store, XMLDocument& document, BackgroundImages& images,
                        ColourScheme& scheme) {
  if (!EditBackgroundImages(ui, images)) return false;
  StoreBackgroundImages(images, document);
  LoadSchemeBackground(scheme, store, images);
  return true;
}

}  // namespace norvane
