/*
 * Builds and runs two dialogs: the axis choice of the calculator views and the camera text-box
 * options. Each Edit function runs its template through Ui::RunDialog with a logic object that
 * fills the controls in OnInit and checks them in OnCommand. The logic works on its own copy of
 * the value, so the caller's value is replaced only when the run ends with IDOK.
 * StoreCameraOptions writes a camera setting into the document as six integer settings.
 */
#include "tools/tools_dialogs.h"

#include <charconv>
#include <string>

#include "feature/view_ids.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {

namespace {

// The four radio buttons in order; OnInit and the click handler walk this list to keep exactly one
// of them checked.
constexpr int kAxisButtons[] = {kCalcAxisXY, kCalcAxisXZ, kCalcAxisYZ, kCalcAxisXYZ};

class CalcAxisLogic : public DialogLogic {
 public:
  CalcAxisLogic(int viewId, int axis) : viewId_(viewId), axis_(axis) {}

  void OnInit(DialogControls& controls) override {
    // ButtonOf always returns one of the four buttons, so one box is checked from the start.
    for (int id : kAxisButtons) controls.SetCheck(id, id == ButtonOf(axis_));
    if (viewId_ == kViewCalculator2D) controls.Enable(kCalcAxisXYZ, false);
    if (viewId_ == kViewCalculator3D)
      for (int id : {kCalcAxisXY, kCalcAxisXZ, kCalcAxisYZ}) controls.Enable(id, false);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    // The radio buttons are unchecked and checked by hand here: clicking any of the four clears
    // the other three.
    if (id >= kCalcAxisXY && id <= kCalcAxisXYZ && event == ControlEvent::Clicked)
      for (int other : kAxisButtons) controls.SetCheck(other, other == id);  // one choice of four
    if (id != IDOK) return;
    // Turns the checked button back into the stored number (3, 4 or 5 for the planes, 6 for
    // X-Y-Z), the inverse of ButtonOf.
    axis_ = controls.IsChecked(kCalcAxisXY)   ? 3
            : controls.IsChecked(kCalcAxisXZ) ? 4
            : controls.IsChecked(kCalcAxisYZ) ? 5
                                              : 6;
    controls.End(IDOK);
  }

  int Axis() const { return axis_; }

 private:
  // The button of a stored choice; anything else shows X-Y.
  static int ButtonOf(int axis) {
    // Example: a stored 6 checks X-Y-Z; a stored 0 or 7 falls to the default and checks X-Y.
    switch (axis) {
      case 4:
        return kCalcAxisXZ;
      case 5:
        return kCalcAxisYZ;
      case 6:
        return kCalcAxisXYZ;
      default:
        return kCalcAxisXY;
    }
  }

  int viewId_;
  int axis_;
};

// A whole number from the text, nothing for anything else.
bool ParseInt(const std::string& text, int& value) {
  // Only spaces are trimmed at both ends: " 42 " parses as 42, "4 2" fails because from_chars
  // stops at the inner space, and an all-space or empty text fails before parsing; a leading minus
  // is accepted, and a value outside int fails.
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Both checks are needed: ec rejects text with no leading number or one out of range, and ptr ==
  // last rejects trailing characters.
  return ec == std::errc() && ptr == last;
}

class CameraOptionsLogic : public DialogLogic {
 public:
  CameraOptionsLogic(Ui& ui, const CameraSettings& camera) : ui_(ui), camera_(camera) {}

  void OnInit(DialogControls& controls) override {
    controls.SetText(kCameraLeft, std::to_string(camera_.left));
    controls.SetText(kCameraTop, std::to_string(camera_.top));
    controls.SetText(kCameraRight, std::to_string(camera_.right));
    controls.SetText(kCameraBottom, std::to_string(camera_.bottom));
    controls.SetItems(kCameraAlign, {"Left", "Center", "Right"});
    // An alignment outside 0 to 2 shows as the first entry, Left.
    controls.SetSelection(kCameraAlign, camera_.alignment >= 0 && camera_.alignment <= 2 ? camera_.alignment : 0);
    controls.SetText(kCameraColour, std::to_string(camera_.colour));
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    if (id == IDCANCEL) controls.End(IDCANCEL);
    if (id == kCameraChooseColour && event == ControlEvent::Clicked) {
      // Starts from the stored colour, so an empty or non-numeric field still gives the chooser a
      // starting value.
      int current = camera_.colour;
      ParseInt(controls.GetText(kCameraColour), current);
      // Only the low 24 bits go to and come from the chooser, matching the 0 to 16777215 range
      // checked on OK.
      if (std::optional<Colour> chosen = ui_.ChooseColour(Colour(current) & 0xFFFFFF))
        controls.SetText(kCameraColour, std::to_string(*chosen & 0xFFFFFF));
    }
    if (id != IDOK) return;
    // All fields are read into a copy, so camera_ changes only after every check passes; an early
    // return leaves it as it was and keeps the dialog open.
    CameraSettings read = camera_;
    const struct {
      int control;
      int* value;
    } edges[] = {
        {kCameraLeft, &read.left}, {kCameraTop, &read.top}, {kCameraRight, &read.right}, {kCameraBottom, &read.bottom}};
    for (const auto& edge : edges) {
      // Edges are checked left, top, right, bottom; the first bad one gets the message and the
      // focus.
      if (!ParseInt(controls.GetText(edge.control), *edge.value) || *edge.value < 0 || *edge.value > 100) {
        ui_.MessageBox("The edges of the text box are percentages from 0 to 100.", kCaption, kMbOk | kMbIconWarning);
        controls.SetFocus(edge.control);
        return;
      }
    }
    int colour = 0;
    if (!ParseInt(controls.GetText(kCameraColour), colour) || colour < 0 || colour > 0xFFFFFF) {
      ui_.MessageBox("The color is a number from 0 to 16777215.", kCaption, kMbOk | kMbIconWarning);
      controls.SetFocus(kCameraColour);
      return;
    }
    read.colour = colour;
    const int align = controls.GetSelection(kCameraAlign);
    // With no entry selected (a negative selection) the alignment keeps its previous value.
    if (align >= 0 && align <= 2) read.alignment = align;
    camera_ = read;
    controls.End(IDOK);
  }

