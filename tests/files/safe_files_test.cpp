// The safe-file helpers: private files, temporary files, the atomic save, moving aside, and
// reading files from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "files/atomic_save.h"
#include "files/outside_file.h"
#include "files/private_file.h"
#include "files/temp_file.h"
#include "support/other_user.h"

namespace norvane::files {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, removed in TearDown. The helpers write and read whole
// files, read permission bits and list the folder's top-level names, which is how tests prove no
// temporary file was left.
class SafeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/norvane-safe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
    return root_ / name;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static mode_t Mode(const fs::path& path) {
    struct stat info {};
    // lstat reports a link's own mode instead of its target's, and a missing path gives 0.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.insert(entry.path().filename().string());
    return names;
  }
  static ContentWriter Text(const std::string& text) {
    // The writer returns the sink's result, so a failed write stops the save.
    return [text](const ByteSink& sink) { return sink(text); };
  }
  // Lets the second user into the test folder (it is 0700 root's otherwise).
  void OpenForOtherUser() const { ASSERT_EQ(chmod(root_.c_str(), 0755), 0); }

  fs::path root_;
};

// --- private files ---

TEST_F(SafeFilesTest, PrivateFilesAreTheUsersOnlyWhateverTheUmaskAndKeepAnOldMode) {
  const mode_t old = umask(0);
  OpenedFile log = OpenPrivateFile(root_ / "gps.log", PrivateOpen::kAppend);
  umask(old);
  ASSERT_TRUE(log.Ok()) << log.why;
  // The file is 0600 even under umask 0.
  EXPECT_EQ(Mode(root_ / "gps.log"), 0600u);
  EXPECT_EQ(write(log.file.Get(), "one\n", 4), 4);
  // The descriptor is close-on-exec, so a started child process does not inherit the log.
  EXPECT_NE(fcntl(log.file.Get(), F_GETFD) & FD_CLOEXEC, 0);
  log.file.Reset();

  ASSERT_EQ(chmod((root_ / "gps.log").c_str(), 0640), 0);
  OpenedFile again = OpenPrivateFile(root_ / "gps.log", PrivateOpen::kAppend);
  ASSERT_TRUE(again.Ok()) << again.why;
  EXPECT_EQ(write(again.file.Get(), "two\n", 4), 4);
  again.file.Reset();
  EXPECT_EQ(Read(root_ / "gps.log"), "one\ntwo\n");
  // Reopening keeps a mode the user gave the file, and kAppend adds to the old text.
  EXPECT_EQ(Mode(root_ / "gps.log"), 0640u);

  OpenedFile fresh = OpenPrivateFile(root_ / "gps.log", PrivateOpen::kTruncate);
  ASSERT_TRUE(fresh.Ok()) << fresh.why;
  fresh.file.Reset();
  // kTruncate empties the existing file.
  EXPECT_EQ(Read(root_ / "gps.log"), "");
}

TEST_F(SafeFilesTest, PrivateFilesRefuseLinksFifosFoldersAndRelativePathsAtOnce) {
  const fs::path victim = Write("victim", "keep");
  fs::create_symlink(victim, root_ / "link.log");
  ASSERT_EQ(mkfifo((root_ / "fifo.log").c_str(), 0600), 0);
  fs::create_directory(root_ / "folder.log");
  struct Case {
    fs::path path;
    std::string said;
  };
  for (const Case& c : {Case{root_ / "link.log", "is a link"}, Case{root_ / "fifo.log", "but a FIFO"},
                        Case{root_ / "folder.log", "but a folder"}, Case{"gps.log", "not an absolute path"},
                        Case{"/dev/null", "but a device"}}) {
    for (PrivateOpen how : {PrivateOpen::kAppend, PrivateOpen::kTruncate}) {
      SCOPED_TRACE(c.path.string());
      const auto start = std::chrono::steady_clock::now();
      OpenedFile file = OpenPrivateFile(c.path, how);  // a FIFO without a reader must not hold it up
      // Opening a FIFO for writing blocks until a reader appears, so the two-second bound shows
      // the refusal comes without such a blocking open.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
      EXPECT_FALSE(file.Ok());
      EXPECT_NE(file.why.find(c.said), std::string::npos) << file.why;
      // The explanation names the path as well as the reason.
      EXPECT_NE(file.why.find(c.path.string()), std::string::npos) << file.why;
    }
  }
  // The link's target keeps its text after every refused open.
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_FALSE(fs::exists(root_ / "gps.log"));
}

