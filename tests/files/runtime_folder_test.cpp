/*
 * Tests ChooseRuntimeFolder, which takes a set of places (an XDG_RUNTIME_DIR, a shared temporary
 * folder and a uid) and the length of a socket name. It uses XDG_RUNTIME_DIR as it is when that
 * passes the checks. Otherwise it falls back to a norvane-<uid> folder inside the shared folder,
 * made 0700, and explains each rejected choice in notes. Each test builds a private "xdg" folder
 * and a sticky, world-writable "tmp" under a fresh temporary root. Tests that need a second real
 * user fork a child that switches to it, and they are skipped without root.
 */
#include "files/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/other_user.h"

namespace norvane::files {
namespace {

namespace fs = std::filesystem;

// Passing this as the name length makes the root followed by 60 letters too long for a socket path
// while the short test folders fit.
constexpr size_t kName = 61;  // the length of a channel's socket name

// Matches a substring of any note, so tests check key phrases rather than whole sentences.
bool Mentions(const RuntimeFolder& chosen, const std::string& text) {
  for (const std::string& note : chosen.notes)
    if (note.find(text) != std::string::npos) return true;
  return false;
}

class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/norvane-rt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    ASSERT_EQ(mkdir((root_ / "xdg").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root_ / "tmp").c_str(), 0700), 0);
    // mkdir applies the umask, so chmod sets the sticky, world-writable mode afterwards.
    ASSERT_EQ(chmod((root_ / "tmp").c_str(), 01777), 0);  // a shared temporary folder like /tmp
    places_.sharedTemp = root_ / "tmp";
    places_.uid = static_cast<long>(geteuid());
    // The fallback name the code is expected to use for this user.
    fallback_ = root_ / "tmp" / ("norvane-" + std::to_string(geteuid()));
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  RuntimePlaces places_;
  fs::path fallback_;
};

TEST_F(RuntimeFolderTest, AGoodXdgRuntimeDirIsUsedAsItIs) {
  places_.xdgRuntimeDir = (root_ / "xdg").string();
  RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_EQ(chosen.folder, root_ / "xdg");
  EXPECT_TRUE(chosen.notes.empty());
  // A good XDG_RUNTIME_DIR means the fallback is never made.
  EXPECT_FALSE(fs::exists(fallback_));
}

TEST_F(RuntimeFolderTest, WithoutXdgRuntimeDirAPrivateFolderIsMadeWhateverTheUmask) {
  const mode_t old = umask(0);
  RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
  umask(old);
  ASSERT_EQ(chosen.folder, fallback_);
  EXPECT_TRUE(chosen.notes.empty());  // nothing to say: XDG_RUNTIME_DIR is simply not set
  struct stat info {};
  ASSERT_EQ(lstat(fallback_.c_str(), &info), 0);
  // Masking with 07777 also checks that no setuid, setgid or sticky bit came along.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
  // On the second call the existing folder is checked and accepted instead of being refused as
  // already present.
  EXPECT_EQ(ChooseRuntimeFolder(places_, kName).folder, fallback_);  // found again the next time
}

