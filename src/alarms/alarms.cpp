/*
 * Holds the alarm area's state: the cue player, the waypoint alarms read from the main document,
 * the speed limits and the forbidden zones. Commands open the dialogs, and what they return is
 * written to the settings values and the document. Each fix runs three checks in a fixed order,
 * and timer ticks drive the zone sound.
 */
#include "alarms/alarms.h"

#include "settings/catalogue.h"
#include "settings/main_document.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

Alarms::Alarms(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
               AlarmsLinks links)
    : platform_(platform),
      texts_(texts),
      main_(main),
      settings_(settings),
      links_(std::move(links)),
      cues_(platform.sound) {
  // The cue files are set here so cues can play before Start. Start sets them again so that
  // settings changed after construction take effect.
  cues_.SetFiles(CueFilesOf(settings_));
}

void Alarms::Start() {
  cues_.SetFiles(CueFilesOf(settings_));
  LoadAlarms();
}

void Alarms::LoadAlarms() {
  alarms_ = norvane::LoadAlarms(*main_.document);
}

int Alarms::OnCommand(int id, intptr_t param) {
  switch (id) {
    case kCmdSoundOptions:
      SoundOptionsCommand();
      return 0;
    case kCmdWaypointAlarms:
      // The param is read as a WAYPOINT pointer; 0 gives null, and the dialog then opens with
      // empty position fields.
      return WaypointAlarmsCommand(reinterpret_cast<const WAYPOINT*>(param));
    default:
      return 0;
  }
}

int Alarms::WaypointAlarmsCommand(const WAYPOINT* initial) {
  // The reload callback refreshes alarms_ after the dialog adds or removes alarm elements in the
  // document.
  WaypointAlarmsContext context{main_, platform_.ui, texts_, links_.currentFix, [this] { LoadAlarms(); }};
  std::optional<WAYPOINT> start;
  if (initial) start = *initial;
  WaypointAlarmsDialog dialog(context, start);
  return platform_.ui.RunDialog(WaypointAlarmsDialogTemplate(), dialog);
}

void Alarms::SoundOptionsCommand() {
  CueFiles files = cues_.Files();
  SoundOptionsDialog dialog(platform_.ui, files);
  // Only OK applies the choice; on Cancel the cues, the settings values and the document keep
  // their old files.
  if (platform_.ui.RunDialog(SoundOptionsDialogTemplate(), dialog) != IDOK) return;
  cues_.SetFiles(files);
  settings_.sound_speed = files.speed;
  settings_.sound_ok = files.ok;
  settings_.sound_error = files.error;
  settings_.sound_turn = files.turn;
  settings_.sound_zone = files.zone;
  XMLDocument& doc = *main_.document;
  SetSettingString(kSectionNorv, "sound_speed", files.speed, doc);
  SetSettingString(kSectionNorv, "sound_ok", files.ok, doc);
  SetSettingString(kSectionNorv, "sound_error", files.error, doc);
  SetSettingString(kSectionNorv, "sound_turn", files.turn, doc);
  SetSettingString(kSectionNorv, "sound_zone", files.zone, doc);
}

void Alarms::OnFix(GPS_CURRENT& fix, std::span<const WAYPOINT> waypoints, std::span<const POINTDRAWINGX> layers) {
  // This runs first because it writes the nearest waypoint into `fix` before the alarm and zone
  // checks read it.
  CheckNearestWaypoint(fix, waypoints, settings_.dmvl);
  CheckWaypointAlarms(alarms_, fix, settings_.dmvl, cues_);
  zones_.Check(fix, layers, cues_);
}

void Alarms::OnTimer(int id) {
  if (id == kTimerZone) zones_.OnZoneTick(cues_);
}

bool Alarms::SpeedState(double speedKmh) {
  const bool within = limits_.Within(speedKmh);
  // This fires on every call while the speed is outside the limits, not only when it first crosses
  // them.
  if (!within && settings_.slw) cues_.PlayCue(kCueSpeed);
  return within;
}

void Alarms::SpeedLimitsDialog() {
  norvane::SpeedLimitsDialog dialog(limits_);
  platform_.ui.RunDialog(SpeedLimitsDialogTemplate(), dialog);
}

}  // namespace norvane
