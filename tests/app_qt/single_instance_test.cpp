#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <future>

#include "app_qt/recording_events.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_single_instance.h"
#include "program_process.h"
#include "qt/qt_test_support.h"

namespace norvane {
namespace {

using test::SpinUntil;

// A channel name of this test's own, so that parallel runs and a running program never meet.
QString TestChannel(const QTemporaryDir& dir) {
  return ToQt(LocalChannelName(kSingleInstanceMessage, FromQt(dir.path())));
}

TEST(LocalChannelName, OneNamePerProgramDirectory) {
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  std::string name = LocalChannelName(kSingleInstanceMessage, FromQt(dir.path()) + "/demo");
  EXPECT_EQ(name.rfind("norvane-F9FBF664-7C6B-4aab-984D-9356E103F570-", 0), 0u) << name;
  EXPECT_EQ(name.size(), std::string("norvane-F9FBF664-7C6B-4aab-984D-9356E103F570-").size() + 16);
  EXPECT_EQ(LocalChannelName(kSingleInstanceMessage, "demo"), name);
  EXPECT_EQ(LocalChannelName(kSingleInstanceMessage, "./demo/"), name);
  EXPECT_NE(LocalChannelName(kSingleInstanceMessage, "other"), name);
  EXPECT_NE(LocalChannelName(kTodayMessage, "demo"), LocalChannelName(kSingleInstanceMessage, "demo"));
  QDir::setCurrent(QDir::homePath());
}

TEST(SingleInstance, TheRunningProgramAnswersAndComesToTheFront) {
  QTemporaryDir dir;
  QtMainWindow window;
  test::RecordingEvents events;
  window.Attach(events);
  QtSingleInstance first(TestChannel(dir));
  first.onSecondInstance = [&] { window.SecondInstance(); };  // as the program wires it
  ASSERT_EQ(first.ClaimOrFind(), QtSingleInstance::Claim::First);

  // the starting program blocks while it asks, so it asks from another thread here
  auto second = std::async(std::launch::async, [name = TestChannel(dir)] {
    QtSingleInstance starting(name);
    return starting.ClaimOrFind(5000);
  });
  ASSERT_TRUE(SpinUntil([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(second.get(), QtSingleInstance::Claim::AnotherRunning);
  EXPECT_TRUE(SpinUntil([&] { return events.Has("second"); }));
  EXPECT_EQ(events.Only("second").size(), 1u);
  EXPECT_TRUE(first.Listening());
}

TEST(SingleInstance, AStaleSocketIsClearedButALiveSilentOneIsLeftAlone) {
  QTemporaryDir dir;
  QString name = TestChannel(dir);
  // a socket file left by a program that died: bound, never listening, never removed
  std::string path = FromQt(QDir::tempPath() + "/" + name);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
  {
    QtSingleInstance instance(name);
    EXPECT_EQ(instance.ClaimOrFind(500), QtSingleInstance::Claim::First);
  }
  QLocalServer::removeServer(name);

  QLocalServer busy;  // takes connections, never answers
  ASSERT_TRUE(busy.listen(name));
  QtSingleInstance instance(name);
  EXPECT_EQ(instance.ClaimOrFind(300), QtSingleInstance::Claim::Unprotected);
  EXPECT_FALSE(instance.Listening());
  EXPECT_TRUE(busy.isListening());
}

TEST(SingleInstance, TheProgramStartedTwiceExitsWithZero) {
  QTemporaryDir home;
  QtSingleInstance first(ToQt(LocalChannelName(kSingleInstanceMessage, FromQt(home.path()))));
  int told = 0;
  first.onSecondInstance = [&] { ++told; };
  ASSERT_EQ(first.ClaimOrFind(), QtSingleInstance::Claim::First);

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  bool ended = SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 15000);
  if (!ended) program.kill();
  ASSERT_TRUE(ended);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(QFileInfo::exists(home.path() + "/norv.xml"));  // it went before loading anything
}

}  // namespace
}  // namespace norvane
