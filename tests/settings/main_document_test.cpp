#include "settings/main_document.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "temp_dir.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

using test::FakeUi;
using test::TempDir;

class MainDocumentTest : public ::testing::Test {
 protected:
  TempDir dir;
  FakeUi ui;
  TextTable texts;
};

TEST_F(MainDocumentTest, AFreshStartRunsOnDefaultsAndWritesOnlyWhatWasSet) {
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(main.corrupt);
  EXPECT_EQ(main.path, dir.File("norv.xml"));
  EXPECT_EQ(main.trackLocation, dir.File("norvtrk.xml"));
  EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
  ASSERT_NE(main.document->GetRoot()->FindElement("waypoints"), nullptr);

  SetSettingInt(kSectionNorv, "smv", 2, *main.document);
  ASSERT_TRUE(SaveMainDocument(main));
  std::string text = dir.Read("norv.xml");
  EXPECT_NE(text.find("<cfg>"), std::string::npos);
  EXPECT_NE(text.find("<norv smv=\"2\"/>"), std::string::npos);
  EXPECT_EQ(text.find("<gps"), std::string::npos);
  EXPECT_EQ(text.find("<track"), std::string::npos);

  // the next start reads it back
  MainDocument again = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_EQ(ReadAllSettings(*again.document).speedUnit, 2);
  EXPECT_FALSE(again.corrupt);
}

TEST_F(MainDocumentTest, AnAcceptedDocumentIsIndentedWithOneSpace) {
  dir.Write("norv.xml",
            "<?xml version=\"1.0\"?>\r\n<root>\r\n\t<cfg>\r\n\t\t<norv smv=\"1\"/>\r\n\t</cfg>\r\n</root>\r\n");
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  ASSERT_FALSE(main.corrupt);
  ASSERT_TRUE(SaveMainDocument(main));
  std::string text = dir.Read("norv.xml");
  EXPECT_NE(text.find("\r\n <cfg>\r\n  <norv smv=\"1\"/>\r\n </cfg>\r\n"), std::string::npos) << text;
  // the waypoint branch was added for the waypoint store after the format was set: it keeps the
  // tab of new elements
  EXPECT_NE(text.find("\r\n\t<waypoints/>\r\n"), std::string::npos) << text;
}

TEST_F(MainDocumentTest, TheTrackStoreFollowsTf) {
  dir.Write("norv.xml", "<?xml version=\"1.0\"?><root><cfg><norv tf=\"/data/my tracks\"/></cfg></root>");
  EXPECT_EQ(LoadMainDocument(dir.Path(), ui, texts).trackLocation, "/data/my tracks");
}

TEST_F(MainDocumentTest, ARepairedDocumentIsAcceptedAndStillSaved) {
  // no declaration: repaired and detached from its file by the loader; the settings it holds
  // count all the same, and a save must not be lost
  dir.Write("norv.xml", "<root><cfg><norv sxv=\"150\"/></cfg></root>");
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_EQ(main.document->GetStatus(), LoadStatus::Repaired);
  EXPECT_FALSE(main.corrupt);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadAllSettings(*main.document).speedometerMax, 150);
  SetSettingInt(kSectionNorv, "sxv", 180, *main.document);
  ASSERT_TRUE(SaveMainDocument(main));
  EXPECT_EQ(ReadAllSettings(*LoadMainDocument(dir.Path(), ui, texts).document).speedometerMax, 180);
}

TEST_F(MainDocumentTest, ACorruptDocumentIsReportedAndNeverOverwritten) {
  const std::string corrupt =
      "<?xml version=\"1.0\"?>\r\n<root><cfg><norv smv=\"3\"/></cfg><waypoints><w n=\"Home\" x=\"1\"></root>";
  dir.Write("norv.xml", corrupt);
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "NORV.XML is corrupted and can't be loaded!");
  EXPECT_EQ(ui.messages[0].caption, "NORV DEBUG");
  EXPECT_EQ(ui.messages[0].flags, unsigned(kMbOk | kMbIconError));
  EXPECT_TRUE(main.corrupt);

  // the run goes on with every default on an empty document...
  EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
  EXPECT_NE(main.document->GetRoot()->FindElement("waypoints"), nullptr);
  EXPECT_EQ(main.trackLocation, dir.File("norvtrk.xml"));
  // ...which takes changes in memory but is not written over the user's file, not even at exit
  SetSettingInt(kSectionNorv, "smv", 1, *main.document);
  EXPECT_FALSE(SaveMainDocument(main));
  EXPECT_FALSE(main.document->Save());  // bound to no file either
  EXPECT_EQ(dir.Read("norv.xml"), corrupt);
}

}  // namespace
}  // namespace norvane
