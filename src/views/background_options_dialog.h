#pragma once

#include <functional>

#include "platform/dialog.h"
#include "platform/ui.h"
#include "views/background.h"

namespace norvane {

// Control ids of DIALOG_BGOPTIONS: the image path of the day, night and custom scheme, each with
// a "..." button that picks an image file.
inline constexpr int kBackgroundDayEdit = 101, kBackgroundNightEdit = 102, kBackgroundCustomEdit = 103;
inline constexpr int kBackgroundDayBrowse = 201, kBackgroundNightBrowse = 202, kBackgroundCustomBrowse = 203;

DialogTemplate BackgroundOptionsTemplate();

// The "BG Options" dialog (command 1911) on `images`. OK writes the three paths back (blanks
// around a path are dropped; an empty path means no image) and calls `stored` (when given):
// the caller stores them (StoreBackgroundImages) and reloads the image of the scheme in force.
// Cancel changes nothing and returns false. UI thread.
bool EditBackgroundImages(Ui& ui, BackgroundImages& images,
                          const std::function<void(const BackgroundImages&)>& stored = nullptr);

}  // namespace norvane
