/*
 * Tests how the program folder is chosen and created, and how setting texts are turned into paths
 * inside it. ResolveProgramDirectory and ResolveProgramFolder take the home override, the
 * executable path and the home folder as arguments, so each test can pass paths under a
 * per-process scratch folder. ProgramDirectory reads NORVANE_HOME from the environment itself. The
 * order the tests show is this: a non-empty override first; then the executable's folder, if it
 * holds norv.xml and is private; otherwise the user's data folder under home/.local/share/norvane,
 * which is created when missing.
 */
#include "settings/program_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// Each test gets base_ with empty bin and home folders. The pid in the name keeps concurrent test
// processes apart, and remove_all first clears any leftover from an earlier run.
class ProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("norvane_pd_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_ / "bin");
    fs::create_directories(base_ / "home");
  }
  void TearDown() override { fs::remove_all(base_); }
  fs::path base_;
};

TEST_F(ProgramDirTest, HomeVariableWinsOverEverything) {
  // With norv.xml beside the executable, bin would be chosen if there were no override, so this
  // proves the override comes first.
  std::ofstream(base_ / "bin" / "norv.xml") << "<root/>";
  EXPECT_EQ(
      ResolveProgramDirectory((base_ / "h").string(), (base_ / "bin" / "norvane").string(), (base_ / "home").string()),
      (base_ / "h").string());
}

TEST_F(ProgramDirTest, ExecutableFolderWhenItHoldsTheMainDocument) {
  std::string exe = (base_ / "bin" / "norvane").string();
  std::string userData = (base_ / "home" / ".local" / "share" / "norvane").string();
  // without norv.xml beside the executable: the user's data folder, made on the way
  EXPECT_EQ(ResolveProgramDirectory("", exe, (base_ / "home").string()), userData);
  EXPECT_TRUE(fs::is_directory(userData));
  // a portable install
  std::ofstream(base_ / "bin" / "norv.xml") << "<root/>";
  // Once norv.xml exists in bin, the executable's folder wins.
  EXPECT_EQ(ResolveProgramDirectory("", exe, (base_ / "home").string()), (base_ / "bin").string());
}

TEST_F(ProgramDirTest, FoldersTheProgramMakesAreTheUsersOnly) {
  // With umask 0, the resulting modes show exactly what the resolver requests.
  const mode_t old = umask(0);
  ProgramFolder home = ResolveProgramFolder((base_ / "h" / "deep").string(), "", "");
  ProgramFolder data = ResolveProgramFolder("", (base_ / "bin" / "norvane").string(), (base_ / "home").string());
  umask(old);
  EXPECT_EQ(home.path, (base_ / "h" / "deep").string());
  EXPECT_EQ(fs::status(base_ / "h" / "deep").permissions(), fs::perms::owner_all);
  // The intermediate folder created on the way also gets owner-only 0700, not only the leaf.
  EXPECT_EQ(fs::status(base_ / "h").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(data.path).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(home.notes.empty());
  EXPECT_TRUE(data.notes.empty());
}

TEST_F(ProgramDirTest, APortableFolderThatOthersMayWriteIsPassedOverWithANote) {
  std::ofstream(base_ / "bin" / "norv.xml") << "<root/>";
  // perms::all is 0777, so others can write to bin; its norv.xml is passed over, with a note
  // naming where the settings go instead.
  fs::permissions(base_ / "bin", fs::perms::all);
  ProgramFolder folder = ResolveProgramFolder("", (base_ / "bin" / "norvane").string(), (base_ / "home").string());
  const std::string data = (base_ / "home" / ".local" / "share" / "norvane").string();
  EXPECT_EQ(folder.path, data);
  ASSERT_EQ(folder.notes.size(), 1u);
  EXPECT_EQ(folder.notes[0], "The folder " + (base_ / "bin").string() +
                                 " can be written by other users. Its norv.xml is not used. The settings are kept in " +
                                 data + ".");
}

TEST_F(ProgramDirTest, ProgramDirectoryFollowsTheEnvironment) {
  const char* old = std::getenv("NORVANE_HOME");
  std::string saved = old ? old : "";
  ::setenv("NORVANE_HOME", base_.c_str(), 1);
  // The value of NORVANE_HOME is returned as it was given.
  EXPECT_EQ(ProgramDirectory(), base_.string());
  if (old)
    ::setenv("NORVANE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("NORVANE_HOME");
}

TEST(ProgramPath, SettingTextsResolveAgainstTheProgramDirectory) {
  EXPECT_EQ(ResolveProgramPath("/p", ".\\maps"), "/p/maps");
  EXPECT_EQ(ResolveProgramPath("/p", "./maps/x"), "/p/maps/x");
  EXPECT_EQ(ResolveProgramPath("/p", "maps"), "/p/maps");
  EXPECT_EQ(ResolveProgramPath("/p", "/data/maps"), "/data/maps");
  EXPECT_EQ(MainDocumentPath("/p"), "/p/norv.xml");
  EXPECT_EQ(DefaultTrackStorePath("/p"), "/p/norvtrk.xml");
  // without a usable program folder nothing lands in the current folder
  EXPECT_EQ(ResolveProgramPath("", "maps"), "");
  EXPECT_EQ(ResolveProgramPath("", "/data/maps"), "/data/maps");
  EXPECT_EQ(MainDocumentPath(""), "");
  EXPECT_EQ(DefaultTrackStorePath(""), "");
}

}  // namespace
}  // namespace norvane
