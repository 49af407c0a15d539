/*
 * Builds and runs the dialog that edits the three background image paths. The template lays out a
 * label, an edit box and a browse button for each scheme. The logic fills the boxes from its copy
 * of the paths, fills a box from the file picker and, on OK, reads back the trimmed texts.
 * EditBackgroundImages writes the copy back to the caller only on OK.
 */
#include "views/background_options_dialog.h"

#include <string_view>

namespace norvane {

namespace {

constexpr const char* kImageFilter = "Images|*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP||All files|*.*";

std::string Trimmed(const std::string& text) {
  // Drops spaces and tabs at both ends only: inner blanks stay, and a text of blanks only becomes
  // empty.
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

class BackgroundOptionsLogic : public DialogLogic {
 public:
  BackgroundOptionsLogic(Ui& ui, const BackgroundImages& images) : ui_(ui), images_(images) {}

  void OnInit(DialogControls& controls) override {
    controls.SetText(kBackgroundDayEdit, images_.day);
    controls.SetText(kBackgroundNightEdit, images_.night);
    controls.SetText(kBackgroundCustomEdit, images_.custom);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    // Cancel ends without reading the boxes, so images_ keeps the values it started with.
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id == IDOK) {
      images_.day = Trimmed(controls.GetText(kBackgroundDayEdit));
      images_.night = Trimmed(controls.GetText(kBackgroundNightEdit));
      images_.custom = Trimmed(controls.GetText(kBackgroundCustomEdit));
      controls.End(IDOK);
      return;
    }
    // Browse ids 201 to 203 map onto the edit boxes in the same order: 202 fills 102, the night
    // path.
    if (event != ControlEvent::Clicked || id < kBackgroundDayBrowse || id > kBackgroundCustomBrowse) return;
    // A cancelled picker leaves the box as it was; a picked path is trimmed only when OK reads it.
    if (std::optional<std::string> file = ui_.OpenFile("Background image", kImageFilter))
      controls.SetText(kBackgroundDayEdit + (id - kBackgroundDayBrowse), *file);
  }

  const BackgroundImages& Images() const { return images_; }

 private:
  Ui& ui_;
  BackgroundImages images_;
};

}  // namespace

DialogTemplate BackgroundOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_BGOPTIONS";
  t.caption = "BG Options";
  t.width = 200, t.height = 90;
  const char* labels[] = {"Day:", "Night:", "Custom:"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 18 units apart from y 7 (7, 25 and 43), and each label sits 2 units below the top
    // of its edit box.
    const int y = 7 + 18 * i;
    t.controls.push_back(MakeControl(-1, ControlKind::Static, labels[i], 7, y + 2, 30, 8));
    ControlTemplate edit = MakeControl(kBackgroundDayEdit + i, ControlKind::Edit, "", 40, y, 120, 12);
    // Each edit box takes at most kBackgroundPathMax characters.
    edit.maxLength = kBackgroundPathMax;
    t.controls.push_back(edit);
    t.controls.push_back(MakeControl(kBackgroundDayBrowse + i, ControlKind::Button, "...", 165, y, 28, 12));
  }
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 50, 68, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 105, 68, 45, 14));
  return t;
}

bool EditBackgroundImages(Ui& ui, BackgroundImages& images,
                          const std::function<void(const BackgroundImages&)>& stored) {
  // The logic edits a copy, so images is left untouched unless OK returns.
  BackgroundOptionsLogic logic(ui, images);
  if (ui.RunDialog(BackgroundOptionsTemplate(), logic) != IDOK) return false;
  images = logic.Images();
  if (stored) stored(images);
  return true;
}

}  // namespace norvane