  const CameraSettings& Camera() const { return camera_; }

 private:
  Ui& ui_;
  CameraSettings camera_;
};

}  // namespace

DialogTemplate CalcAxisTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_CALC";
  t.caption = "Select Axis";
  t.width = 120, t.height = 100;
  t.controls = {
      MakeControl(kCalcAxisXY, ControlKind::RadioButton, "X-Y", 10, 8, 60, 10),
      MakeControl(kCalcAxisXZ, ControlKind::RadioButton, "X-Z", 10, 22, 60, 10),
      MakeControl(kCalcAxisYZ, ControlKind::RadioButton, "Y-Z", 10, 36, 60, 10),
      MakeControl(kCalcAxisXYZ, ControlKind::RadioButton, "X-Y-Z", 10, 50, 60, 10),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 8, 74, 48, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 64, 74, 48, 14),
  };
  return t;
}

bool EditCalcAxis(Ui& ui, int viewId, int& axis) {
  CalcAxisLogic logic(viewId, axis);
  // Any result other than IDOK leaves `axis` untouched.
  if (ui.RunDialog(CalcAxisTemplate(), logic) != IDOK) return false;
  axis = logic.Axis();
  return true;
}

DialogTemplate CameraOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_CAMERAOPTIONS";
  t.caption = "Camera Options";
  t.width = 170, t.height = 130;
  // The four edge boxes share one shape; three characters are enough for the largest valid value,
  // 100.
  auto edit = [](int id, int x, int y) {
    ControlTemplate c = MakeControl(id, ControlKind::Edit, "", x, y, 30, 12);
    c.numeric = true;
    c.maxLength = 3;
    return c;
  };
  t.controls = {
      MakeControl(-1, ControlKind::Static, "Text box in % of the photo:", 7, 6, 150, 8),
      MakeControl(-1, ControlKind::Static, "Left:", 7, 20, 30, 8),
      edit(kCameraLeft, 40, 18),
      MakeControl(-1, ControlKind::Static, "Top:", 85, 20, 30, 8),
      edit(kCameraTop, 120, 18),
      MakeControl(-1, ControlKind::Static, "Right:", 7, 36, 30, 8),
      edit(kCameraRight, 40, 34),
      MakeControl(-1, ControlKind::Static, "Bottom:", 85, 36, 30, 8),
      edit(kCameraBottom, 120, 34),
      MakeControl(-1, ControlKind::Static, "Align:", 7, 56, 30, 8),
      MakeControl(kCameraAlign, ControlKind::ComboBox, "", 40, 54, 80, 50),
      MakeControl(-1, ControlKind::Static, "Color:", 7, 76, 30, 8),
      MakeControl(kCameraColour, ControlKind::Edit, "", 40, 74, 60, 12),
      MakeControl(kCameraChooseColour, ControlKind::Button, "...", 104, 74, 20, 12),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 30, 106, 50, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 90, 106, 50, 14),
  };
  return t;
}

bool EditCameraOptions(Ui& ui, CameraSettings& camera) {
  CameraOptionsLogic logic(ui, camera);
  // As with the axis dialog, `camera` is overwritten only when the dialog ends with IDOK.
  if (ui.RunDialog(CameraOptionsTemplate(), logic) != IDOK) return false;
  camera = logic.Camera();
  return true;
}

void StoreCameraOptions(const CameraSettings& camera, XMLDocument& document) {
  SetSettingInt(kSectionCamera, "left", camera.left, document);
  SetSettingInt(kSectionCamera, "top", camera.top, document);
  SetSettingInt(kSectionCamera, "right", camera.right, document);
  SetSettingInt(kSectionCamera, "bottom", camera.bottom, document);
  SetSettingInt(kSectionCamera, "align", camera.alignment, document);
  SetSettingInt(kSectionCamera, "color", camera.colour, document);
}

}  // namespace norvane
