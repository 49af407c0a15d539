#pragma once

#include <functional>
#include <optional>
#include <string>

#include "alarms/sound_cues.h"
#include "gps/gps_types.h"
#include "platform/dialog.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class SpeedLimits;
class TextTable;
class Ui;
struct MainDocument;

// --- DIALOG_WYALARMS, "Waypoint alarms" ---

enum WaypointAlarmsControl {
  kWyName = 100,
  kWyX = 101,
  kWyY = 102,
  kWySound = 103,
  kWyDistance = 104,
  kWyZ = 105,
  kWyRemove = 201,
  kWyFromGps = 202,
  kWyFromWaypoint = 203,
  kWyBrowse = 204,
  kWyAdd = 205,
  kWyList = 900,
};
// The result of "From Wpt": the window lets the user pick a waypoint and reopens the dialog with it.
inline constexpr int kWyPickWaypoint = 99;

const DialogTemplate& WaypointAlarmsDialogTemplate();

// What the alarms dialog works on. UI thread.
struct WaypointAlarmsContext {
  MainDocument& main;
  Ui& ui;
  const TextTable& texts;
  std::function<GPS_CURRENT()> currentFix;
  // The alarm list is rebuilt from the document (after every add and remove).
  std::function<void()> reload;
};

// The list of alarms, removing, adding (from typed values, the fix or a picked waypoint) and the
// sound chooser. Ends with IDCANCEL ("Close") or kWyPickWaypoint ("From Wpt").
class WaypointAlarmsDialog : public DialogLogic {
 public:
  WaypointAlarmsDialog(WaypointAlarmsContext& context, std::optional<WAYPOINT> initial)
      : context_(context), initial_(initial) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  void Fill(DialogControls& controls);
  void Add(DialogControls& controls);

  WaypointAlarmsContext& context_;
  std::optional<WAYPOINT> initial_;
};

// --- DIALOG_SPEEDLIMIT, "Speed Limits" ---

enum SpeedLimitsControl {
  kSlLowUp = 401,
  kSlLowDown = 402,
  kSlHighUp = 403,
  kSlHighDown = 404,
  kSlLowSpin = 601,
  kSlHighSpin = 602,
  kSlLowText = 701,
  kSlHighText = 702,
};

const DialogTemplate& SpeedLimitsDialogTemplate();

// The buttons step the limits by 5 km/h at once, never below 0; the up-down controls step them by
// 5 against their delta (a downward click raises). OK and Cancel only close. UI thread.
class SpeedLimitsDialog : public DialogLogic {
 public:
  explicit SpeedLimitsDialog(SpeedLimits& limits) : limits_(limits) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  void Show(DialogControls& controls);
  void Step(bool high, int delta);

  SpeedLimits& limits_;
  int lowSpin_ = 0, highSpin_ = 0;  // the up-down positions last seen
};

// --- DIALOG_SOUNDOPTIONS, "Sound Options" ---

enum SoundOptionsControl {
  kSoSpeed = 101,
  kSoOk = 102,
  kSoError = 103,
  kSoTurn = 104,
  kSoZone = 105,
  kSoBrowseFirst = 201,  // 201 to 205, one per edit
};

const DialogTemplate& SoundOptionsDialogTemplate();

// The "Sound files" chooser: WAV, MID and MP3 files that exist.
std::optional<std::string> ChooseSoundFile(Ui& ui);

// The five paths; "..." fills an edit from the chooser; OK reads them back into `files`. UI thread.
class SoundOptionsDialog : public DialogLogic {
 public:
  SoundOptionsDialog(Ui& ui, CueFiles& files) : ui_(ui), files_(files) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  Ui& ui_;
  CueFiles& files_;
};

}  // namespace norvane
