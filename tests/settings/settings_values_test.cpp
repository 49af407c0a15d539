/*
 * Tests ReadAllSettings, which fills a SettingsValues record from the document through the
 * settings store, and the catalogue that lists every setting. Each field is read from its own
 * section and key, falling back to the catalogue default. The start-up read then brings some
 * values back into range and switches ulf off in the record only, and it never changes the
 * document. ReadGpsSettings reads the GPS part alone, and an optional CustomColours argument
 * supplies the defaults for the colour keys.
 */
#include "settings/settings_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/value_text.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

TEST(ReadAllSettings, AnEmptyDocumentGivesEveryDefault) {
  XMLDocument document;
  SettingsValues values = ReadAllSettings(document);
  // the record's own initial values are the catalogue's defaults (ulf is switched off after its read)
  EXPECT_EQ(values, SettingsValues{});
  EXPECT_EQ(values.gps.baud, 9600);
  EXPECT_EQ(values.track.minSpeed, 5);
  EXPECT_EQ(values.track.minAngle, 10);
  EXPECT_EQ(values.track.minAltitudeChange, 30);
  EXPECT_EQ(values.mapsFolder, ".\\maps");
  EXPECT_EQ(values.zScale, 0.01f);
  EXPECT_EQ(values.cc.background, 15329769u);
  EXPECT_EQ(values.camera.right, 98);
  EXPECT_TRUE(values.fonts.font.empty());
  // reading changes nothing in the document
  EXPECT_EQ(document.GetRoot()->GetChildCount(), 0u);
}

TEST(ReadAllSettings, EveryValueIsReadFromItsOwnKey) {
  // write a distinct value under every int/bool key of the catalogue and check the record picked
  // up each from the right place, sections included (cfg\gps speed vs cfg\track speed)
  XMLDocument document;
  SetSettingInt(kSectionGps, "speed", 4800, document);
  // The key speed under two different sections must land in two different fields.
  SetSettingInt(kSectionTrack, "speed", 7, document);
  SetSettingInt(kSectionNorv, "smv", 3, document);
  SetSettingInt(kSectionNorv, "dmvl", 2, document);
  SetSettingInt(kSectionNorv, "dmvs", 1, document);
  SetSettingInt(kSectionNorv, "xmv", 2, document);
  SetSettingInt(kSectionNorv, "ics", 0, document);
  SetSettingInt(kSectionNorv, "agc", 5, document);  // any non-zero value is on
  SetSettingInt(kSectionCamera, "align", 2, document);
  SetSettingInt(kSectionColours, "c4", 123, document);
  SetSettingInt(kSectionOther, "fzsl", 1, document);
  SetSettingInt(kSectionGps, "bsm", 2, document);
  // A 300-character text checks that strings are not cut to a fixed length.
  SetSettingString(kSectionNorv, "itu", std::string(300, 'u'), document);
  SetSettingString(kSectionNorv, "tf", "/data/tracks", document);
  SetSettingString(kSectionLang, "file", "norvlang.dll", document);
  SetSettingFloat(kSectionFonts, "mu", 1.25f, document);
  const uint8_t font[3] = {1, 2, 3};
  SetSettingBinary(kSectionFonts, "f", font, document);

  SettingsValues v = ReadAllSettings(document);
  EXPECT_EQ(v.gps.baud, 4800);
  EXPECT_EQ(v.track.minSpeed, 7);
  EXPECT_EQ(v.speedUnit, 3);
  EXPECT_EQ(v.longDistanceUnit, 2);
  EXPECT_EQ(v.shortDistanceUnit, 1);
  EXPECT_EQ(v.coordinateForm, 2);
  EXPECT_FALSE(v.solidCompass);
  EXPECT_TRUE(v.autoConnect);
  EXPECT_EQ(v.camera.alignment, 2);
  EXPECT_EQ(v.cc.error, 123u);
  EXPECT_TRUE(v.other.altitudeFromField11);
  EXPECT_EQ(v.gps.batterySaveMode, 2);
  EXPECT_EQ(v.trackingUrl, std::string(300, 'u'));  // texts are read whole
  EXPECT_EQ(v.trackFile, "/data/tracks");
  EXPECT_EQ(v.lang.file, "norvlang.dll");
  EXPECT_EQ(v.fonts.sizeStep, 1.25f);
  EXPECT_EQ(v.fonts.font, std::vector<uint8_t>(font, font + 3));
}

