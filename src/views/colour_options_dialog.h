#pragma once

#include <functional>

#include "platform/dialog.h"
#include "platform/ui.h"
#include "settings/settings_values.h"

namespace norvane {

class XMLDocument;

// Control ids of DIALOG_COLOROPTIONS: the chooser buttons of the roles Info, Bk, OK, Err, Gray,
// LtGray and Zone in that order, and beside each the colour it holds now.
inline constexpr int kColourChooserFirst = 201, kColourChooserLast = 207;
inline constexpr int kColourValueFirst = 301;

DialogTemplate ColourOptionsTemplate();

// The "Custom Colors" dialog (command 1908) on `colours`: each chooser button opens the colour
// chooser on its role's colour. OK writes the colours back to `colours` and calls `stored`
// (when given) with them; Cancel changes nothing and returns false. UI thread.
bool EditCustomColours(Ui& ui, CustomColours& colours,
                       const std::function<void(const CustomColours&)>& stored = nullptr);

// c1 to c7 of cfg\cc as decimal colour references.
void StoreCustomColours(const CustomColours& colours, XMLDocument& document);

}  // namespace norvane
