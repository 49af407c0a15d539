// The norvane program as a user meets it: started on its own program directory, reachable over
// its channels, ended by a signal through its closing sequence.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include "app/single_instance.h"
#include "app/today_protocol.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_single_instance.h"
#include "program_process.h"
#include "qt/qt_test_support.h"

namespace norvane {
namespace {

using test::SpinUntil;

TEST(QuitSignals, ArriveOnTheGuiThread) {
  int received = 0;
  ASSERT_TRUE(InstallQuitSignals([&](int number) { received = number; }));
  raise(SIGHUP);
  EXPECT_TRUE(SpinUntil([&] { return received == SIGHUP; }));
  InstallQuitSignals({});
}

TEST(Program, RunsAnswersTodayDisplaysAndEndsOnSigterm) {
  QTemporaryDir home;
  std::string dir = FromQt(home.path());
  QString single = ToQt(LocalChannelName(kSingleInstanceMessage, dir));
  QString today = ToQt(LocalChannelName(kTodayMessage, dir));

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });

  // up once it answers as the running instance
  ASSERT_TRUE(
      SpinUntil([&] { return QtSingleInstance::Ask(single, 200) == QtSingleInstance::Probe::Answered; }, 15000));

  QLocalSocket display;
  display.connectToServer(today);
  ASSERT_TRUE(display.waitForConnected(2000));
  for (uint32_t wParam : {0u, 1u}) {
    auto frame = EncodeTodayFrame({TodayFrameKind::TodayMessage, wParam, 42, {}});
    display.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
  }
  display.flush();
  TodayFrameReader reader;
  std::vector<TodayFrame> frames;
  ASSERT_TRUE(SpinUntil([&] {
    display.waitForReadyRead(50);
    QByteArray bytes = display.readAll();
    reader.Feed({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
    while (auto frame = reader.Next()) frames.push_back(*frame);
    return frames.size() >= 2;
  }));
  EXPECT_EQ(frames[0].lParam, uint32_t(program.processId()));
  EXPECT_EQ(frames[1].kind, TodayFrameKind::CopyData);
  EXPECT_EQ(frames[1].data.size(), kTodayRecordSize);
  display.abort();

  kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QFileInfo::exists(home.path() + "/norv.xml"));  // saved by the closing sequence
  // both channels went with it: nothing stale for the next start
  EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/" + single));
  EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/" + today));
}

TEST(Program, SigtermEndsItAlsoWhileAStartUpPromptIsOpen) {
  // auto-connect without a GPS to connect to: "GPS Opening failed" waits before the event loop
  QTemporaryDir home;
  QFile file(home.path() + "/norv.xml");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<?xml version=\"1.0\"?>\n<root><cfg><norv agc=\"1\"/></cfg></root>\n");
  file.close();

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });
  QString single = ToQt(LocalChannelName(kSingleInstanceMessage, FromQt(home.path())));
  ASSERT_TRUE(
      SpinUntil([&] { return QtSingleInstance::Ask(single, 200) == QtSingleInstance::Probe::Answered; }, 15000));

  kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(program.exitCode(), 0);
  file.open(QIODevice::ReadOnly);
  EXPECT_TRUE(file.readAll().contains("agc=\"1\""));  // the settings survive the run
}

}  // namespace
}  // namespace norvane
