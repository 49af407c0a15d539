/*
 * Tests the single-instance and local-channel code: how channel names derive from a program
 * directory, where FindLocalChannels puts both sockets, and how QtSingleInstance claims its
 * socket, answers later starts, and leaves alone sockets it does not own or cannot trust. The
 * running side is often a QtSingleInstance in this test process, which answers through the event
 * loop, so the asking side runs on another thread or in a forked child while the test thread
 * spins. Tests that need a second user fork children that become that user, and skip when that is
 * not possible.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <future>

#include "app_qt/child_wait.h"
#include "app_qt/local_sockets.h"
#include "app_qt/recording_events.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_single_instance.h"
#include "program_process.h"
#include "qt/qt_test_support.h"
#include "support/other_user.h"

namespace norvane {
namespace {

using test::Facts;
using test::SpinUntil;

// The single-instance socket in a private folder of the test's own (QTemporaryDir is 0700).
struct Channel {
  QTemporaryDir dir;
  // dir is declared before path, so the folder exists when path's initializer reads dir.path().
  std::string path = FromQt(dir.path()) + "/" + LocalChannelName(kSingleInstanceMessage, FromQt(dir.path()));
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(LocalChannelName, OneNamePerProgramDirectory) {
  QTemporaryDir dir;
  // Makes the temporary folder current so the relative names below resolve inside it. The current
  // folder is moved back to home before the folder is removed.
  QDir::setCurrent(dir.path());
  std::string name = LocalChannelName(kSingleInstanceMessage, FromQt(dir.path()) + "/demo");
  // The name has a fixed prefix and a fixed length. The relative "demo" and "./demo/" must give
  // the same name as the absolute path, while another folder and another message kind each give a
  // different one.
  EXPECT_EQ(name.rfind("norvane-F9FBF664-7C6B-4aab-984D-9356E103F570-", 0), 0u) << name;
  EXPECT_EQ(name.size(), kLocalChannelNameSize);
  EXPECT_EQ(LocalChannelName(kSingleInstanceMessage, "demo"), name);
  EXPECT_EQ(LocalChannelName(kSingleInstanceMessage, "./demo/"), name);
  EXPECT_NE(LocalChannelName(kSingleInstanceMessage, "other"), name);
  EXPECT_NE(LocalChannelName(kTodayMessage, "demo"), LocalChannelName(kSingleInstanceMessage, "demo"));
  QDir::setCurrent(QDir::homePath());
}

TEST(LocalChannels, BothSocketsSitInThePrivateFolderOrThereAreNone) {
  QTemporaryDir xdg, temp;
  files::RuntimePlaces places;
  places.xdgRuntimeDir = FromQt(xdg.path());
  places.sharedTemp = FromQt(temp.path());
  // With a usable XDG folder, both sockets sit directly in it under their own names, and no notes
  // are made.
  LocalChannels channels = FindLocalChannels("/home/me/gps", places);
  ASSERT_TRUE(channels.Ok());
  EXPECT_EQ(channels.singleInstance,
            places.xdgRuntimeDir + "/" + LocalChannelName(kSingleInstanceMessage, "/home/me/gps"));
  EXPECT_EQ(channels.today, places.xdgRuntimeDir + "/" + LocalChannelName(kTodayMessage, "/home/me/gps"));
  EXPECT_TRUE(channels.notes.empty());

  // no XDG_RUNTIME_DIR, and the fallback folder is not the user's: no channels, and that is said
  places.xdgRuntimeDir.clear();
  // A uid that is not this process's. The folder norvane-<uid> made here belongs to the effective
  // user, so for that uid it belongs to another user.
  places.uid = long(geteuid()) + 4242;
  ASSERT_EQ(mkdir((FromQt(temp.path()) + "/norvane-" + std::to_string(places.uid)).c_str(), 0700), 0);
  channels = FindLocalChannels("/home/me/gps", places);
  EXPECT_FALSE(channels.Ok());
  EXPECT_TRUE(channels.today.empty());
  // One note says whose folder it is, the other that the folder cannot be made. Neither channel is
  // given.
  ASSERT_EQ(channels.notes.size(), 2u);
  EXPECT_TRUE(Has(channels.notes[0], "belongs to another user"));
  EXPECT_TRUE(Has(channels.notes[1], "cannot be made"));
}

TEST(SingleInstance, TheRunningProgramAnswersAndComesToTheFront) {
  Channel channel;
  QtMainWindow window;
  test::RecordingEvents events;
  window.Attach(events);
  QtSingleInstance first(channel.path);
  first.onSecondInstance = [&] { window.SecondInstance(); };  // as the program wires it
  ASSERT_EQ(first.ClaimOrFind(), QtSingleInstance::Claim::First);

  // the starting program blocks while it asks, so it asks from another thread here
  auto second = std::async(std::launch::async, [path = channel.path] {
    QtSingleInstance starting(path);
    return starting.ClaimOrFind(5000);
  });
  ASSERT_TRUE(SpinUntil([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  // The starter learns another instance is running. The first gets exactly one second-instance
  // call and keeps listening.
  EXPECT_EQ(second.get(), QtSingleInstance::Claim::AnotherRunning);
  EXPECT_TRUE(SpinUntil([&] { return events.Has("second"); }));
  EXPECT_EQ(events.Only("second").size(), 1u);
  EXPECT_TRUE(first.Listening());
}

TEST(SingleInstance, ADeadSocketOfTheUsersOwnIsClearedButALiveSilentOneOrAFileIsLeftAlone) {
  Channel channel;
  // A bound socket file, owned by this user, with no one listening on it.
  ASSERT_TRUE(test::LeaveDeadSocket(channel.path, geteuid()));
  {
    QtSingleInstance instance(channel.path);
    // The stale file is cleared and the claim succeeds.
    EXPECT_EQ(instance.ClaimOrFind(500), QtSingleInstance::Claim::First);
    EXPECT_TRUE(instance.Listening());
  }
  EXPECT_FALSE(Facts(channel.path).exists);  // removed when the program ends

  int busy = test::BindAt(channel.path.c_str(), 8);  // takes connections, never answers
  ASSERT_GE(busy, 0);
  QtSingleInstance silent(channel.path);
  // A listener that never answers is neither taken for a running program nor removed. The result
  // is Unprotected, with a reason that says the program runs without the check.
  EXPECT_EQ(silent.ClaimOrFind(300), QtSingleInstance::Claim::Unprotected);
  EXPECT_FALSE(silent.Listening());
  EXPECT_TRUE(Has(silent.Why(), "does not answer")) << silent.Why();
  EXPECT_TRUE(Has(silent.Why(), "without the single-instance check"));
  EXPECT_TRUE(Facts(channel.path).socket);
  close(busy);
  unlink(channel.path.c_str());

  // A directory at the socket path cannot be claimed and is left in place.
  ASSERT_EQ(mkdir(channel.path.c_str(), 0700), 0);  // not a socket at all
  QtSingleInstance blocked(channel.path);
  EXPECT_EQ(blocked.ClaimOrFind(300), QtSingleInstance::Claim::Unprotected);
  EXPECT_TRUE(Has(blocked.Why(), "is not a socket")) << blocked.Why();
  EXPECT_TRUE(Facts(channel.path).exists);
}

TEST(SingleInstance, AnotherUsersListenerIsNeitherTrustedNorRemoved) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  Channel channel;
  const char* path = channel.path.c_str();
  // bound where only root could, then listening as the other user: its peer id is the other user's
  pid_t planter = test::ForkChild([path] {
    int fd = test::BindAt(path, -1);
    if (fd < 0 || chown(path, test::kOtherUser, test::kOtherUser) != 0 || !test::BecomeOtherUser() ||
        listen(fd, 8) != 0)
      return 1;
    for (;;) {  // answers everyone as a running program would
      int peer = accept(fd, nullptr, nullptr);
      const unsigned char answer[4] = {0xFE, 0xFE, 0xFE, 0xFE};
      if (peer >= 0 && write(peer, answer, 4) == 4) close(peer);
    }
  });
  // Waits until the file belongs to the other user and a connection succeeds, meaning the child is
  // listening.
  ASSERT_TRUE(SpinUntil([&] {
    int fd = Facts(channel.path).owner == test::kOtherUser ? test::ConnectTo(path) : -1;
    return fd >= 0 && close(fd) == 0;
  }));

  long peer = -1;
  // Ask reports the foreign listener and passes back its peer user id.
  EXPECT_EQ(QtSingleInstance::Ask(channel.path, 1000, &peer), QtSingleInstance::Probe::Foreign);
  EXPECT_EQ(peer, long(test::kOtherUser));
  QtSingleInstance instance(channel.path);
  EXPECT_EQ(instance.ClaimOrFind(1000), QtSingleInstance::Claim::Unprotected);
  EXPECT_FALSE(instance.Listening());
  // The claim does not trust the answer, and the reason names that user id. The file is left with
  // its owner.
  EXPECT_TRUE(Has(instance.Why(), "another user (user id 65534)")) << instance.Why();
  EXPECT_TRUE(Has(instance.Why(), "not trusted"));
  EXPECT_EQ(Facts(channel.path).owner, test::kOtherUser);
  // Kills the endless child and reaps it.
  kill(planter, SIGKILL);
  test::ChildExit(planter);
}

TEST(SingleInstance, AnotherUsersDeadSocketFileIsNotRemovedAndTheCheckSaysItIsOff) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  Channel channel;
  ASSERT_TRUE(test::LeaveDeadSocket(channel.path, test::kOtherUser));
  // The inode identifies the planted file, so the check after the claim shows that the same file
  // was left, not a replacement.
  const ino_t planted = Facts(channel.path).inode;
  QtSingleInstance instance(channel.path);
  EXPECT_EQ(instance.ClaimOrFind(500), QtSingleInstance::Claim::Unprotected);
  EXPECT_TRUE(Has(instance.Why(), "belongs to another user (user id 65534); it is not removed")) << instance.Why();
  EXPECT_TRUE(Has(instance.Why(), "without the single-instance check"));
  EXPECT_EQ(Facts(channel.path).inode, planted);
  EXPECT_EQ(Facts(channel.path).owner, test::kOtherUser);
}

TEST(SingleInstance, OtherUsersCannotReachItAndAreNotAnsweredWhereTheyCould) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  // A folder under /tmp that the other user can pass through once its mode is 0711; a
  // QTemporaryDir would be 0700.
  char folder[] = "/tmp/norvane-si-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  auto removeFolder = qScopeGuard([&] { rmdir(folder); });  // after the instance went
  ASSERT_EQ(chmod(folder, 0711), 0);                        // a folder the other user may pass through
  const std::string path = std::string(folder) + "/channel";
  // Even under umask 0 the claimed socket must come out 0600.
  const mode_t old = umask(0);
  QtSingleInstance first(path);
  QtSingleInstance::Claim claim = first.ClaimOrFind();
  umask(old);
  ASSERT_EQ(claim, QtSingleInstance::Claim::First);
  int told = 0;
  first.onSecondInstance = [&] { ++told; };
  EXPECT_EQ(Facts(path).mode, 0600u);

  const char* at = path.c_str();
  // As the other user, the connect must fail with EACCES because the socket is 0600. Other exit
  // codes mark which step failed.
  pid_t blocked = test::ForkChild([at] {
    if (!test::BecomeOtherUser()) return 2;
    return test::ConnectTo(at) < 0 && errno == EACCES ? 0 : 1;
  });
  EXPECT_EQ(test::WaitChildServing(blocked), 0);

  // even where the file's mode would let it in, the other user gets no answer
  ASSERT_EQ(chmod(at, 0666), 0);
  pid_t ignored = test::ForkChild([at] {
    if (!test::BecomeOtherUser()) return 2;
    int fd = test::ConnectTo(at);
    if (fd < 0) return 3;
    unsigned char answer[4];
    return read(fd, answer, sizeof answer) == 0 ? 0 : 1;  // closed unanswered
  });
  EXPECT_EQ(test::WaitChildServing(ignored), 0);
  EXPECT_EQ(told, 0);

  // An ask from this user is answered and reported once, so the refusal above was about the peer
  // and not about the socket.
  auto second = std::async(std::launch::async, [&] { return QtSingleInstance::Ask(path, 5000); });
  ASSERT_TRUE(SpinUntil([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(second.get(), QtSingleInstance::Probe::Answered);
  EXPECT_TRUE(SpinUntil([&] { return told == 1; }));
}

TEST(SingleInstance, ListensAgainWhenItsSocketFileIsRemoved) {
  Channel channel;
  QtSingleInstance first(channel.path);
  std::vector<std::string> notes;
  first.onNote = [&](const std::string& note) { notes.push_back(note); };
  ASSERT_EQ(first.ClaimOrFind(), QtSingleInstance::Claim::First);
  // Check on an intact socket returns true and makes no note.
  EXPECT_TRUE(first.Check());
  EXPECT_TRUE(notes.empty());

  ASSERT_EQ(unlink(channel.path.c_str()), 0);  // a cleaner of temporary folders
  // Check finds the file gone, makes the socket again and notes it once. An ask then gets an
  // answer at the same path.
  EXPECT_TRUE(first.Check());
  EXPECT_TRUE(Facts(channel.path).socket);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(Has(notes[0], "made again"));
  auto second = std::async(std::launch::async, [&] { return QtSingleInstance::Ask(channel.path, 5000); });
  ASSERT_TRUE(SpinUntil([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(second.get(), QtSingleInstance::Probe::Answered);
}

TEST(SingleInstance, TheProgramStartedTwiceExitsWithZero) {
  QTemporaryDir home;
  // Paths are found by the same rule the program uses, so the program finds the socket this test
  // holds.
  LocalChannels channels = FindLocalChannels(FromQt(home.path()), files::RuntimePlaces::FromEnvironment());
  ASSERT_TRUE(channels.Ok());
  QtSingleInstance first(channels.singleInstance);
  int told = 0;
  first.onSecondInstance = [&] { ++told; };
  ASSERT_EQ(first.ClaimOrFind(), QtSingleInstance::Claim::First);

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  // The program should end on its own once it reaches the running instance. It is killed if it
  // does not, so no process outlives the test.
  bool ended = SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 15000);
  if (!ended) program.kill();
  ASSERT_TRUE(ended);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  // The program told the first instance exactly once before exiting.
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(QFileInfo::exists(home.path() + "/norv.xml"));  // it went before loading anything
}

TEST(SingleInstance, TheProgramStartsBesideAnotherUsersSocketAndSaysSo) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  // Runs once with a live listener owned by the other user and once with a dead socket file of
  // that user.
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "a listener" : "a dead socket file");
    QTemporaryDir home, runtime;
    files::RuntimePlaces places;
    places.xdgRuntimeDir = FromQt(runtime.path());
    LocalChannels channels = FindLocalChannels(FromQt(home.path()), places);
    ASSERT_TRUE(channels.Ok());
    const char* path = channels.singleInstance.c_str();
    pid_t planter = -1;
    if (live) {
      planter = test::ForkChild([path] {
        int fd = test::BindAt(path, -1);
        if (fd < 0 || chown(path, test::kOtherUser, test::kOtherUser) != 0 || !test::BecomeOtherUser() ||
            listen(fd, 8) != 0)
          return 1;
        for (;;) pause();  // connections wait in the backlog: the program sees a listener
      });
      // Waits until the child has handed the file to the other user.
      ASSERT_TRUE(SpinUntil([&] { return Facts(path).owner == test::kOtherUser; }));
    } else {
      ASSERT_TRUE(test::LeaveDeadSocket(path, test::kOtherUser));
    }
    const ino_t planted = Facts(path).inode;

    QProcess program;
    test::StartProgram(program, home.path(), {{"XDG_RUNTIME_DIR", runtime.path()}});
    ASSERT_TRUE(program.waitForStarted());
    // it runs: its Today channel takes connections
    EXPECT_TRUE(SpinUntil(
        [&] {
          int fd = test::ConnectTo(channels.today.c_str());
          return fd >= 0 && close(fd) == 0;
        },
        15000));
    kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(program.exitCode(), 0);
    std::string said = program.readAllStandardError().toStdString();
    EXPECT_TRUE(Has(said, "norvane: ")) << said;
    EXPECT_TRUE(Has(said, "another user")) << said;
    EXPECT_TRUE(Has(said, "without the single-instance check")) << said;
    EXPECT_EQ(Facts(path).inode, planted);  // neither removed nor replaced
    EXPECT_EQ(Facts(path).owner, test::kOtherUser);
    // Only the live case has a child, which is killed and reaped.
    if (planter > 0) kill(planter, SIGKILL), test::ChildExit(planter);
  }
}

}  // namespace
}  // namespace norvane
