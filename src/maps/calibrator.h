#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

class ImageStore;

// Control ids of DIALOG_GOOGLECALIBRATE: the centre longitude and latitude, the zoom level, the
// source image with its "..." button; "Save" is IDOK.
inline constexpr int kCalibratorX = 101, kCalibratorY = 102, kCalibratorZoom = 103, kCalibratorSource = 104;
inline constexpr int kCalibratorBrowse = 201;

DialogTemplate CalibratorTemplate();

// The bounds of an image of w x h pixels centred on (x, y) at a zoom level: 66 pixels a
// kilometre at zoom 13, halved for each level below and doubled for each above.
struct CalibratedBounds {
  float west = 0, north = 0, east = 0, south = 0;
};
CalibratedBounds CalibrateImage(float x, float y, int zoom, unsigned width, unsigned height);

// The file name an offline map gets: west_north_east_south_width_height.png, numbers as "%f"
// and "%u" write them.
std::string CalibratedMapName(const CalibratedBounds& bounds, unsigned width, unsigned height);

// The "Calibrator" (command 347): turns any image into an offline map of the maps directory. On
// "Save" an empty field takes the focus (X, Y, Zoom, Src Image in this order); an image that
// cannot be read says why and the dialog stays; otherwise the user is asked whether to save,
// and on Yes the image is copied (replacing a map of the same name) into the maps directory,
// through the safe save. The dialog closes either way. Returns the path written, if any. The
// collection is not rescanned here. UI thread.
std::optional<std::string> RunCalibrator(Ui& ui, ImageStore& images, const std::string& mapsDirectory);

}  // namespace norvane
