#include <gtest/gtest.h>

#include "maps/map_options_dialog.h"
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
    EXPECT_EQ(d.GetText(kMapOptionsDir), ".\\maps");
    EXPECT_TRUE(d.IsChecked(kMapOptionsLof));
    EXPECT_TRUE(d.IsChecked(kMapOptionsFmv));
    EXPECT_TRUE(d.IsChecked(kMapOptionsMrg));
    d.Click(kMapOptionsLod);
    EXPECT_FALSE(d.IsChecked(kMapOptionsLof));
    d.Click(kMapOptionsLof);
    EXPECT_FALSE(d.IsChecked(kMapOptionsLod));
    d.Click(kMapOptionsLof);  // unchecking leaves the other alone
    EXPECT_FALSE(d.IsChecked(kMapOptionsLod));
    d.Click(kMapOptionsLod);
    d.Click(kMapOptionsSdm);
    d.Click(kMapOptionsMrg);
    d.Click(kMapOptionsBrowse);
    d.Ok();
  });
  MapOptions stored;
  ASSERT_TRUE(EditMapOptions(platform.ui, options, [&](const MapOptions& o) { stored = o; }));
  MapOptions expected;
  expected.offlinemaps = "/data/maps";
  expected.lod = true;
  expected.sdm = true;
  expected.mrg = false;
  EXPECT_EQ(options, expected);
  EXPECT_EQ(stored, expected);

  platform.ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Click(kMapOptionsMri);
    d.Cancel();
  });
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
}

}  // namespace
}  // namespace norvane
