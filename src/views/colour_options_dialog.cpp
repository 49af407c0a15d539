/*
 * Builds and runs the custom colours dialog and writes the custom colours to the settings. The
 * template has one row per colour role: a label, a text with the colour's red, green and blue
 * values, and a chooser button. The logic edits a copy of the colours and shows each change in its
 * row, and EditCustomColours hands the copy back only on OK. StoreCustomColours writes the same
 * seven roles under the keys c1 to c7.
 */
#include "views/colour_options_dialog.h"

#include <string>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "views/colour_scheme.h"

namespace norvane {

namespace {

// Labels and keys are indexed by role number, in SchemeRole order.
constexpr const char* kRoleLabels[kSchemeRoleCount] = {
    "Info Color:", "Bk Color:", "OK Color:", "Err Color:", "Gray Col:", "LtGray Col:", "Zone Col:"};
constexpr const char* kKeys[kSchemeRoleCount] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};

// Decimal components as "red, green, blue", for example "255, 0, 255".
std::string ColourText(Colour c) {
  return std::to_string(RedOf(c)) + ", " + std::to_string(GreenOf(c)) + ", " + std::to_string(BlueOf(c));
}

class ColourOptionsLogic : public DialogLogic {
 public:
  ColourOptionsLogic(Ui& ui, const CustomColours& colours) : ui_(ui), colours_(colours) {}

  void OnInit(DialogControls& controls) override {
    for (int i = 0; i < kSchemeRoleCount; ++i) ShowColour(controls, i);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id == IDOK) controls.End(IDOK);
    // Chooser ids 201 to 207 are the roles in order: 203 is role 2, OK.
    if (id < kColourChooserFirst || id > kColourChooserLast || event != ControlEvent::Clicked) return;
    const int role = id - kColourChooserFirst;
    ColourRef& slot = CustomSlot(colours_, SchemeRole(role));
    // The chooser opens on the slot's current colour; a cancelled chooser changes nothing.
    if (std::optional<Colour> chosen = ui_.ChooseColour(slot)) {
      // Only the low 24 bits of the chosen colour are kept; the top byte is cleared.
      slot = *chosen & 0xFFFFFF;
      ShowColour(controls, role);
    }
  }

  const CustomColours& Colours() const { return colours_; }

 private:
  void ShowColour(DialogControls& controls, int role) {
    controls.SetText(kColourValueFirst + role, ColourText(CustomSlot(colours_, SchemeRole(role))));
  }

  Ui& ui_;
  CustomColours colours_;
};

}  // namespace

DialogTemplate ColourOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_COLOROPTIONS";
  t.caption = "Custom Colors";
  t.width = 160, t.height = 150;
  for (int i = 0; i < kSchemeRoleCount; ++i) {
    // Rows are 16 units apart from y 7, so the seventh row sits at 103, above the OK and Cancel
    // buttons at 128.
    const int y = 7 + 16 * i;
    t.controls.push_back(MakeControl(-1, ControlKind::Static, kRoleLabels[i], 7, y + 2, 50, 8));
    t.controls.push_back(MakeControl(kColourValueFirst + i, ControlKind::Static, "", 60, y + 2, 60, 8));
    t.controls.push_back(MakeControl(kColourChooserFirst + i, ControlKind::Button, "...", 125, y, 28, 13));
  }
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 128, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 128, 45, 14));
  return t;
}

bool EditCustomColours(Ui& ui, CustomColours& colours, const std::function<void(const CustomColours&)>& stored) {
  ColourOptionsLogic logic(ui, colours);
  if (ui.RunDialog(ColourOptionsTemplate(), logic) != IDOK) return false;
  colours = logic.Colours();
  if (stored) stored(colours);
  return true;
}

void StoreCustomColours(const CustomColours& colours, XMLDocument& document) {
  for (int i = 0; i < kSchemeRoleCount; ++i)
    SetSettingInt(kSectionColours, kKeys[i], int(CustomSlot(colours, SchemeRole(i))), document);
}

}  // namespace norvane
