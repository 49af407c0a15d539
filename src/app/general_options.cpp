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
      SpeedOptions options{s.smv, s.slw, s.sxv, s.dam};
      EditSpeedOptions(ui, options, [&](const SpeedOptions& o) {
        s.smv = o.smv, s.slw = o.slw, s.sxv = o.sxv, s.dam = o.dam;
        SetSettingInt(section, "smv", o.smv, doc);
        SetSettingInt(section, "slw", o.slw, doc);
        SetSettingInt(section, "sxv", o.sxv, doc);
        SetSettingInt(section, "dam", o.dam, doc);
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = o.smv;
          program_.receiver->SetSettings(rs);
        }
        window_.RequestRepaint();
      });
      return 1;
    }
    case kCmdDistanceOptions: {
      DistanceOptions options{s.dmvl, s.dmvs};
      EditDistanceOptions(ui, *program_.texts, options, [&](const DistanceOptions& o) {
        s.dmvl = o.dmvl, s.dmvs = o.dmvs;
        SetSettingInt(section, "dmvl", o.dmvl, doc);
        SetSettingInt(section, "dmvs", o.dmvs, doc);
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