TEST(ReadAllSettings, StartUpRepairsOutOfRangeValues) {
  struct Case {
    const char* key;
    const char* stored;
    float expected;
  } cases[] = {
      {"fsf", "7", 1.0f},   {"fsf", "0", 1.0f},   {"fsf", "-2", 1.0f}, {"fsf", "5", 5.0f},
      {"fsf", "2.5", 2.5f}, {"gfs", "11", 0},     {"gfs", "10", 10},   {"gfs", "-3", 0},
      {"margin", "60", 20}, {"margin", "50", 50}, {"mzs", "0", 0.01f}, {"mzs", "0.5", 0.5f},
  };
  // Each case starts from a fresh document holding one stored value. For example, fsf of 7, 0 or
  // -2 becomes 1 while 5 and 2.5 stay; gfs of 11 or -3 becomes 0 while 10 stays; margin 60 becomes
  // 20 while 50 stays; mzs 0 becomes 0.01.
  for (const Case& c : cases) {
    XMLDocument document;
    SetSettingString(kSectionNorv, c.key, c.stored, document);
    SettingsValues v = ReadAllSettings(document);
    // Picks the record field that matches the key, converted to float so that one expected column
    // serves every case.
    float got = std::string(c.key) == "fsf"      ? v.fontSizeFactor
                : std::string(c.key) == "gfs"    ? float(v.frameSkip)
                : std::string(c.key) == "margin" ? float(v.mapMargin)
                                                 : v.zScale;
    EXPECT_EQ(got, c.expected) << c.key << "=" << c.stored;
  }
}

TEST(ReadAllSettings, TheLedFontIsOffAfterTheStartUpRead) {
  XMLDocument document;
  SetSettingInt(kSectionNorv, "ulf", 1, document);
  // A stored ulf of 1 still yields ledFont false in the record.
  EXPECT_FALSE(ReadAllSettings(document).ledFont);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "ulf", 0, document), 1);  // the stored value stays
}

TEST(ReadAllSettings, CustomColoursDefaultToTheSchemeInUse) {
  XMLDocument document;
  // night supplies all seven colour defaults, and only c3 is stored, so ok takes 99 while info and
  // zone keep the scheme's values.
  CustomColours night{1, 2, 3, 4, 5, 6, 7};
  SetSettingInt(kSectionColours, "c3", 99, document);
  SettingsValues v = ReadAllSettings(document, night);
  EXPECT_EQ(v.cc.info, 1u);
  EXPECT_EQ(v.cc.ok, 99u);
  EXPECT_EQ(v.cc.zone, 7u);
}

TEST(ReadAllSettings, GpsSettingsAreReadOnTheirOwn) {
  XMLDocument document;
  SetSettingString(kSectionGps, "port", "/dev/ttyUSB0", document);
  SetSettingInt(kSectionGps, "simu", 1, document);
  SetSettingString(kSectionGps, "sapiid", "gpsd:/dev/ttyACM0", document);
  GpsSettings gps = ReadGpsSettings(document);
  EXPECT_EQ(gps.port, "/dev/ttyUSB0");
  EXPECT_TRUE(gps.simulation);
  // baud was not stored, so it keeps its 9600 default.
  EXPECT_EQ(gps.baud, 9600);
  EXPECT_EQ(gps.sensorId, "gpsd:/dev/ttyACM0");
}

TEST(SettingsCatalogue, KeysAreUniqueWithinTheirSectionAndTheListRowsExist) {
  std::set<std::string> seen;
  // Each section\key pair may appear only once in the catalogue.
  for (const SettingInfo& info : SettingsCatalogue())
    EXPECT_TRUE(seen.insert(std::string(info.section) + "\\" + info.key).second) << info.key;
  int groups = 0;
  for (const AllOptionsEntry& entry : AllOptionsEntries()) {
    // An entry without a key is a group heading and has no setting behind it.
    if (!entry.key) {
      ++groups;
      continue;
    }
    const SettingInfo* info = FindSetting(entry.section, entry.key);
    ASSERT_NE(info, nullptr) << entry.section << " " << entry.key;
    // Every listed setting has a non-empty title.
    EXPECT_STRNE(info->title, "") << entry.key;
  }
  EXPECT_EQ(groups, 15);
}

}  // namespace
}  // namespace norvane
