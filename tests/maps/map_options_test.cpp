/*
 * Drives the map options dialog through a scripted fake dialog, then checks the options the edit
 * leaves, the copy handed to the store callback, and how those options come back from an XML
 * settings document. Each script queued on the fake platform runs when a dialog opens, and the
 * Browse click takes the queued file answer. A cancelled second edit must leave the options as the
 * first edit set them.
 */
#include <gtest/gtest.h>

#include "maps/map_options_dialog.h"
#include "maps/raster_maps.h"
#include "settings/settings_values.h"
#include "support/fake_dialog.h"
#include "support/fake_platform.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

TEST(MapOptionsDialog, OfflineAndDynamicMapsExcludeEachOther) {
  test::FakePlatform platform;
  MapOptions options;
  options.lof = true;
  platform.ui.fileAnswers.push_back("/data/maps");
  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    // With only lof set on the options, the dialog opens with this folder text and with fmv and
    // mrg checked.
    EXPECT_EQ(d.GetText(kMapOptionsDir), ".\\maps");
    EXPECT_TRUE(d.IsChecked(kMapOptionsLof));
    EXPECT_TRUE(d.IsChecked(kMapOptionsFmv));
    EXPECT_TRUE(d.IsChecked(kMapOptionsMrg));
    // Checking lod unchecks lof and checking lof unchecks lod, so offline and dynamic maps are
    // never both on.
    d.Click(kMapOptionsLod);
    EXPECT_FALSE(d.IsChecked(kMapOptionsLof));
    d.Click(kMapOptionsLof);
    EXPECT_FALSE(d.IsChecked(kMapOptionsLod));
    d.Click(kMapOptionsLof);  // unchecking leaves the other alone
    EXPECT_FALSE(d.IsChecked(kMapOptionsLod));
    d.Click(kMapOptionsLod);
    d.Click(kMapOptionsSdm);
    d.Click(kMapOptionsMrg);
    // Browse takes the queued "/data/maps" as the folder, which expected.offlinemaps checks below.
    d.Click(kMapOptionsBrowse);
    EXPECT_EQ(d.GetSelection(kMapOptionsKind), 0);  // the tiles
    EXPECT_EQ(d.GetText(kMapOptionsTileUrl), "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    // Index 1 of the kind list reads back from the document as kDynamicService.
    d.Choose(kMapOptionsKind, 1);
    d.Type(kMapOptionsService, "http://maps.example");
    d.Type(kMapOptionsTileUrl, "http://tiles.example/{z}/{x}/{y}.png");
    d.Ok();
  });
  MapOptions stored;
  ASSERT_TRUE(EditMapOptions(platform.ui, options, [&](const MapOptions& o) { stored = o; }));
  MapOptions expected;
  expected.offlinemaps = "/data/maps";
  expected.lod = true;
  expected.sdm = true;
  expected.mrg = false;
  expected.dynamicKind = 1;
  expected.serviceAddress = "http://maps.example";
  expected.tileUrl = "http://tiles.example/{z}/{x}/{y}.png";
  EXPECT_EQ(options, expected);
  EXPECT_EQ(stored, expected);

  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Click(kMapOptionsMri);
    d.Cancel();
  });
  // The mri click is thrown away with the cancel, and the call returns false.
  EXPECT_FALSE(EditMapOptions(platform.ui, options));
  EXPECT_EQ(options, expected);

  XMLDocument document;
  StoreMapOptions(expected, document);
  const SettingsValues read = ReadAllSettings(document);
  EXPECT_EQ(read.mapsFolder, "/data/maps");
  EXPECT_TRUE(read.dynamicMaps);
  EXPECT_FALSE(read.offlineMaps);
  EXPECT_TRUE(read.saveDynamicMaps);
  EXPECT_FALSE(read.gridOffWithMap);
  EXPECT_TRUE(read.fixMapZoom);
  RasterMapSettings dynamic;
  ReadDynamicMapSettings(document, dynamic);
  EXPECT_EQ(dynamic.dynamicKind, kDynamicService);
  EXPECT_EQ(dynamic.serviceAddress, "http://maps.example");
  EXPECT_EQ(dynamic.tileUrl, "http://tiles.example/{z}/{x}/{y}.png");
  EXPECT_EQ(dynamic.tileCredit, kOsmTileCredit);  // not in the dialog: the default
  EXPECT_EQ(dynamic.tileDays, 7);

  // an empty document gives the tiles of OpenStreetMap
  XMLDocument empty;
  RasterMapSettings defaults;
  defaults.dynamicKind = kDynamicService;
  // The reader overwrites the kind set beforehand, so these defaults come from the reader and not
  // from the struct.
  ReadDynamicMapSettings(empty, defaults);
  EXPECT_EQ(defaults.dynamicKind, kDynamicTiles);
  EXPECT_EQ(defaults.tileUrl, kOsmTileUrl);
}

}  // namespace
}  // namespace norvane