TEST_F(RuntimeFolderTest, AnXdgRuntimeDirThatFailsTheCheckIsPassedOverWithANote) {
  // The 60-letter folder is short enough to make but too long for a socket path once the name is
  // added.
  const fs::path open = root_ / "open", link = root_ / "link", longer = root_ / std::string(60, 'l');
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  fs::create_directory_symlink(root_ / "xdg", link);
  ASSERT_EQ(mkdir(longer.c_str(), 0700), 0);
  struct Case {
    std::string xdg;
    std::string note;
  };
  // Each bad XDG_RUNTIME_DIR must produce its own reason, and every case also gets the note about
  // local sockets checked below.
  for (const Case& c : {Case{"relative/run", "not an absolute path"}, Case{open.string(), "open to other users"},
                        Case{link.string(), "is a link"}, Case{(root_ / "none").string(), "does not exist"},
                        Case{longer.string(), "too long"}}) {
    places_.xdgRuntimeDir = c.xdg;
    RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
    EXPECT_EQ(chosen.folder, fallback_) << c.xdg;
    EXPECT_TRUE(Mentions(chosen, c.note)) << c.xdg << ": " << (chosen.notes.empty() ? "" : chosen.notes[0]);
    EXPECT_TRUE(Mentions(chosen, "local sockets")) << c.xdg;
  }
  // none of them was touched
  struct stat info {};
  ASSERT_EQ(lstat(open.c_str(), &info), 0);
  // The rejected folders are only inspected: the open one keeps 0755 and the link stays a link.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(RuntimeFolderTest, AFallbackFolderThatIsNotTheUsersOwnIsRefusedAndLeftAlone) {
  // as if this process ran as another user: the folder it finds is not that user's
  places_.uid = static_cast<long>(geteuid()) + 4242;
  const fs::path theirs = root_ / "tmp" / ("norvane-" + std::to_string(places_.uid));
  ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
  RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_FALSE(chosen.Ok());
  // notes.at(0) throws rather than reading past an empty vector, so a failure still prints
  // something.
  EXPECT_TRUE(Mentions(chosen, theirs.string() + " belongs to another user")) << chosen.notes.at(0);

  // a link at the fallback's place, even to a private folder of the user's own
  places_.uid = static_cast<long>(geteuid());
  // Even though the link leads to a 0700 folder of this user, a link at the fallback's place is
  // refused.
  fs::create_directory_symlink(root_ / "xdg", fallback_);
  chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_FALSE(chosen.Ok());
  EXPECT_TRUE(Mentions(chosen, "is a link"));
}

TEST_F(RuntimeFolderTest, AFallbackFolderMadeFirstByAnotherUserIsRefused) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  // 0711 lets the second user pass through the root to the shared folder without listing it.
  ASSERT_EQ(chmod(root_.c_str(), 0711), 0);  // the other user may pass through to the shared folder
  const std::string path = fallback_.string();
  // The child switches to the second user and makes the fallback folder first, and exit status 0
  // means both steps worked.
  pid_t child = test::ForkChild([&] { return test::BecomeOtherUser() && mkdir(path.c_str(), 0700) == 0 ? 0 : 1; });
  ASSERT_EQ(test::ChildExit(child), 0);
  // An empty value behaves as if XDG_RUNTIME_DIR were not set.
  places_.xdgRuntimeDir = "";
  RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_FALSE(chosen.Ok());
  EXPECT_TRUE(Mentions(chosen, "belongs to another user"));
  struct stat info {};
  ASSERT_EQ(lstat(fallback_.c_str(), &info), 0);
  // The refused folder is neither taken over nor changed in mode.
  EXPECT_EQ(info.st_uid, test::kOtherUser);  // left as it is
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  // so is one that another user made open, and an XDG_RUNTIME_DIR of another user's
  ASSERT_EQ(chown((root_ / "xdg").c_str(), test::kOtherUser, test::kOtherUser), 0);
  places_.xdgRuntimeDir = (root_ / "xdg").string();
  chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_FALSE(chosen.Ok());
  // One note is about the other user's XDG_RUNTIME_DIR and one is about the other user's fallback.
  EXPECT_EQ(chosen.notes.size(), 2u);
}

TEST_F(RuntimeFolderTest, AFallbackTooLongForASocketIsSaidAndNotMade) {
  // The 50-letter shared folder does not exist, so the test can see whether anything was made.
  places_.sharedTemp = root_ / "tmp" / std::string(50, 't');
  RuntimeFolder chosen = ChooseRuntimeFolder(places_, kName);
  EXPECT_FALSE(chosen.Ok());
  EXPECT_TRUE(Mentions(chosen, "too long"));
  // The length is judged before anything is made, so neither the shared folder nor the fallback
  // inside it appears.
  EXPECT_FALSE(fs::exists(places_.sharedTemp));
}

}  // namespace
}  // namespace norvane::files
