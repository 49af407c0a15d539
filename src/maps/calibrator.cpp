/*
 * Runs the Calibrator dialog, which turns an image plus a centre point and zoom level into an
 * offline map file whose name carries its bounds. CalibratorLogic handles Browse and the
 * empty-field checks, and it loads the image through ImageStore only to learn its pixel size. It
 * then computes the bounds with CalibrateImage and copies the source file's bytes unchanged into
 * the maps directory, under the name from CalibratedMapName, with the atomic save. RunCalibrator
 * returns the path recorded in `written`.
 */
#include "maps/calibrator.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/geodesy.h"
#include "files/atomic_save.h"
#include "files/outside_file.h"
#include "maps/map_collection.h"
#include "platform/image_store.h"

namespace norvane {
namespace {

constexpr const char* kImageFilter = "Image files|*.PNG;*.JPG;*.JPEG;*.GIF||All files|*.*";
constexpr size_t kMostImageBytes = size_t(256) << 20;

// The number at the start of a text, as atof reads it (0 when there is none), locale-free.
double LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  // A leading '+' is skipped here, because from_chars does not accept one.
  if (text[i] == '+') ++i;
  double value = 0;
  // With no number present, from_chars leaves value at 0. Example: "  +12.5km" gives 12.5.
  std::from_chars(text.data() + i, text.data() + text.size(), value);
  return value;
}

// Holds the Ui and ImageStore by reference, so both must outlive the dialog; the maps directory is
// copied.
class CalibratorLogic : public DialogLogic {
 public:
  CalibratorLogic(Ui& ui, ImageStore& images, const std::string& maps) : ui_(ui), images_(images), maps_(maps) {}

  void OnInit(DialogControls&) override {}

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    if (id == IDCANCEL) {
      controls.End(IDCANCEL);
      return;
    }
    if (id == kCalibratorBrowse && event == ControlEvent::Clicked) {
      // When the file chooser is cancelled, the field keeps its text.
      if (std::optional<std::string> file = ui_.OpenFile("Src Image", kImageFilter))
        controls.SetText(kCalibratorSource, *file);
      return;
    }
    if (id != IDOK) return;
    for (int field : {kCalibratorX, kCalibratorY, kCalibratorZoom, kCalibratorSource}) {
      if (controls.GetText(field).empty()) {
        controls.SetFocus(field);
        return;
      }
    }
    const std::string source = controls.GetText(kCalibratorSource);
    std::string why;
    // The decoded image is used only for its width and height.
    std::unique_ptr<Image> image = images_.Load(source, why);
    if (!image) {
      ui_.MessageBox(why, "NORV DEBUG", kMbOk | kMbIconError);
      return;
    }
    const Size size = image->GetSize();
    // The zoom goes through int, so "13.7" becomes 13.
    const CalibratedBounds b = CalibrateImage(
        float(LeadingNumber(controls.GetText(kCalibratorX))), float(LeadingNumber(controls.GetText(kCalibratorY))),
        int(LeadingNumber(controls.GetText(kCalibratorZoom))), unsigned(size.width), unsigned(size.height));
    // Answering No still closes the dialog with IDOK, leaving `written` empty.
    if (ui_.MessageBox("Save converted map to your maps directory?", "NORV DEBUG", kMbYesNo | kMbIconQuestion) ==
        IDYES) {
      const std::string target =
          (std::filesystem::path(maps_) / CalibratedMapName(b, unsigned(size.width), unsigned(size.height))).string();
      // The source is read again as raw bytes, up to 256 MiB. On failure the reason is shown and
      // the dialog still closes.
      files::OutsideFile bytes = files::ReadOutsideFile(source, kMostImageBytes);
      if (!bytes.Ok()) {
        ui_.MessageBox(bytes.why, "NORV DEBUG", kMbOk | kMbIconError);
      } else {
        files::SaveResult saved =
            files::SaveAtomically(target, [&](const files::ByteSink& sink) { return sink(bytes.bytes); });
        if (saved.ok)
          written = target;
        else
          ui_.MessageBox(saved.why, "NORV DEBUG", kMbOk | kMbIconError);
      }
    }
    controls.End(IDOK);
  }

  // Set only after a save succeeds; RunCalibrator returns it.
  std::optional<std::string> written;

 private:
  Ui& ui_;
  ImageStore& images_;
  std::string maps_;
};

}  // namespace

// Four rows 16 units apart from y 7. The edit ids run from kCalibratorX up, giving 101 to 104, and
// only Zoom is numeric. The source edit is 70 wide so that it ends at x 120, before the "..."
// button at x 125 on the same row (y 55).
DialogTemplate CalibratorTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_GOOGLECALIBRATE";
  t.caption = "Calibrator";
  t.width = 160, t.height = 100;
  const char* labels[] = {"X:", "Y:", "Zoom:", "Src Image:"};
  for (int i = 0; i < 4; ++i) {
    const int y = 7 + 16 * i;
    t.controls.push_back(MakeControl(-1, ControlKind::Static, labels[i], 7, y + 2, 40, 8));
    ControlTemplate edit = MakeControl(kCalibratorX + i, ControlKind::Edit, "", 50, y, i == 3 ? 70 : 100, 12);
    edit.numeric = i == 2;
    t.controls.push_back(edit);
  }
  t.controls.push_back(MakeControl(kCalibratorBrowse, ControlKind::Button, "...", 125, 55, 25, 12));
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "Save", 30, 78, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 85, 78, 45, 14));
  return t;
}

CalibratedBounds CalibrateImage(float x, float y, int zoom, unsigned width, unsigned height) {
  // Example: zoom 14 gives s = 132, so a 1320-pixel-wide image has a halfWidth of 5 km.
  const float s = 66.0f * std::pow(2.0f, float(zoom - 13));  // pixels per kilometre
  const float halfWidth = float(width) / (2 * s), halfHeight = float(height) / (2 * s);
  CalibratedBounds b;
  b.west = OffsetLongitude(x, y, -halfWidth);
  b.east = OffsetLongitude(x, y, halfWidth);
  // North takes -halfHeight and south +halfHeight.
  b.north = OffsetLatitude(x, y, -halfHeight);
  b.south = OffsetLatitude(x, y, halfHeight);
  return b;
}

std::string CalibratedMapName(const CalibratedBounds& b, unsigned width, unsigned height) {
  return FixedSix(b.west) + "_" + FixedSix(b.north) + "_" + FixedSix(b.east) + "_" + FixedSix(b.south) + "_" +
         std::to_string(width) + "_" + std::to_string(height) + ".png";
}

std::optional<std::string> RunCalibrator(Ui& ui, ImageStore& images, const std::string& mapsDirectory) {
  CalibratorLogic logic(ui, images, mapsDirectory);
  // The dialog's result is not used; `written` alone tells whether a file was saved.
  ui.RunDialog(CalibratorTemplate(), logic);
  return logic.written;
}

}  // namespace norvane
