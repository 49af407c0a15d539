#include "app/general_options.h"

#include "app/program.h"
#include "core/dialogs/distance_options_dialog.h"
#include "core/dialogs/speed_options_dialog.h"
#include "settings/all_options.h"
#include "settings/catalogue.h"
#include "settings/hidden_option.h"
#include "settings/settings_store.h"
#include "settings/track_storage.h"

namespace norvane {

int GeneralOptions::OnCommand(int id, intptr_t) {
  Ui& ui = program_.platform.ui;
  if (!program_.main.document) return 0;
  XMLDocument& doc = *program_.main.document;
  SettingsValues& s = program_.settings;
  const char* section = kSectionNorv;
  switch (id) {
    case kCmdSpeedOptions: {
      SpeedOptions options{s.speedUnit, s.speedWarning, s.speedometerMax, s.drawAcceleration};
      EditSpeedOptions(ui, options, [&](const SpeedOptions& o) {
        s.speedUnit = o.speedUnit, s.speedWarning = o.speedWarning, s.speedometerMax = o.speedometerMax,
        s.drawAcceleration = o.drawAcceleration;
        SetSettingInt(section, "smv", o.speedUnit, doc);
        SetSettingInt(section, "slw", o.speedWarning, doc);
        SetSettingInt(section, "sxv", o.speedometerMax, doc);
        SetSettingInt(section, "dam", o.drawAcceleration, doc);
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = o.speedUnit;
          program_.receiver->SetSettings(rs);
        }
        window_.RequestRepaint();
      });
      return 1;
    }
    case kCmdDistanceOptions: {
      DistanceOptions options{s.longDistanceUnit, s.shortDistanceUnit};
      EditDistanceOptions(ui, *program_.texts, options, [&](const DistanceOptions& o) {
        s.longDistanceUnit = o.longUnit, s.shortDistanceUnit = o.shortUnit;
        SetSettingInt(section, "dmvl", o.longUnit, doc);
        SetSettingInt(section, "dmvs", o.shortUnit, doc);
        window_.RequestRepaint();
      });
      return 1;
    }
    case kCmdTrackFile:
    case kCmdTrackDirectory:
    case kCmdTrackStorageDefault:
      RunTrackStorageCommand(id, ui, program_.main);
      return 1;
    case kCmdHiddenOption:
      RunHiddenOptionCommand(ui, doc);
      return 1;
    case kCmdAllOptions:
      gridOpen_ = true;
      RunAllOptions(ui, doc, program_.platform.serialPorts.List());
      gridOpen_ = false;
      return 1;
    default:
      return 0;
  }
}

}  // namespace norvane
