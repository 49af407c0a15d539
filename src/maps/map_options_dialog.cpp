#include "maps/map_options_dialog.h"

#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {
namespace {

struct Check {
  int id;
  const char* text;
  bool MapOptions::*field;
};
constexpr Check kChecks[] = {
    {kMapOptionsLof, "Load Offline Maps", &MapOptions::lof}, {kMapOptionsLod, "Use Dynamic Maps", &MapOptions::lod},
    {kMapOptionsSdm, "Save Dynamic Maps", &MapOptions::sdm}, {kMapOptionsFmv, "Fix Map Zoom", &MapOptions::fmv},
    {kMapOptionsMri, "Rotate images", &MapOptions::mri},     {kMapOptionsMrg, "Remove when map", &MapOptions::mrg},
};

class MapOptionsLogic : public DialogLogic {
 public:
  MapOptionsLogic(Ui& ui, const MapOptions& options) : ui_(ui), options_(options) {}

  void OnInit(DialogControls& controls) override {
    controls.SetText(kMapOptionsDir, options_.offlinemaps);
    for (const Check& c : kChecks) controls.SetCheck(c.id, options_.*c.field);
    controls.SetItems(kMapOptionsKind, {"Map tiles", "Map image service"});
    controls.SetSelection(kMapOptionsKind, options_.dynamicKind == 1 ? 1 : 0);
    controls.SetText(kMapOptionsTileUrl, options_.tileUrl);
    controls.SetText(kMapOptionsService, options_.serviceAddress);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    if (id == IDCANCEL) {
      controls.End(IDCANCEL);
      return;
    }
    if (id == IDOK) {
      options_.offlinemaps = controls.GetText(kMapOptionsDir).substr(0, kMapsDirectoryMax);
      for (const Check& c : kChecks) options_.*c.field = controls.IsChecked(c.id);
      options_.dynamicKind = controls.GetSelection(kMapOptionsKind) == 1 ? 1 : 0;
      options_.tileUrl = controls.GetText(kMapOptionsTileUrl).substr(0, kMapAddressMax);
      options_.serviceAddress = controls.GetText(kMapOptionsService).substr(0, kMapAddressMax);
      controls.End(IDOK);
      return;
    }
    if (event != ControlEvent::Clicked) return;
    if (id == kMapOptionsBrowse) {
      if (std::optional<std::string> folder = ui_.ChooseFolder("Maps dir:")) controls.SetText(kMapOptionsDir, *folder);
    } else if (id == kMapOptionsLof && controls.IsChecked(kMapOptionsLof)) {
      controls.SetCheck(kMapOptionsLod, false);
    } else if (id == kMapOptionsLod && controls.IsChecked(kMapOptionsLod)) {
      controls.SetCheck(kMapOptionsLof, false);
    }
  }

  const MapOptions& Options() const { return options_; }

 private:
  Ui& ui_;
  MapOptions options_;
};

}  // namespace

DialogTemplate MapOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_MAPOPTIONS";
  t.caption = "Map Options";
  t.width = 180, t.height = 196;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Maps dir:", 7, 9, 40, 8));
  ControlTemplate dir = MakeControl(kMapOptionsDir, ControlKind::Edit, "", 50, 7, 90, 12);
  dir.maxLength = kMapsDirectoryMax;
  t.controls.push_back(dir);
  t.controls.push_back(MakeControl(kMapOptionsBrowse, ControlKind::Button, "...", 145, 7, 28, 12));
  int y = 25;
  for (const Check& c : kChecks) {
    t.controls.push_back(MakeControl(c.id, ControlKind::CheckBox, c.text, 7, y, 160, 10));
    y += 14;
  }
  // which dynamic map: the tiles of a tile server, or the map-image service
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Dynamic maps:", 7, y + 2, 50, 8));
  t.controls.push_back(MakeControl(kMapOptionsKind, ControlKind::ComboBox, "", 60, y, 113, 40));
  y += 16;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Tiles:", 7, y + 2, 40, 8));
  ControlTemplate tiles = MakeControl(kMapOptionsTileUrl, ControlKind::Edit, "", 50, y, 123, 12);
  tiles.maxLength = kMapAddressMax;
  t.controls.push_back(tiles);
  y += 16;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Service:", 7, y + 2, 40, 8));
  ControlTemplate service = MakeControl(kMapOptionsService, ControlKind::Edit, "", 50, y, 123, 12);
  service.maxLength = kMapAddressMax;
  t.controls.push_back(service);
  y += 20;
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 35, y, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 95, y, 45, 14));
  return t;
}

void StoreMapOptions(const MapOptions& o, XMLDocument& document) {
  SetSettingString(kSectionNorv, "offlinemaps", o.offlinemaps, document);
  SetSettingInt(kSectionNorv, "lof", o.lof, document);
  SetSettingInt(kSectionNorv, "lod", o.lod, document);
  SetSettingInt(kSectionNorv, "sdm", o.sdm, document);
  SetSettingInt(kSectionNorv, "fmv", o.fmv, document);
  SetSettingInt(kSectionNorv, "mri", o.mri, document);
  SetSettingInt(kSectionNorv, "mrg", o.mrg, document);
  SetSettingInt(kSectionNorv, "dmk", o.dynamicKind, document);
  SetSettingString(kSectionNorv, "tileurl", o.tileUrl, document);
  SetSettingString(kSectionNorv, "mapservice", o.serviceAddress, document);
}

bool EditMapOptions(Ui& ui, MapOptions& options, const std::function<void(const MapOptions&)>& stored) {
  MapOptionsLogic logic(ui, options);
  if (ui.RunDialog(MapOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  if (stored) stored(options);
  return true;
}

}  // namespace norvane
