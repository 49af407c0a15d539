// The hidden-option command and the track-storage commands.
#include <gtest/gtest.h>

#include "core/text.h"
#include "settings/catalogue.h"
#include "settings/hidden_option.h"
#include "settings/main_document.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/track_storage.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

using test::FakeUi;
using test::TempDir;

// The key "fzsl" is set in both sections on purpose, so the test can show that only the
// cfg\other-independent hidden section is read and written.
TEST(HiddenOption, AsksForKeyThenValueAndStoresItInCfgOther) {
  XMLDocument document;
  SetSettingInt(kSectionOther, "fzsl", 0, document);
  SetSettingString(kSectionHidden, "fzsl", "old", document);
  FakeUi ui;
  // The answers are consumed in prompt order: the key first, then the value.
  ui.textAnswers = {"fzsl", "1"};
  EXPECT_TRUE(RunHiddenOptionCommand(ui, document));

  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].title, "Option");
  EXPECT_EQ(ui.prompts[0].prompt, "Option title:");
  EXPECT_EQ(ui.prompts[0].initial, "");
  EXPECT_EQ(ui.prompts[1].title, "Option");
  EXPECT_EQ(ui.prompts[1].prompt, "Option value:");
  // The second prompt offers the current value from the hidden section, not the 0 stored in
  // cfg\other.
  EXPECT_EQ(ui.prompts[1].initial, "old");  // the current value is offered

  EXPECT_EQ(GetSettingString(kSectionHidden, "fzsl", "", document), "1");
  // cfg\other is another element: its fzsl is untouched
  EXPECT_EQ(GetSettingInt(kSectionOther, "fzsl", 5, document), 0);
  EXPECT_FALSE(ReadAllSettings(document).other.altitudeFromField11);
}

TEST(HiddenOption, CancelOrAnUnusableKeyChangesNothing) {
  struct Case {
    // A nullopt answer stands for a cancelled prompt.
    std::deque<std::optional<std::string>> answers;
    size_t prompts;
  } cases[] = {
      {{std::nullopt}, 1},           // cancel at the key
      {{"mykey", std::nullopt}, 2},  // cancel at the value
      {{"", "1"}, 1},                // no key
      {{"my key", "1"}, 1},          // a key the file could not carry as an attribute name
      {{"a=\"b", "1"}, 1},
  };
  for (const Case& c : cases) {
    XMLDocument document;
    FakeUi ui;
    ui.textAnswers = c.answers;
    EXPECT_FALSE(RunHiddenOptionCommand(ui, document));
    // An empty or unusable key stops the command after the first prompt, so no value is asked for.
    EXPECT_EQ(ui.prompts.size(), c.prompts);
    // A document with no child elements shows that nothing was written, not even an empty section.
    EXPECT_EQ(document.GetRoot()->GetChildCount(), 0u) << "the document gained an element";
  }
}

TEST(HiddenOption, ValuesWithMarkupAndNonAsciiTextRoundTrip) {
  TempDir dir;
  FakeUi ui;
  TextTable texts;
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  ui.textAnswers = {"note", "Ä <b> & \"c\""};
  ASSERT_TRUE(RunHiddenOptionCommand(ui, *main.document));
  // The value goes through a save to disk and a fresh load, so its escaping has to survive the
  // file format.
  ASSERT_TRUE(SaveMainDocument(main));
  MainDocument again = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_EQ(GetSettingString(kSectionHidden, "note", "", *again.document), "Ä <b> & \"c\"");
}

class TrackStorageTest : public ::testing::Test {
 protected:
  // Each call loads the main document from the same folder, which lets a second call stand in for
  // a restart.
  MainDocument Start() { return LoadMainDocument(dir.Path(), ui, texts); }
  TempDir dir;
  FakeUi ui;
  TextTable texts;
};

TEST_F(TrackStorageTest, ATrackFileBecomesTheLocationNowAndAfterARestart) {
  MainDocument main = Start();
  ui.fileAnswers = {dir.File("mytracks")};
  EXPECT_TRUE(RunTrackStorageCommand(kCommandTrackXmlFile, ui, main));
  EXPECT_EQ(main.trackLocation, dir.File("mytracks.xml"));  // the default extension
  EXPECT_EQ(GetSettingString(kSectionNorv, "tf", "", *main.document), dir.File("mytracks.xml"));
  ASSERT_TRUE(SaveMainDocument(main));
  // After a restart the location is read back from the saved "tf" attribute.
  EXPECT_EQ(Start().trackLocation, dir.File("mytracks.xml"));
}

TEST_F(TrackStorageTest, ADirectoryBecomesTheLocation) {
  MainDocument main = Start();
  ui.fileAnswers = {dir.File("tracks")};
  EXPECT_TRUE(RunTrackStorageCommand(kCommandTrackDirectory, ui, main));
  EXPECT_EQ(main.trackLocation, dir.File("tracks"));
  EXPECT_EQ(GetSettingString(kSectionNorv, "tf", "", *main.document), dir.File("tracks"));
}

TEST_F(TrackStorageTest, ResetTakesEffectAtTheNextStart) {
  MainDocument main = Start();
  ui.fileAnswers = {dir.File("t.xml")};
  RunTrackStorageCommand(kCommandTrackXmlFile, ui, main);
  EXPECT_TRUE(RunTrackStorageCommand(kCommandTrackStorageReset, ui, main));
  EXPECT_EQ(main.trackLocation, dir.File("t.xml"));  // this run keeps its location
  // Reset only clears "tf", so the change takes effect when the document is next loaded.
  EXPECT_EQ(GetSettingString(kSectionNorv, "tf", "", *main.document), "");
  ASSERT_TRUE(SaveMainDocument(main));
  // With "tf" empty, the location falls back to norvtrk.xml in the folder.
  EXPECT_EQ(Start().trackLocation, dir.File("norvtrk.xml"));
}

TEST_F(TrackStorageTest, CancelledChoosersChangeNothing) {
  MainDocument main = Start();
  std::string before = main.trackLocation;
  EXPECT_FALSE(RunTrackStorageCommand(kCommandTrackXmlFile, ui, main));  // no scripted answer: cancel
  EXPECT_FALSE(RunTrackStorageCommand(kCommandTrackDirectory, ui, main));
  EXPECT_FALSE(RunTrackStorageCommand(1915, ui, main));
  EXPECT_EQ(main.trackLocation, before);
  // No "cfg" element exists, so none of the failed commands wrote any setting.
  EXPECT_EQ(main.document->GetRoot()->FindElement("cfg"), nullptr);
}

}  // namespace
}  // namespace norvane
