/*
 * Keeps the user screens. It reads and writes them as children of the document's Screens element,
 * turns an item's stored edges into a pixel rectangle, decides whether an item shows, and runs the
 * item dialog. Coordinates are shown and stored as integer parts. EditUserItem edits a copy
 * through UserItemLogic and copies it back only on OK.
 */
#include "views/user_screens.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

namespace {

// Indexed by kind - 1, so the order must match UserItemKind and the dialog's list.
const char* const kKindNames[kUserItemKindCount] = {
    "Longitude",
    "Latitude",
    "Altitude",
    "Speed",
    "Speedometer",
    "Accelerometer",
    "Compass",
    "Direction Text",
    "Direction Compass",
    "Sat Indicator",
    "2D Rectangular Map",
    "2D Rectangular Map with Map",
    "3D Rectangular Map",
    "2D Polar Map",
    "3D Polar Map",
};

std::string Attribute(const XMLElement& e, std::string_view name) {
  XMLAttribute* a = const_cast<XMLElement&>(e).FindAttribute(name);
  return a ? a->GetValue() : std::string();
}

// No end pointer is checked, so text without a leading number, the empty string included, gives 0,
// and "12abc" gives 12.
long Whole(const std::string& text) {
  return std::strtol(text.c_str(), nullptr, 10);
}

float Number(const std::string& text) {
  return std::strtof(text.c_str(), nullptr);
}

// Truncates towards zero, so 12.9 writes "12" and -3.7 writes "-3"; infinities and NaN write "0".
std::string IntegerPart(float value) {
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(value)));
}

// The real number of an edit box ("12.5", "12,5"); 0 when it holds none.
float ReadNumber(const std::string& text) {
  std::string s = text;
  // Only commas are swapped, so "12,5" reads 12.5; in "1,234,5" strtof stops at the second point
  // and reads 1.234.
  for (char& ch : s)
    if (ch == ',') ch = '.';
  return Number(s);
}

// Fills the controls from a private copy of the item and writes back into that copy only on OK, so
// Cancel leaves the caller's item untouched.
class UserItemLogic : public DialogLogic {
 public:
  UserItemLogic(Ui& ui, const USERITEM& item) : ui_(ui), item_(item) {}

  void OnInit(DialogControls& c) override {
    // A width of 0 marks a fresh item, which opens with a 50 right edge in percent and a bottom of
    // 0 that UserItemRect turns into one line.
    if (item_.w == 0) {
      item_.w = 50;
      item_.h = 0;
      item_.perc = true;
    }
    std::vector<std::string> names;
    for (int k = 1; k <= kUserItemKindCount; ++k) names.push_back(UserItemKindName(k));
    c.SetItems(kUserItemList, names);
    c.SetSelection(kUserItemList, item_.kind >= 1 && item_.kind <= kUserItemKindCount ? item_.kind - 1 : 0);
    c.SetText(kUserItemX, IntegerPart(item_.x));
    c.SetText(kUserItemY, IntegerPart(item_.y));
    c.SetText(kUserItemW, IntegerPart(item_.w));
    c.SetText(kUserItemH, IntegerPart(item_.h));
    c.SetText(kUserItemColour, std::to_string(item_.colour));
    c.SetCheck(kUserItemPercent, item_.perc);
    c.SetCheck(kUserItemOnClick, item_.onClick);
    c.SetCheck(kUserItemOnDoubleClick, item_.onDoubleClick);
  }

  void OnCommand(DialogControls& c, int id, ControlEvent event) override {
    if (id == IDCANCEL) return c.End(IDCANCEL);
    if (id == kUserItemChooseColour && event == ControlEvent::Clicked) {
      const long current = Whole(c.GetText(kUserItemColour));
      if (std::optional<Colour> chosen = ui_.ChooseColour(current < 0 ? 0 : Colour(current)))
        c.SetText(kUserItemColour, std::to_string(*chosen));
      return;
    }
    if (id != IDOK) return;
    const int selected = c.GetSelection(kUserItemList);
    // List position p is kind p + 1 because OnInit fills kinds 1..15 in order; with no selection
    // the item keeps its old name and kind.
    if (selected >= 0) {
      item_.name = c.ItemText(kUserItemList, selected);
      item_.kind = selected + 1;
    }
    item_.x = ReadNumber(c.GetText(kUserItemX));
    item_.y = ReadNumber(c.GetText(kUserItemY));
    item_.w = ReadNumber(c.GetText(kUserItemW));
    item_.h = ReadNumber(c.GetText(kUserItemH));
    item_.perc = c.IsChecked(kUserItemPercent);
    item_.onClick = c.IsChecked(kUserItemOnClick);
    item_.onDoubleClick = c.IsChecked(kUserItemOnDoubleClick);
    // Unlike loading, an empty colour box gives 0 here, not -1.
    item_.colour = int(Whole(c.GetText(kUserItemColour)));
    c.End(IDOK);
  }

  const USERITEM& Item() const { return item_; }

 private:
  Ui& ui_;
  USERITEM item_;
};

}  // namespace

const char* UserItemKindName(int kind) {
  return kind >= 1 && kind <= kUserItemKindCount ? kKindNames[kind - 1] : "";
}

