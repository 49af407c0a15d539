/*
 * Checks how LoadMainDocument finds, reads and classifies norv.xml in a program folder, and how
 * SaveMainDocument writes it back or refuses to. Each test uses a private TempDir as the program
 * folder and loads through the fixture's FakeUi and TextTable. It then inspects the fields of the
 * returned MainDocument and the bytes on disk. Saving works from the MainDocument the load
 * returned, so every save follows a load. A corrupt, foreign or non-regular file leaves a default
 * document that SaveMainDocument declines to write, and the reason comes back through its optional
 * string out-parameter. Only the corrupt case raises a message box; the other problems come back
 * as notes.
 */
#include "settings/main_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "core/text.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "support/other_user.h"
#include "support/temp_dir.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

using test::FakeUi;
using test::TempDir;

// gtest builds a new fixture for each test, so every test gets a fresh private folder, an empty
// record of message boxes and an empty text table, and nothing carries over between tests.
class MainDocumentTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Records each message box the loader raises instead of showing it; most tests assert it stays
  // empty.
  FakeUi ui;
  TextTable texts;
};

TEST_F(MainDocumentTest, AFreshStartRunsOnDefaultsAndWritesOnlyWhatWasSet) {
  // No norv.xml exists yet, so the load must succeed silently and run on defaults.
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(main.corrupt);
  EXPECT_EQ(main.path, dir.File("norv.xml"));
  EXPECT_EQ(main.trackLocation, dir.File("norvtrk.xml"));
  EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
  // The loader adds a waypoints element even to a brand new document.
  ASSERT_NE(main.document->GetRoot()->FindElement("waypoints"), nullptr);

  SetSettingInt(kSectionNorv, "smv", 2, *main.document);
  ASSERT_TRUE(SaveMainDocument(main));
  std::string text = dir.Read("norv.xml");
  EXPECT_NE(text.find("<cfg>"), std::string::npos);
  // SetSettingInt put smv under cfg\norv, which is written as an attribute of an otherwise empty
  // norv element.
  EXPECT_NE(text.find("<norv smv=\"2\"/>"), std::string::npos);
  // No gps or track value was set, so neither section is written: defaults are never materialised
  // in the file.
  EXPECT_EQ(text.find("<gps"), std::string::npos);
  EXPECT_EQ(text.find("<track"), std::string::npos);

  // the next start reads it back
  MainDocument again = LoadMainDocument(dir.Path(), ui, texts);
  // smv is read back into the speedUnit field.
  EXPECT_EQ(ReadAllSettings(*again.document).speedUnit, 2);
  EXPECT_FALSE(again.corrupt);
}

TEST_F(MainDocumentTest, AnAcceptedDocumentIsIndentedWithOneSpace) {
  // The input uses CRLF line ends and tab indentation, which the save must reformat.
  dir.Write("norv.xml",
            "<?xml version=\"1.0\"?>\r\n<root>\r\n\t<cfg>\r\n\t\t<norv smv=\"1\"/>\r\n\t</cfg>\r\n</root>\r\n");
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  ASSERT_FALSE(main.corrupt);
  ASSERT_TRUE(SaveMainDocument(main));
  std::string text = dir.Read("norv.xml");
  // Existing elements are re-indented with one space per level, while the CRLF line ends are kept.
  EXPECT_NE(text.find("\r\n <cfg>\r\n  <norv smv=\"1\"/>\r\n </cfg>\r\n"), std::string::npos) << text;
  // the waypoint branch was added for the waypoint store after the format was set: it keeps the
  // tab of new elements
  EXPECT_NE(text.find("\r\n\t<waypoints/>\r\n"), std::string::npos) << text;
}

TEST_F(MainDocumentTest, TheTrackStoreFollowsTf) {
  dir.Write("norv.xml", "<?xml version=\"1.0\"?><root><cfg><norv tf=\"/data/my tracks\"/></cfg></root>");
  // A tf attribute under cfg\norv replaces the default norvtrk.xml beside norv.xml, with the space
  // in the path kept as it is.
  EXPECT_EQ(LoadMainDocument(dir.Path(), ui, texts).trackLocation, "/data/my tracks");
}

TEST_F(MainDocumentTest, ARepairedDocumentIsAcceptedAndStillSaved) {
  // no declaration: repaired and detached from its file by the loader; the settings it holds
  // count all the same, and a save must not be lost
  dir.Write("norv.xml", "<root><cfg><norv sxv=\"150\"/></cfg></root>");
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  // Repaired is a load status apart from corruption: corrupt stays false and no message box is
  // shown.
  EXPECT_EQ(main.document->GetStatus(), LoadStatus::Repaired);
  EXPECT_FALSE(main.corrupt);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadAllSettings(*main.document).speedometerMax, 150);
  SetSettingInt(kSectionNorv, "sxv", 180, *main.document);
  // The repaired document is still saved through the MainDocument, so the new value reaches the
  // disk.
  ASSERT_TRUE(SaveMainDocument(main));
  EXPECT_EQ(ReadAllSettings(*LoadMainDocument(dir.Path(), ui, texts).document).speedometerMax, 180);
}

