/*
 * Runs the three options-menu commands that choose where tracks are stored. Each command asks the
 * user through the Ui, updates this run's trackLocation in MainDocument and writes the cfg\norv
 * key "tf" into the main document. The reset command writes only "tf".
 */
#include "settings/track_storage.h"

#include <filesystem>

#include "platform/ui.h"
#include "settings/catalogue.h"
#include "settings/main_document.h"
#include "settings/settings_store.h"

namespace norvane {

namespace {

constexpr const char* kTrackFileFilter = "Track file (*.XML)|*.xml;*.XML";

// The chooser's default extension: a name without one gets ".xml".
std::string WithDefaultExtension(const std::string& path) {
  // Only a missing extension is added: "C:\trk\day1" becomes "C:\trk\day1.xml", while "day1.XML"
  // or "day1.gpx" stay as typed.
  if (std::filesystem::path(path).has_extension()) return path;
  return path + ".xml";
}

}  // namespace

bool RunTrackStorageCommand(int command, Ui& ui, MainDocument& main) {
  switch (command) {
    case kCommandTrackXmlFile: {
      auto chosen = ui.SaveFile("Track XML File", kTrackFileFilter, main.trackLocation);
      // A cancelled or empty choice returns false and leaves both the location and "tf" untouched.
      if (!chosen || chosen->empty()) return false;
      main.trackLocation = WithDefaultExtension(*chosen);
      SetSettingString(kSectionNorv, "tf", main.trackLocation, *main.document);
      return true;
    }
    case kCommandTrackDirectory: {
      auto chosen = ui.ChooseFolder("Directory");
      if (!chosen || chosen->empty()) return false;
      main.trackLocation = *chosen;
      SetSettingString(kSectionNorv, "tf", main.trackLocation, *main.document);
      return true;
    }
    case kCommandTrackStorageReset:
      SetSettingString(kSectionNorv, "tf", "", *main.document);
      return true;
    default:
      return false;
  }
}

}  // namespace norvane
