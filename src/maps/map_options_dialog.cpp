/*
 * Builds and runs the two map settings dialogs, the raster map options and the 3D map options, and
 * writes both sets into the settings document. Each dialog logic class holds its own copy of the
 * options: OnInit loads the copy into the controls, and OnCommand reads them back and ends the
 * dialog on OK. The Edit functions copy the result to the caller only when RunDialog returns IDOK.
 * The check tables bind each checkbox id and caption to a bool member through a pointer to member,
 * so initialisation, reading back and layout all walk the same table in the same order.
 */
#include "maps/map_options_dialog.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {
namespace {

// One checkbox row: its control id, its caption in the template, and the MapOptions flag it shows.
struct Check {
  int id;
  const char* text;
  // Read and written as options_.*c.field.
  bool MapOptions::*field;
};
// The first column of checks, laid out top to bottom in this order.
constexpr Check kChecks[] = {
    {kMapOptionsLof, "Load Offline Maps", &MapOptions::lof}, {kMapOptionsLod, "Use Dynamic Maps", &MapOptions::lod},
    {kMapOptionsSdm, "Save Dynamic Maps", &MapOptions::sdm}, {kMapOptionsFmv, "Fix Map Zoom", &MapOptions::fmv},
    {kMapOptionsMri, "Rotate images", &MapOptions::mri},     {kMapOptionsMrg, "Remove when map", &MapOptions::mrg},
};
// The view's checks, in the second column.
constexpr Check kViewChecks[] = {
    {kMapOptionsMfp, "Map to position", &MapOptions::mfp}, {kMapOptionsMrp, "Map Rotates Position", &MapOptions::mrp},
    {kMapOptionsMug, "Use Grid", &MapOptions::mug},        {kMapOptionsMcv, "Map Cut View", &MapOptions::mcv},
    {kMapOptionsMpc, "Compass to map", &MapOptions::mpc},  {kMapOptionsSmi, "Show Icons", &MapOptions::smi},
};

// The template puts kChecks[i] and kViewChecks[i] on the same row, so the two tables must match in
// length.
static_assert(std::size(kChecks) == std::size(kViewChecks), "two columns of the same length");

struct Check3D {
  int id;
  const char* text;
  bool Map3DOptions::*field;
};
// Laid out one per row in this order in Map3DOptionsTemplate.
constexpr Check3D k3DChecks[] = {
    {kMap3DPwa, "Project Waypoint Z", &Map3DOptions::pwa},
    {kMap3DDzg, "Draw Z grid", &Map3DOptions::dzg},
    {kMap3DTid, "Track 3D directions when 3D map", &Map3DOptions::tid},
    {kMap3DWid, "Wp 3D when 3D map", &Map3DOptions::wid},
    {kMap3DMr3p, "Map Rotates 3D Position", &Map3DOptions::mr3p},
};

// The shortest text that reads back as the same float, independent of the locale: 0.01f gives
// "0.01". "0" comes back only when to_chars fails.
std::string ShortFloat(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

class MapOptionsLogic : public DialogLogic {
 public:
  // The logic edits a copy; the caller's options change only through EditMapOptions after OK.
  MapOptionsLogic(Ui& ui, const MapOptions& options) : ui_(ui), options_(options) {}

  void OnInit(DialogControls& controls) override {
    controls.SetText(kMapOptionsDir, options_.offlinemaps);
    for (const Check& c : kChecks) controls.SetCheck(c.id, options_.*c.field);
    for (const Check& c : kViewChecks) controls.SetCheck(c.id, options_.*c.field);
    controls.SetText(kMapOptionsMargin, std::to_string(options_.margin));
    controls.SetItems(kMapOptionsKind, {"Map tiles", "Map image service"});
    // Any dynamicKind other than 1 shows the first entry, "Map tiles".
    controls.SetSelection(kMapOptionsKind, options_.dynamicKind == 1 ? 1 : 0);
    controls.SetText(kMapOptionsTileUrl, options_.tileUrl);
    controls.SetText(kMapOptionsService, options_.serviceAddress);
  }

  void OnCommand(DialogControls& controls, int id, ControlEvent event) override {
    // Cancel ends the dialog without reading any control, so options_ keeps its initial values.
    if (id == IDCANCEL) {
      controls.End(IDCANCEL);
      return;
    }
    if (id == IDOK) {
      // Cut to kMapsDirectoryMax characters, the same limit the template sets on the edit control.
      options_.offlinemaps = controls.GetText(kMapOptionsDir).substr(0, kMapsDirectoryMax);
      for (const Check& c : kChecks) options_.*c.field = controls.IsChecked(c.id);
      for (const Check& c : kViewChecks) options_.*c.field = controls.IsChecked(c.id);
      // atoi reads a non-number as 0. Values outside 0..50 fall back to 20, so "75" and "-3" give
      // 20 while "abc" gives 0.
      const int margin = std::atoi(controls.GetText(kMapOptionsMargin).c_str());
      options_.margin = margin > 50 || margin < 0 ? 20 : margin;
      // No selection, or any entry other than the second, stores 0.
      options_.dynamicKind = controls.GetSelection(kMapOptionsKind) == 1 ? 1 : 0;
      options_.tileUrl = controls.GetText(kMapOptionsTileUrl).substr(0, kMapAddressMax);
      options_.serviceAddress = controls.GetText(kMapOptionsService).substr(0, kMapAddressMax);
      controls.End(IDOK);
      return;
    }
    // The browse button and the two exclusive checks react only to clicks.
    if (event != ControlEvent::Clicked) return;
    if (id == kMapOptionsBrowse) {
      // If the folder chooser is dismissed, the field keeps its text.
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
  t.width = 270, t.height = 196;
  // Static labels take id -1 because the logic never addresses them.
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Maps dir:", 7, 9, 40, 8));
  ControlTemplate dir = MakeControl(kMapOptionsDir, ControlKind::Edit, "", 50, 7, 90, 12);
  // Same limit as the truncation applied on OK.
  dir.maxLength = kMapsDirectoryMax;
  t.controls.push_back(dir);
  t.controls.push_back(MakeControl(kMapOptionsBrowse, ControlKind::Button, "...", 145, 7, 28, 12));
  // The check rows start at 25 and are 14 apart; after six rows y is 109, where the margin row
  // goes.
  int y = 25;
  for (size_t i = 0; i < std::size(kChecks); ++i) {
    t.controls.push_back(MakeControl(kChecks[i].id, ControlKind::CheckBox, kChecks[i].text, 7, y, 120, 10));
    t.controls.push_back(MakeControl(kViewChecks[i].id, ControlKind::CheckBox, kViewChecks[i].text, 135, y, 130, 10));
    y += 14;
  }
  // The margin row sits in the second column under the checks; y+2 lines the label up with the
  // edit box beside it.
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Map margin:", 135, y + 2, 50, 8));
  t.controls.push_back(MakeControl(kMapOptionsMargin, ControlKind::Edit, "", 190, y, 30, 12));
  y += 16;
  // which dynamic map: the tiles of a tile server, or the map-image service
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Dynamic maps:", 7, y + 2, 60, 8));
  t.controls.push_back(MakeControl(kMapOptionsKind, ControlKind::ComboBox, "", 70, y, 120, 40));
  y += 16;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Tiles:", 7, y + 2, 40, 8));
  ControlTemplate tiles = MakeControl(kMapOptionsTileUrl, ControlKind::Edit, "", 50, y, 213, 12);
  tiles.maxLength = kMapAddressMax;
  t.controls.push_back(tiles);
  y += 16;
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Service:", 7, y + 2, 40, 8));
  ControlTemplate service = MakeControl(kMapOptionsService, ControlKind::Edit, "", 50, y, 213, 12);
  service.maxLength = kMapAddressMax;
  t.controls.push_back(service);
  // The buttons go 20 below the service row, near the bottom of the 196-high dialog.
  y += 20;
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 80, y, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 140, y, 45, 14));
  return t;
}

// Every key goes into kSectionNorv. The bool flags are written through SetSettingInt as 0 or 1,
// and dynamicKind is written under "dmk".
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
  SetSettingInt(kSectionNorv, "mfp", o.mfp, document);
  SetSettingInt(kSectionNorv, "mrp", o.mrp, document);
  SetSettingInt(kSectionNorv, "mug", o.mug, document);
  SetSettingInt(kSectionNorv, "mcv", o.mcv, document);
  SetSettingInt(kSectionNorv, "mpc", o.mpc, document);
  SetSettingInt(kSectionNorv, "smi", o.smi, document);
  SetSettingInt(kSectionNorv, "margin", o.margin, document);
}

bool EditMapOptions(Ui& ui, MapOptions& options, const std::function<void(const MapOptions&)>& stored) {
  MapOptionsLogic logic(ui, options);
  // Any result other than IDOK, such as closing the window, leaves options untouched and returns
  // false.
  if (ui.RunDialog(MapOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  // `options` already holds the new values when `stored` runs, so the callback and the caller see
  // the same settings.
  if (stored) stored(options);
  return true;
}

namespace {

class Map3DOptionsLogic : public DialogLogic {
 public:
  explicit Map3DOptionsLogic(const Map3DOptions& options) : options_(options) {}

  void OnInit(DialogControls& controls) override {
    for (const Check3D& c : k3DChecks) controls.SetCheck(c.id, options_.*c.field);
    controls.SetText(kMap3DMzs, ShortFloat(options_.mzs));
  }

  // The event kind is ignored, and any control other than OK and Cancel does nothing.
  void OnCommand(DialogControls& controls, int id, ControlEvent) override {
    if (id == IDCANCEL) {
      controls.End(IDCANCEL);
      return;
    }
    if (id != IDOK) return;
    for (const Check3D& c : k3DChecks) options_.*c.field = controls.IsChecked(c.id);
    // strtof reads a non-number as 0. Both 0 and a non-finite entry ("inf") become 0.01, while a
    // negative value is kept.
    const float mzs = std::strtof(controls.GetText(kMap3DMzs).c_str(), nullptr);
    options_.mzs = mzs == 0 || !std::isfinite(mzs) ? 0.01f : mzs;
    controls.End(IDOK);
  }

  const Map3DOptions& Options() const { return options_; }

 private:
  Map3DOptions options_;
};

}  // namespace

// Five check rows from y=7, 14 apart, put the scaling row at 77 and the buttons at 97, inside the
// 112-high dialog.
DialogTemplate Map3DOptionsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_3DMAPOPTIONS";
  t.caption = "3D Map Options";
  t.width = 180, t.height = 112;
  int y = 7;
  for (const Check3D& c : k3DChecks) {
    t.controls.push_back(MakeControl(c.id, ControlKind::CheckBox, c.text, 7, y, 166, 10));
    y += 14;
  }
  t.controls.push_back(MakeControl(-1, ControlKind::Static, "Z Axis Scaling:", 7, y + 2, 60, 8));
  t.controls.push_back(MakeControl(kMap3DMzs, ControlKind::Edit, "", 70, y, 50, 12));
  y += 20;
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 35, y, 45, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 95, y, 45, 14));
  return t;
}

// mzs is stored as a float; the flags are stored as 0 or 1.
void StoreMap3DOptions(const Map3DOptions& o, XMLDocument& document) {
  SetSettingInt(kSectionNorv, "pwa", o.pwa, document);
  SetSettingInt(kSectionNorv, "dzg", o.dzg, document);
  SetSettingFloat(kSectionNorv, "mzs", o.mzs, document);
  SetSettingInt(kSectionNorv, "tid", o.tid, document);
  SetSettingInt(kSectionNorv, "wid", o.wid, document);
  SetSettingInt(kSectionNorv, "mr3p", o.mr3p, document);
}

// Unlike EditMapOptions there is no callback: the caller stores the result itself after a true
// return.
bool EditMap3DOptions(Ui& ui, Map3DOptions& options) {
  Map3DOptionsLogic logic(options);
  if (ui.RunDialog(Map3DOptionsTemplate(), logic) != IDOK) return false;
  options = logic.Options();
  return true;
}

}  // namespace norvane