// --- temporary files ---

TEST_F(SafeFilesTest, TemporaryFilesHaveNamesNobodyCanPredict) {
  std::set<std::string> names;
  for (int i = 0; i < 8; ++i) {
    TempFile temp = CreateTempFile(root_, "track.log.", ".tmp");
    ASSERT_TRUE(temp.Ok()) << temp.why;
    const std::string name = temp.path.filename().string();
    // The name is the 10-character prefix, 16 characters between and the 4-character suffix, 30
    // characters in all.
    ASSERT_EQ(name.size(), std::string("track.log.").size() + 16 + 4) << name;
    EXPECT_TRUE(name.starts_with("track.log.") && name.ends_with(".tmp")) << name;
    EXPECT_EQ(Mode(temp.path), 0600u);
    names.insert(name);
  }
  // Eight files gave eight different names.
  EXPECT_EQ(names.size(), 8u);
  TempFile nowhere = CreateTempFile(root_ / "missing", "x");
  EXPECT_FALSE(nowhere.Ok());
  // A failure to create names the folder that was missing.
  EXPECT_NE(nowhere.why.find((root_ / "missing").string()), std::string::npos) << nowhere.why;
}

// --- the atomic save ---

TEST_F(SafeFilesTest, SaveMakesNewFilesPrivateAndKeepsTheModeOfAnOldOne) {
  const mode_t old = umask(0);
  SaveResult made = SaveAtomically(root_ / "norv.xml", Text("new"));
  umask(old);
  ASSERT_TRUE(made.ok) << made.why;
  EXPECT_EQ(Read(root_ / "norv.xml"), "new");
  // A new file is 0600 even under umask 0.
  EXPECT_EQ(Mode(root_ / "norv.xml"), 0600u);

  ASSERT_EQ(chmod((root_ / "norv.xml").c_str(), 0640), 0);
  ASSERT_TRUE(SaveAtomically(root_ / "norv.xml", Text("newer")).ok);
  EXPECT_EQ(Read(root_ / "norv.xml"), "newer");
  // Replacing the file keeps the 0640 the user set on it.
  EXPECT_EQ(Mode(root_ / "norv.xml"), 0640u);
  EXPECT_EQ(Names(), std::set<std::string>{"norv.xml"});  // no temporary file left

  // a long text in many pieces arrives whole
  std::string expected;
  SaveResult big = SaveAtomically(root_ / "big", [&](const ByteSink& sink) {
    for (int i = 0; i < 20000; ++i) {
      // Every thousandth of the 20000 pieces carries 70000 bytes, so the file goes well past one
      // megabyte in pieces of very different sizes.
      std::string piece = std::to_string(i) + (i % 1000 == 0 ? std::string(70000, 'x') : "\r\n");
      expected += piece;
      if (!sink(piece)) return false;
    }
    return true;
  });
  ASSERT_TRUE(big.ok) << big.why;
  EXPECT_EQ(Read(root_ / "big"), expected);
}

TEST_F(SafeFilesTest, AReadOnlyFileOrOneThatIsNoFileStaysAsItIs) {
  const fs::path readOnly = Write("read-only.xml", "old");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  SaveResult refused = SaveAtomically(readOnly, Text("new"));
  EXPECT_FALSE(refused.ok);
  // The exact message is checked, since it is what the user is shown.
  EXPECT_EQ(refused.why, readOnly.string() + " is read-only.");
  EXPECT_EQ(Read(readOnly), "old");
  // The read-only file is not made writable to save it.
  EXPECT_EQ(Mode(readOnly), 0444u);

  fs::create_directory(root_ / "folder.xml");
  ASSERT_EQ(mkfifo((root_ / "fifo.xml").c_str(), 0600), 0);
  for (const char* name : {"folder.xml", "fifo.xml"}) {
    SaveResult result = SaveAtomically(root_ / name, Text("new"));
    EXPECT_FALSE(result.ok) << name;
    EXPECT_NE(result.why.find("is not a regular file"), std::string::npos) << result.why;
  }
  EXPECT_FALSE(SaveAtomically(root_ / "missing" / "x.xml", Text("new")).ok);
  // A missing parent folder and an empty path both fail rather than writing elsewhere.
  EXPECT_FALSE(SaveAtomically("", Text("new")).ok);
  // None of the failed saves leaves a temporary file behind.
  EXPECT_EQ(Names(), (std::set<std::string>{"fifo.xml", "folder.xml", "read-only.xml"}));
}

