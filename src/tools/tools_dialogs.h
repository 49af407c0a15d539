#pragma once

#include "platform/dialog.h"
#include "platform/ui.h"
#include "settings/settings_values.h"

namespace norvane {

class XMLDocument;

// Control ids of DIALOG_CALC: the axis radio buttons.
inline constexpr int kCalcAxisXY = 301, kCalcAxisXZ = 302, kCalcAxisYZ = 303, kCalcAxisXYZ = 304;

// DIALOG_CALC ("Select Axis").
DialogTemplate CalcAxisTemplate();

// The axis dialog of a calculator view (21, 22 or 23): on the 2D view X-Y-Z is disabled, on the
// 3D view the three plane choices; the current choice is checked. OK stores 3, 4 or 5 for the
// plane buttons and 6 otherwise, and returns true; Cancel leaves `axis` as it was. UI thread.
bool EditCalcAxis(Ui& ui, int viewId, int& axis);

// Control ids of DIALOG_CAMERAOPTIONS.
inline constexpr int kCameraLeft = 101, kCameraTop = 102, kCameraRight = 103, kCameraBottom = 104;
inline constexpr int kCameraAlign = 105, kCameraColour = 106, kCameraChooseColour = 107;

// DIALOG_CAMERAOPTIONS ("Camera Options").
DialogTemplate CameraOptionsTemplate();

// The Camera Options dialog over the settings of cfg\camera: the text box's edges in percent
// (0 to 100), the alignment (left, centre, right) and the text colour (typed as its number or
// chosen with the colour chooser). On OK the values are written back and true is returned; an
// edge that is not a number from 0 to 100 is refused with a message and the dialog stays open.
// UI thread.
bool EditCameraOptions(Ui& ui, CameraSettings& camera);

// Writes the camera settings into cfg\camera of the main document (in memory).
void StoreCameraOptions(const CameraSettings& camera, XMLDocument& document);

}  // namespace norvane
