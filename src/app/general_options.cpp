/*
 * Handles the general commands of the Options menu against the running settings and the main
 * document. Each dialog case copies the current values into an options struct and opens its editor
 * with a callback. The callback writes the edited values back into the running settings, stores
 * each one under the NORV section of the document, and asks the window to repaint. Track storage,
 * the hidden option and the all-options grid are passed on to their own runners. A return of 1
 * means the command was handled and 0 means it was not.
 */
#include "app/general_options.h"

#include "app/program.h"
#include "core/dialogs/distance_options_dialog.h"
#include "core/dialogs/norv_options_dialog.h"
#include "core/dialogs/speed_options_dialog.h"
#include "settings/all_options.h"
#include "settings/catalogue.h"
#include "settings/hidden_option.h"
#include "settings/settings_store.h"
#include "settings/track_storage.h"
#include "views/display_fonts.h"

namespace norvane {

int GeneralOptions::OnCommand(int id, intptr_t) {
  Ui& ui = program_.platform.ui;
  // Without a main document every id returns 0, including the Languages message, so nothing here
  // runs before the document exists.
  if (!program_.main.document) return 0;
  XMLDocument& doc = *program_.main.document;
  SettingsValues& s = program_.settings;
  const char* section = kSectionNorv;
  switch (id) {
    case kCmdSpeedOptions: {
      SpeedOptions options{s.speedUnit, s.speedWarning, s.speedometerMax, s.drawAcceleration};
      // The callback captures the settings, document and section by reference and does all of its
      // work when it is called with the edited values.
      EditSpeedOptions(ui, options, [&](const SpeedOptions& o) {
        s.speedUnit = o.speedUnit, s.speedWarning = o.speedWarning, s.speedometerMax = o.speedometerMax,
        s.drawAcceleration = o.drawAcceleration;
        SetSettingInt(section, "smv", o.speedUnit, doc);
        SetSettingInt(section, "slw", o.speedWarning, doc);
        SetSettingInt(section, "sxv", o.speedometerMax, doc);
        SetSettingInt(section, "dam", o.drawAcceleration, doc);
        // The receiver keeps its own copy of the settings, so the new speed unit is merged into
        // that copy rather than replacing it, and the receiver's other fields stay unchanged.
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = o.speedUnit;
          program_.receiver->SetSettings(rs);
        }
        window_.RequestRepaint();
      });
      return 1;
    }
    case kCmdNorvOptions: {
      NorvOptions options{s.autoConnect,     s.solidCompass, s.compassLetters,   s.trayIcon,
                          s.keepBacklightOn, s.bigWaypoints, s.contactWaypoints, s.saveOnLowBattery,
                          s.ledFont,         s.utmType,      s.fontSizeFactor,   s.frameSkip};
      EditNorvOptions(ui, options, [&](const NorvOptions& o) {
        // This comparison and the tray check below must read the old values before the assignments
        // further down overwrite them; afterwards old and new would always compare equal. A
        // changed factor rebuilds the fonts from their base.
        const bool factorChanged = o.fontSizeFactor != s.fontSizeFactor;
        // The tray icon is shown or hidden only when the setting actually flips, so accepting the
        // dialog with it unchanged causes no extra Show or Hide call.
        if (o.trayIcon != s.trayIcon) {
          if (o.trayIcon)
            program_.platform.tray.Show(kCaption);
          else
            program_.platform.tray.Hide();
        }
        s.autoConnect = o.autoConnect, s.solidCompass = o.solidCompass, s.compassLetters = o.compassLetters;
        s.trayIcon = o.trayIcon, s.keepBacklightOn = o.keepBacklightOn, s.bigWaypoints = o.bigWaypoints;
        s.contactWaypoints = o.contactWaypoints, s.saveOnLowBattery = o.saveOnLowBattery, s.ledFont = o.ledFont;
        s.utmType = o.utmType, s.fontSizeFactor = o.fontSizeFactor, s.frameSkip = o.frameSkip;
        SetSettingInt(section, "agc", o.autoConnect, doc);
        SetSettingInt(section, "ics", o.solidCompass, doc);
        SetSettingInt(section, "scl", o.compassLetters, doc);
        SetSettingInt(section, "sti", o.trayIcon, doc);
        SetSettingInt(section, "kbo", o.keepBacklightOn, doc);
        SetSettingInt(section, "bwd", o.bigWaypoints, doc);
        SetSettingInt(section, "scw", o.contactWaypoints, doc);
        SetSettingInt(section, "ssl", o.saveOnLowBattery, doc);
        SetSettingInt(section, "ulf", o.ledFont, doc);
        SetSettingInt(section, "cut", o.utmType, doc);
        SetSettingFloat(section, "fsf", o.fontSizeFactor, doc);
        SetSettingInt(section, "gfs", o.frameSkip, doc);
        // the fonts follow the new factor, keeping a font chosen with the font chooser
        if (factorChanged) program_.fonts = MakeDisplayFonts(program_.fonts.base, o.fontSizeFactor, s.fonts.sizeStep);
        window_.RequestRepaint();
      });
      return 1;
    }
    case kCmdLanguages:
      // Only the built-in texts come with this build: there are no language packs to list.
      ui.MessageBox("No language packs are available: the program shows its built-in English texts.", kCaption,
                    kMbOk | kMbIconInformation);
      return 1;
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
      // The flag stays true only for the duration of RunAllOptions, so GridOpen reports whether
      // the grid is currently running inside this call.
      gridOpen_ = true;
      RunAllOptions(ui, doc, program_.platform.serialPorts.List());
      gridOpen_ = false;
      return 1;
    // Ids outside these cases return 0 and are left to the feature that owns them.
    default:
      return 0;
  }
}

}  // namespace norvane