TEST_F(MainDocumentTest, ACorruptDocumentIsReportedAndNeverOverwritten) {
  const std::string corrupt =
      "<?xml version=\"1.0\"?>\r\n<root><cfg><norv smv=\"3\"/></cfg><waypoints><w n=\"Home\" x=\"1\"></root>";
  dir.Write("norv.xml", corrupt);
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);

  // Exactly one message box is shown, with an OK button and an error icon.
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
  // The save is refused while corrupt is set, so the file on disk stays byte for byte as it was.
  EXPECT_FALSE(SaveMainDocument(main));
  // The document itself has no file path, so even a direct Save has nowhere to write.
  EXPECT_FALSE(main.document->Save());  // bound to no file either
  EXPECT_EQ(dir.Read("norv.xml"), corrupt);
}

namespace fs = std::filesystem;

// Returns the permission, setuid, setgid and sticky bits of path without following a symlink, or 0
// when lstat fails.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(MainDocumentTest, ANewNorvXmlIsTheUsersOnlyAndAnOldOneKeepsItsMode) {
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  // With umask 0 the file mode comes only from what SaveMainDocument requests, so 0600 shows that
  // it asks for owner read and write only.
  const mode_t old = umask(0);
  bool saved = SaveMainDocument(main);
  // The umask is restored right after the call so that other tests see the process's own mask.
  umask(old);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ModeOf(dir.File("norv.xml")), 0600u);
  // Setting 0640 by hand checks that a later save keeps an existing file's mode instead of
  // resetting it to 0600.
  ASSERT_EQ(chmod(dir.File("norv.xml").c_str(), 0640), 0);
  ASSERT_TRUE(SaveMainDocument(main));
  EXPECT_EQ(ModeOf(dir.File("norv.xml")), 0640u);
  EXPECT_TRUE(main.notes.empty());
}

