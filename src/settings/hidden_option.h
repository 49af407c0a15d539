#pragma once

namespace norvane {

class Ui;
class XMLDocument;

// Command 1998 "Set Hidden Option...".
inline constexpr int kCommandSetHiddenOption = 1998;

// Asks for a key ("Option" / "Option title:"), then for its value in Cfg\Other, offering the
// current one ("Option" / "Option value:"), and stores it there. Cancel at either prompt changes
// nothing; so does a key that cannot be an attribute name (empty, or holding blanks, quotes,
// "=", "<", ">", "/" or "&"). Returns true when a value was stored.
bool RunHiddenOptionCommand(Ui& ui, XMLDocument& document);

}  // namespace norvane