TEST_F(SafeFilesTest, SaveFollowsTheUsersOwnLinkAndReplacesItsTarget) {
  fs::create_directory(root_ / "synced");
  const fs::path real = Write("synced/norv.xml", "old");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // The relative link is resolved against the link's own folder, and a second link adds one more
  // hop.
  fs::create_symlink("synced/norv.xml", root_ / "norv.xml");  // relative, as users make them
  fs::create_symlink(root_ / "norv.xml", root_ / "second-hop.xml");
  SaveResult saved = SaveAtomically(root_ / "second-hop.xml", Text("new"));
  ASSERT_TRUE(saved.ok) << saved.why;
  // target reports the file actually replaced, after both hops.
  EXPECT_EQ(saved.target, root_ / "synced/norv.xml");
  // Both links stay links, and only the file they lead to is replaced, with its 0640 kept.
  EXPECT_TRUE(fs::is_symlink(root_ / "norv.xml"));
  EXPECT_TRUE(fs::is_symlink(root_ / "second-hop.xml"));
  EXPECT_EQ(Read(real), "new");
  EXPECT_EQ(Mode(real), 0640u);

  // a link to nowhere of the user's own makes its target
  fs::create_symlink("synced/fresh.xml", root_ / "fresh.xml");
  // A link of the user's own that leads nowhere gets its target created.
  ASSERT_TRUE(SaveAtomically(root_ / "fresh.xml", Text("fresh")).ok);
  EXPECT_EQ(Read(root_ / "synced/fresh.xml"), "fresh");

  fs::create_symlink("loop-b", root_ / "loop-a");
  fs::create_symlink("loop-a", root_ / "loop-b");
  // Two links that point at each other never reach a file, and the save gives up with a message.
  SaveResult loop = SaveAtomically(root_ / "loop-a", Text("x"));
  EXPECT_FALSE(loop.ok);
  EXPECT_NE(loop.why.find("too many links"), std::string::npos) << loop.why;
}