TEST_F(MainDocumentTest, AFileThatIsNoXmlAtAllIsMovedAsideAndANewOneBegun) {
  // Content that is not XML at all is handled differently from a corrupt document: it is renamed
  // to norv.xml.bad, a note explains this, and no message box is raised.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"words", "this is not xml"},
      {"random bytes", std::string("\x8A\x01\xFF<\x13\x9E>\x00\x42\xC7", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so the .bad file left by one case cannot affect the next.
    TempDir home;
    home.Write("norv.xml", c.text);
    MainDocument main = LoadMainDocument(home.Path(), ui, texts);
    EXPECT_FALSE(main.corrupt);
    EXPECT_TRUE(main.keptBecause.empty());
    ASSERT_EQ(main.notes.size(), 1u);
    EXPECT_EQ(main.notes[0], home.File("norv.xml") + " is not an XML document. It was moved to " +
                                 home.File("norv.xml.bad") +
                                 ", and a new norv.xml is begun with the default settings.");
    // The moved-aside file holds exactly the original bytes.
    EXPECT_EQ(home.Read("norv.xml.bad"), c.text);
    EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
    SetSettingInt(kSectionNorv, "smv", 2, *main.document);
    ASSERT_TRUE(SaveMainDocument(main));
    // The new norv.xml written after the move loads cleanly on the next start.
    EXPECT_EQ(ReadAllSettings(*LoadMainDocument(home.Path(), ui, texts).document).speedUnit, 2);

    // the next unreadable one does not replace the first
    home.Write("norv.xml", c.text + "again");
    MainDocument again = LoadMainDocument(home.Path(), ui, texts);
    ASSERT_EQ(again.notes.size(), 1u);
    // Because norv.xml.bad is already taken, the loader picks a name starting with norv.xml.bad-
    // and leaves the first copy in place.
    EXPECT_NE(again.notes[0].find(home.File("norv.xml.bad-")), std::string::npos) << again.notes[0];
    EXPECT_EQ(home.Read("norv.xml.bad"), c.text);
  }
  // Both cases share ui, and neither may have raised a message box.
  EXPECT_TRUE(ui.messages.empty());  // the start-up message says it, not message 603

  // an empty file is simply replaced
  dir.Write("norv.xml", "");
  MainDocument empty = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_TRUE(empty.notes.empty());
  ASSERT_TRUE(SaveMainDocument(empty));
  // The save overwrote the empty file in place instead of renaming it.
  EXPECT_FALSE(fs::exists(dir.File("norv.xml.bad")));
}

TEST_F(MainDocumentTest, SomethingThatIsNoRegularFileIsLeftAsItIsAndNeverWaitedOn) {
  // Opening a FIFO for reading waits for a writer, so a loader that opened it would block here.
  ASSERT_EQ(mkfifo(dir.File("norv.xml").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  // The two-second bound fails the test if the loader opened the FIFO and hung on it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(main.notes.size(), 1u);
  EXPECT_EQ(main.notes[0], dir.File("norv.xml") +
                               " is not a regular file but a FIFO. The program runs on its default settings and "
                               "leaves it as it is.");
  EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
  std::string why;
  // The reason comes through the optional out-parameter and is the note's first sentence alone.
  EXPECT_FALSE(SaveMainDocument(main, &why));
  EXPECT_EQ(why, dir.File("norv.xml") + " is not a regular file but a FIFO.");
  // The FIFO is neither replaced nor removed.
  EXPECT_TRUE(fs::is_fifo(dir.File("norv.xml")));
}

TEST_F(MainDocumentTest, AReadOnlyNorvXmlStaysAndTheSaveSaysSo) {
  dir.Write("norv.xml", "<?xml version=\"1.0\"?><root><cfg><norv smv=\"1\"/></cfg></root>");
  // At 0444 the file can still be read, so the settings load, but the save must fail.
  ASSERT_EQ(chmod(dir.File("norv.xml").c_str(), 0444), 0);
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_EQ(ReadAllSettings(*main.document).speedUnit, 1);
  SetSettingInt(kSectionNorv, "smv", 3, *main.document);
  std::string why;
  EXPECT_FALSE(SaveMainDocument(main, &why));
  EXPECT_EQ(why, dir.File("norv.xml") + " is read-only.");
  // The old value is still on disk.
  EXPECT_NE(dir.Read("norv.xml").find("smv=\"1\""), std::string::npos);
}

TEST_F(MainDocumentTest, ANorvXmlLinkedToTheUsersOwnFileIsReadAndSavedThroughTheLink) {
  TempDir synced;
  synced.Write("norv.xml", "<?xml version=\"1.0\"?><root><cfg><norv smv=\"1\"/></cfg></root>");
  // norv.xml in the program folder becomes a symlink to a file in another private folder of the
  // same user.
  fs::create_symlink(synced.File("norv.xml"), dir.File("norv.xml"));
  MainDocument main = LoadMainDocument(dir.Path(), ui, texts);
  EXPECT_EQ(ReadAllSettings(*main.document).speedUnit, 1);
  SetSettingInt(kSectionNorv, "smv", 3, *main.document);
  ASSERT_TRUE(SaveMainDocument(main));
  // The save writes through the link: it stays a symlink, and its target receives the new value.
  EXPECT_TRUE(fs::is_symlink(dir.File("norv.xml")));
  EXPECT_NE(synced.Read("norv.xml").find("smv=\"3\""), std::string::npos);
}

// A program folder that others could have written to is not used at all: nothing is read from
// it, nothing written to it, and the user is told why and which folder.
TEST_F(MainDocumentTest, AProgramFolderThatIsNotTheUsersOwnAndPrivateIsNotUsed) {
  // The planted file holds non-default values and a track folder elsewhere, so any read of it
  // would show in the results.
  const std::string planted = "<?xml version=\"1.0\"?><root><cfg><norv smv=\"3\" tf=\"/tmp/elsewhere\"/></cfg></root>";
  struct Case {
    const char* name;
    std::string folder;
    std::string said;
  };
  TempDir shared, notAFolder;
  shared.Write("norv.xml", planted);
  // At 0777 every user can write to the folder, although the test user still owns it.
  ASSERT_EQ(chmod(shared.Path().c_str(), 0777), 0);
  notAFolder.Write("file", "x");
  // An empty folder string stands for the case where no program folder was found at all.
  std::vector<Case> cases = {
      {"open to others", shared.Path(), "The folder " + shared.Path() + " can be written by other users."},
      {"a regular file", notAFolder.File("file"), "The folder " + notAFolder.File("file") + " is not a folder."},
      {"none found", "", "No program folder was found."},
  };
  TempDir foreign;
  // The foreign-owner case is added only when the test can hand the folder to another user;
  // otherwise it is left out without failing.
  if (test::CanActAsOtherUser()) {
    foreign.Write("norv.xml", planted);
    ASSERT_EQ(chown(foreign.Path().c_str(), test::kOtherUser, test::kOtherUser), 0);
    cases.push_back({"another user's", foreign.Path(), "The folder " + foreign.Path() + " belongs to another user."});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainDocument main = LoadMainDocument(c.folder, ui, texts);
    ASSERT_EQ(main.notes.size(), 1u);
    EXPECT_EQ(main.notes[0], c.said +
                                 " The program does not use it: it runs on its default settings and saves "
                                 "nothing there.");
    EXPECT_EQ(ReadAllSettings(*main.document), SettingsValues{});
    // programDir is cleared, so any path later built from it resolves to nothing.
    EXPECT_EQ(main.programDir, "");
    EXPECT_EQ(main.trackLocation, "");  // nothing of the program goes there, nor to the current folder
    std::string why;
    EXPECT_FALSE(SaveMainDocument(main, &why));
    // why holds only the first sentence of the note, without the part about default settings.
    EXPECT_EQ(why, c.said);
  }
  // The planted file was neither read into the settings nor overwritten.
  EXPECT_EQ(shared.Read("norv.xml"), planted);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace norvane