// Children other than <s>, and inside them other than <i>, are skipped; a missing root or Screens
// element gives no screens. A missing numeric attribute reads 0, so an item without t loads as
// kItemNone and is not painted.
std::vector<USERSCREEN> LoadUserScreens(const XMLDocument& document) {
  std::vector<USERSCREEN> screens;
  XMLElement* root = document.GetRoot();
  XMLElement* element = root ? root->FindElement("Screens") : nullptr;
  if (!element) return screens;
  for (auto s : element->GetChildren()) {
    if (!s->NameIs("s")) continue;
    USERSCREEN screen;
    screen.name = Attribute(*s, "n");
    for (auto i : s->GetChildren()) {
      if (!i->NameIs("i")) continue;
      USERITEM item;
      item.name = Attribute(*i, "n");
      item.kind = int(Whole(Attribute(*i, "t")));
      item.x = Number(Attribute(*i, "x"));
      item.y = Number(Attribute(*i, "y"));
      item.w = Number(Attribute(*i, "w"));
      item.h = Number(Attribute(*i, "h"));
      item.perc = Whole(Attribute(*i, "perc")) != 0;
      item.onClick = Whole(Attribute(*i, "cl")) != 0;
      item.onDoubleClick = Whole(Attribute(*i, "dcl")) != 0;
      const std::string colour = Attribute(*i, "c");
      // An absent or empty c means no colour (-1); c="abc" parses to 0.
      item.colour = colour.empty() ? -1 : int(Whole(colour));
      screen.items.push_back(std::move(item));
    }
    screens.push_back(std::move(screen));
  }
  return screens;
}

void StoreUserScreens(const std::vector<USERSCREEN>& screens, XMLDocument& document) {
  XMLElement* root = document.GetRoot();
  if (!root) return;
  XMLElement* element = root->FindElement("Screens", true);
  // The element is emptied and rebuilt from the vector, so screens removed in memory vanish from
  // the document too.
  element->RemoveAllElements();
  for (const USERSCREEN& screen : screens) {
    XMLElement* s = element->AddElement("s");
    s->AddAttribute("n", screen.name);
    for (const USERITEM& item : screen.items) {
      XMLElement* i = s->AddElement("i");
      i->AddAttribute("n", item.name);
      i->AddAttribute("t", std::to_string(item.kind));
      i->AddAttribute("x", IntegerPart(item.x));
      i->AddAttribute("y", IntegerPart(item.y));
      i->AddAttribute("w", IntegerPart(item.w));
      i->AddAttribute("h", IntegerPart(item.h));
      i->AddAttribute("perc", item.perc ? "1" : "0");
      i->AddAttribute("cl", item.onClick ? "1" : "0");
      i->AddAttribute("dcl", item.onDoubleClick ? "1" : "0");
      i->AddAttribute("c", std::to_string(item.colour));
    }
  }
}

Rect UserItemRect(const USERITEM& item, Size client, int lineHeight) {
  auto whole = [](double v) { return std::isfinite(v) ? int(std::trunc(v)) : 0; };
  Rect r;
  if (item.perc) {
    // With percentages on a 240 x 320 client, x 10, y 20 and w 90 give left 24, top 64 and right
    // 216.
    r = {whole(double(client.width) * item.x / 100), whole(double(client.height) * item.y / 100),
         whole(double(client.width) * item.w / 100), whole(double(client.height) * item.h / 100)};
  } else {
    r = {whole(item.x), whole(item.y), whole(item.w), whole(item.h)};
  }
  // The test is on the stored h, not the computed bottom: with h 0 and a line height of 14, that
  // top of 64 gets a bottom of 64 + 14 + 2 = 80.
  if (item.h == 0) r.bottom = r.top + lineHeight + 2;
  return r;
}

bool UserItemVisible(const USERITEM& item, int tapCountdown, int doubleClickCountdown) {
  // An item with both flags needs both countdowns above 0; an item with neither flag always shows.
  if (item.onDoubleClick && doubleClickCountdown <= 0) return false;
  if (item.onClick && tapCountdown <= 0) return false;
  return true;
}

DialogTemplate UserScreenTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_USERSCREEN";
  t.caption = "User Screen";
  t.width = 160, t.height = 150;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Item:", 7, 9, 30, 8));
  t.controls.push_back(MakeControl(kUserItemList, ControlKind::ComboBox, "", 40, 7, 113, 100));
  const char* labels[] = {"X:", "Y:", "W:", "H:"};
  for (int i = 0; i < 4; ++i) {
    const int x = 7 + 75 * (i % 2), y = 25 + 16 * (i / 2);
    t.controls.push_back(MakeControl(-1, ControlKind::Static, labels[i], x, y + 2, 12, 8));
    // The ids kUserItemX + i depend on X, Y, W and H being the consecutive ids 101 to 104.
    ControlTemplate edit = MakeControl(kUserItemX + i, ControlKind::Edit, "", x + 14, y, 50, 12);
    t.controls.push_back(edit);
  }
  t.controls.push_back(MakeControl(kUserItemPercent, ControlKind::CheckBox, "Items are percentages", 7, 60, 146, 10));
  t.controls.push_back(MakeControl(kUserItemOnClick, ControlKind::CheckBox, "Show on click only", 7, 73, 146, 10));
  t.controls.push_back(
      MakeControl(kUserItemOnDoubleClick, ControlKind::CheckBox, "Show on double click only", 7, 86, 146, 10));
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Color:", 7, 104, 30, 8));
  t.controls.push_back(MakeControl(kUserItemColour, ControlKind::Edit, "", 40, 102, 80, 12));
  t.controls.push_back(MakeControl(kUserItemChooseColour, ControlKind::Button, "...", 125, 102, 28, 12));
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 126, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 126, 45, 14));
  return t;
}

bool EditUserItem(Ui& ui, USERITEM& item) {
  UserItemLogic logic(ui, item);
  if (ui.RunDialog(UserScreenTemplate(), logic) != IDOK) return false;
  item = logic.Item();
  return true;
}

}  // namespace norvane