TEST_F(SafeFilesTest, ALinkPlantedByAnotherUserIsNeverWrittenThrough) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  OpenForOtherUser();
  const fs::path shared = root_ / "shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  // A sticky, world-writable folder in which the second user can place a name.
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);  // like /tmp
  const fs::path victim = Write("victim", "precious");
  const fs::path planted = shared / "track.log";
  pid_t child =
      test::ForkChild([&] { return test::BecomeOtherUser() && symlink(victim.c_str(), planted.c_str()) == 0 ? 0 : 1; });
  ASSERT_EQ(test::ChildExit(child), 0);

  // The link's owner is not the saving user, so the save refuses to follow it.
  SaveResult result = SaveAtomically(planted, Text("overwritten"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.why,
            planted.string() + " is a link that belongs to another user; the program does not write through it.");
  EXPECT_EQ(Read(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(planted));
}

TEST_F(SafeFilesTest, AFolderTheUserMayNotWriteFailsTheSaveWithTheFolderNamed) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  OpenForOtherUser();
  // as the second user, in a read-only folder of its own (root could write anywhere)
  const fs::path folder = root_ / "read-only";
  // The folder is 0555 and owned by the second user, so not even its owner may create files in it.
  // Root would bypass that check, so the save runs in the child as the second user.
  ASSERT_EQ(mkdir(folder.c_str(), 0555), 0);
  ASSERT_EQ(chown(folder.c_str(), test::kOtherUser, test::kOtherUser), 0);
  const fs::path said = Write("said", "");
  // 0666 lets the child, as the second user, write the message it got.
  ASSERT_EQ(chmod(said.c_str(), 0666), 0);  // the child tells what it was told here
  const fs::path target = folder / "norv.xml";
  pid_t child = test::ForkChild([&] {
    if (!test::BecomeOtherUser()) return 2;
    SaveResult result = SaveAtomically(target, [](const ByteSink& sink) { return sink("x"); });
    std::ofstream(said) << result.why;  // the test process is single-threaded: the child may allocate
    return result.ok ? 1 : 0;
  });
  EXPECT_EQ(test::ChildExit(child), 0);
  // The message carries the system's text for the failed permission check.
  EXPECT_EQ(Read(said), "The folder " + folder.string() + " cannot be written: Permission denied.");
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(SafeFilesTest, AFailedOrKilledSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
  const fs::path target = Write("norv.xml", "old");
  // the writer gives up
  SaveResult stopped = SaveAtomically(target, [](const ByteSink& sink) { return sink("half") && false; });
  EXPECT_FALSE(stopped.ok);
  EXPECT_NE(stopped.why.find(target.string()), std::string::npos);

  // the disk fills up (a file size limit makes the writes fail part way)
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ turns a write past the size limit into an error instead of ending the
  // process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // The limit is 100000 bytes for a 300000-byte save, so the writes fail part way.
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveResult full = SaveAtomically(target, Text(std::string(300000, 'x')));
  // The limit and handler are restored before the expectations, so a failure does not leave them
  // for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(full.ok);
  EXPECT_EQ(full.why, target.string() + " cannot be written: File too large.");

  // the program is killed in the middle of the writing
  pid_t child = test::ForkChild([&] {
    SaveAtomically(target, [](const ByteSink& sink) {
      sink(std::string(200000, 'y'));
      // The child dies in the middle of the writer, so the save never reaches any cleanup.
      raise(SIGKILL);
      return true;
    });
    return 0;
  });
  // The test expects -1 from ChildExit for a child ended by a signal.
  EXPECT_EQ(test::ChildExit(child), -1);
  EXPECT_EQ(Read(target), "old");
  // Even a killed save leaves no named file, as the save writes first into an unnamed file.
  EXPECT_EQ(Names(), std::set<std::string>{"norv.xml"});
}

// In a child process: makes every open with O_TMPFILE fail as on a file system without unnamed
// files (a seccomp filter), so that the save takes its named way.
bool RefuseUnnamedFiles() {
  constexpr uint32_t kUnnamed = uint32_t(O_TMPFILE);  // includes O_DIRECTORY
  // The filter loads the system call number and lets anything other than openat through. For
  // openat it loads the low half of the flags, and if every O_TMPFILE bit is set it fails the call
  // with EOPNOTSUPP; all other opens are allowed.
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),  // the flags' low half
      BPF_STMT(BPF_ALU | BPF_AND | BPF_K, kUnnamed),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kUnnamed, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  // The program length is the number of instructions in the filter, 7.
  struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  // PR_SET_NO_NEW_PRIVS is needed before an unprivileged process may install a filter. The filter
  // binds only this child and its descendants.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST_F(SafeFilesTest, WithoutUnnamedFilesTheSaveGoesThroughAnUnpredictableName) {
  const fs::path target = Write("norv.xml", "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  // A link at a guessable temporary name that leads to a file not yet there: following it would
  // create "victim".
  fs::create_symlink(root_ / "victim", root_ / ".norv.xml.tmp");  // a guess at the name
  pid_t child = test::ForkChild([&] {
    if (!RefuseUnnamedFiles()) return 2;
    // Exit status 2 means the filter could not be installed and 3 means it did not take effect, so
    // only 0 or 1 speak about the save itself.
    if (open(root_.c_str(), O_TMPFILE | O_WRONLY, 0600) >= 0 || errno != EOPNOTSUPP) return 3;
    return SaveAtomically(target, Text("new")).ok ? 0 : 1;
  });
  ASSERT_EQ(test::ChildExit(child), 0);
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Mode(target), 0640u);
  // The named temporary file had an unpredictable name, so the planted link was neither followed
  // nor removed.
  EXPECT_FALSE(fs::exists(root_ / "victim"));
  EXPECT_EQ(Names(), (std::set<std::string>{".norv.xml.tmp", "norv.xml"}));
}

// --- moving aside ---

