/*
 * Tests MakeFolder and CheckFolder, each in a fresh temporary folder that is removed afterwards.
 * Made folders, including intermediate ones, come out 0700 even under a zero umask. A folder
 * others may write is refused for both uses, and one others may only read is refused for private
 * use alone. A folder the caller does not own is refused. A link is refused for private use but
 * followed for program use. Files and missing paths get their own problems.
 */
#include "files/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace norvane::files {
namespace {

namespace fs = std::filesystem;

class PrivateFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/norvane-files-XXXXXX";
    // mkdtemp fills in the XXXXXX in place and creates the folder 0700.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(PrivateFolderTest, MadeFolderIsPrivateWhateverTheUmask) {
  // With umask 0, a folder made with mode 0777 would stay open to all, so the expected 0700 shows
  // MakeFolder sets the mode itself. The umask is restored before any assertion can leave the test
  // early.
  const mode_t old = umask(0);
  const FolderCheck made = MakeFolder(root_ / "a" / "b", FolderUse::kPrivate);
  umask(old);
  ASSERT_TRUE(made.Ok()) << made.why;
  struct stat info {};
  ASSERT_EQ(stat((root_ / "a" / "b").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The intermediate folder "a" is private as well, not only the last one.
  ASSERT_EQ(stat((root_ / "a").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrivateFolderTest, FoldersThatOthersCouldUseAreRefused) {
  const fs::path shared = root_ / "shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  EXPECT_EQ(CheckFolder(shared, FolderUse::kProgram).problem, FolderProblem::kOpenToOthers);
  // The explanation names the refused path.
  EXPECT_NE(CheckFolder(shared, FolderUse::kProgram).why.find(shared.string()), std::string::npos);
  EXPECT_EQ(MakeFolder(shared, FolderUse::kPrivate).problem, FolderProblem::kOpenToOthers);

  const fs::path readable = root_ / "readable";
  ASSERT_EQ(mkdir(readable.c_str(), 0700), 0);
  ASSERT_EQ(chmod(readable.c_str(), 0755), 0);
  EXPECT_TRUE(CheckFolder(readable, FolderUse::kProgram).Ok());
  // 0755 passes for program use but not for private use.
  EXPECT_EQ(CheckFolder(readable, FolderUse::kPrivate).problem, FolderProblem::kOpenToOthers);

  // Another user's folder: checked as if the test ran as that user.
  const fs::path mine = root_ / "mine";
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  // The third argument is the uid the check treats as the caller, and getuid() plus 4242 does not
  // own the folder.
  EXPECT_EQ(CheckFolder(mine, FolderUse::kPrivate, static_cast<long>(getuid()) + 4242).problem,
            FolderProblem::kNotOwner);
}

TEST_F(PrivateFolderTest, LinksFilesAndMissingFolders) {
  const fs::path real = root_ / "real";
  ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
  fs::create_directory_symlink(real, root_ / "link");
  EXPECT_EQ(CheckFolder(root_ / "link", FolderUse::kPrivate).problem, FolderProblem::kNotAFolder);
  // For program use the link is followed to its 0700 target and accepted.
  EXPECT_TRUE(CheckFolder(root_ / "link", FolderUse::kProgram).Ok());

  std::ofstream(root_ / "file") << "x";
  EXPECT_EQ(CheckFolder(root_ / "file", FolderUse::kProgram).problem, FolderProblem::kNotAFolder);
  // MakeFolder neither replaces an existing file nor makes a folder beside it.
  EXPECT_EQ(MakeFolder(root_ / "file", FolderUse::kProgram).problem, FolderProblem::kNotAFolder);
  EXPECT_EQ(CheckFolder(root_ / "none", FolderUse::kProgram).problem, FolderProblem::kMissing);
}

}  // namespace
}  // namespace norvane::files