TEST_F(SafeFilesTest, MovingAsideNeverReplacesAnotherFile) {
  const fs::path path = root_ / "norv.xml";
  Write("norv.xml", "first");
  MovedAside one = MoveAside(path, ".bad");
  ASSERT_TRUE(one.Ok()) << one.why;
  // The first move takes the plain name with the suffix.
  EXPECT_EQ(one.to, root_ / "norv.xml.bad");
  Write("norv.xml", "second");
  MovedAside two = MoveAside(path, ".bad");
  ASSERT_TRUE(two.Ok()) << two.why;
  // With that name taken, the next gets the suffix followed by a dash and more characters, instead
  // of replacing the first.
  EXPECT_TRUE(two.to.filename().string().starts_with("norv.xml.bad-")) << two.to;
  Write("norv.xml", "third");
  MovedAside three = MoveAside(path, ".bad");
  ASSERT_TRUE(three.Ok()) << three.why;
  EXPECT_NE(three.to, two.to);
  EXPECT_EQ(Read(one.to), "first");
  EXPECT_EQ(Read(two.to), "second");
  EXPECT_EQ(Read(three.to), "third");
  EXPECT_FALSE(fs::exists(path));
  // Moving a path that does not exist fails.
  EXPECT_FALSE(MoveAside(path, ".bad").Ok());  // nothing there

  // through the user's own link the file itself goes aside; the link stays for the next save
  fs::create_directory(root_ / "synced");
  Write("synced/norv.xml", "linked");
  fs::create_symlink("synced/norv.xml", path);
  MovedAside linked = MoveAside(path, ".bad");
  ASSERT_TRUE(linked.Ok()) << linked.why;
  // Through a link the file is renamed in its own folder, next to where it was.
  EXPECT_EQ(linked.to, root_ / "synced/norv.xml.bad");
  EXPECT_TRUE(fs::is_symlink(path));
}

// --- reading files from outside ---

TEST_F(SafeFilesTest, OutsideFilesAreReadAtTheirSizeInOneAllocation) {
  const std::string text(5000, 'n');
  // A file exactly at the limit is accepted.
  OutsideFile file = ReadOutsideFile(Write("track.log", text), 5000);
  ASSERT_TRUE(file.Ok()) << file.why;
  EXPECT_EQ(file.bytes, text);
  // Capacity equal to size shows the buffer was sized once from the file size.
  EXPECT_EQ(file.bytes.capacity(), text.size());  // no doubling before the last read
  EXPECT_TRUE(ReadOutsideFile(Write("empty.log", ""), 10).Ok());
}

TEST_F(SafeFilesTest, OutsideFilesThatAreNoRegularFileOrTooLargeAreRefusedAtOnce) {
  ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(root_ / "folder");
  const fs::path huge = root_ / "huge";
  {
    int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // 1 << 31 bytes is 2 GB. Being sparse, the file reports that size without taking disk space.
    ASSERT_EQ(ftruncate(fd, off_t(1) << 31), 0);  // 2 GB, sparse
    close(fd);
  }
  struct Case {
    fs::path path;
    OutsideProblem problem;
    std::string why;
  };
  for (const Case& c : {
           Case{root_ / "fifo", OutsideProblem::kNotRegular,
                (root_ / "fifo").string() + " is not a regular file but a FIFO."},
           Case{"/dev/zero", OutsideProblem::kNotRegular, "/dev/zero is not a regular file but a device."},
           Case{root_ / "folder", OutsideProblem::kNotRegular,
                (root_ / "folder").string() + " is not a regular file but a folder."},
           Case{huge, OutsideProblem::kTooLarge, huge.string() + " is larger than 64 MB."},
           Case{root_ / "none", OutsideProblem::kMissing, (root_ / "none").string() + " does not exist."},
       }) {
    const auto start = std::chrono::steady_clock::now();
    // The limit 64 << 20 is 64 MB, which the message for the huge file states.
    OutsideFile file = ReadOutsideFile(c.path, size_t(64) << 20);
    // Each refusal comes within two seconds: nothing of the 2 GB file or /dev/zero is read, and
    // the FIFO is not waited on.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
    EXPECT_EQ(file.problem, c.problem) << c.path;
    EXPECT_EQ(file.why, c.why);
    EXPECT_TRUE(file.bytes.empty());
  }
  // An 11-byte file against a 10-byte limit is too large.
  EXPECT_EQ(ReadOutsideFile(Write("eleven", "12345678901"), 10).problem, OutsideProblem::kTooLarge);
  // 512 * 1024 prints as 512 KB while 1000 stays in bytes, so SizeText counts a KB as 1024 bytes.
  EXPECT_EQ(SizeText(512 * 1024), "512 KB");
  EXPECT_EQ(SizeText(1000), "1000 bytes");
}

}  // namespace
}  // namespace norvane::files
