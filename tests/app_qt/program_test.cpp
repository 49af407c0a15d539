// The norvane program as a user meets it: started on its own program directory, reachable over
// its channels, ended by a signal through its closing sequence.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "app/single_instance.h"
#include "app/today_protocol.h"
#include "app_qt/local_sockets.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_single_instance.h"
#include "program_process.h"
#include "qt/qt_test_support.h"

namespace norvane {
namespace {

using test::SpinUntil;

// The handler takes the signal number. raise delivers SIGHUP to this process, but the handler is
// expected to run on the GUI thread, so the test spins the event loop until the number arrives.
// The empty handler at the end replaces the lambda that refers to this test's local.
TEST(QuitSignals, ArriveOnTheGuiThread) {
  int received = 0;
  ASSERT_TRUE(InstallQuitSignals([&](int number) { received = number; }));
  raise(SIGHUP);
  EXPECT_TRUE(SpinUntil([&] { return received == SIGHUP; }));
  InstallQuitSignals({});
}

// The paths the program finds its channels at, found here by the same rule.
LocalChannels ChannelsOf(const QString& home, const QString& xdgRuntimeDir = {}) {
  // Starts from the runtime places of this process's environment and overrides only the XDG
  // runtime folder, matching the XDG_RUNTIME_DIR the tests pass to the program.
  files::RuntimePlaces places = files::RuntimePlaces::FromEnvironment();
  if (!xdgRuntimeDir.isEmpty()) places.xdgRuntimeDir = FromQt(xdgRuntimeDir);
  return FindLocalChannels(FromQt(home), places);
}
LocalChannels ChannelsOf(const QTemporaryDir& home, const QString& xdgRuntimeDir = {}) {
  return ChannelsOf(home.path(), xdgRuntimeDir);
}

// Probes every 200 ms for up to 15 s, and the program counts as up once its single-instance socket
// answers. Each answered probe also tells the running program that another instance asked, as the
// single-instance tests show.
bool Answers(const std::string& single) {
  return SpinUntil([&] { return QtSingleInstance::Ask(single, 200) == QtSingleInstance::Probe::Answered; }, 15000);
}

// True only when the process stops within 10 s with a normal exit and code 0, meaning its
// quit-signal handling ran the closing sequence. A process ended by the signal's default action
// would show as a crash exit.
bool EndsOnSigterm(QProcess& program) {
  kill(pid_t(program.processId()), SIGTERM);
  return SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000) &&
         program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

TEST(Program, RunsAnswersTodayDisplaysAndEndsOnSigterm) {
  QTemporaryDir home;
  // The channel paths are worked out before the start by the same rule the program uses. Without
  // Ok the test would have nothing to reach the program through.
  LocalChannels channels = ChannelsOf(home);
  ASSERT_TRUE(channels.Ok());
  const std::string& single = channels.singleInstance;
  const std::string& today = channels.today;

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  // The guard kills and reaps the program when an assertion returns early, so no process outlives
  // the test.
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });

  // up once it answers as the running instance
  ASSERT_TRUE(Answers(single));

  // Connects as a Today display and sends two TodayMessage frames, with wParam 0 and 1 and lParam
  // 42 in both.
  QLocalSocket display;
  display.connectToServer(ToQt(today));
  ASSERT_TRUE(display.waitForConnected(2000));
  for (uint32_t wParam : {0u, 1u}) {
    auto frame = EncodeTodayFrame({TodayFrameKind::TodayMessage, wParam, 42, {}});
    display.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
  }
  display.flush();
  TodayFrameReader reader;
  std::vector<TodayFrame> frames;
  // Each poll waits up to 50 ms and feeds whatever bytes came to the reader, which may hold a
  // partial frame between polls. It then drains every whole frame, stopping once two have arrived.
  ASSERT_TRUE(SpinUntil([&] {
    display.waitForReadyRead(50);
    QByteArray bytes = display.readAll();
    reader.Feed({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
    while (auto frame = reader.Next()) frames.push_back(*frame);
    return frames.size() >= 2;
  }));
  // The first reply carries the program's process id in lParam. The second is a CopyData frame
  // with a record of exactly kTodayRecordSize bytes.
  EXPECT_EQ(frames[0].lParam, uint32_t(program.processId()));
  EXPECT_EQ(frames[1].kind, TodayFrameKind::CopyData);
  EXPECT_EQ(frames[1].data.size(), kTodayRecordSize);
  // Drops the connection at once, before the signal, so the program shuts down with no display
  // attached.
  display.abort();

  kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QFileInfo::exists(home.path() + "/norv.xml"));  // saved by the closing sequence
  // both channels went with it: nothing stale for the next start
  EXPECT_FALSE(test::Facts(single).exists);
  EXPECT_FALSE(test::Facts(today).exists);
}

TEST(Program, HelpAndVersionPrintAndEndWithoutADisplay) {
  QTemporaryDir home;
  struct Case {
    const char* arg;
    const char* starts;
    bool help;
  };
  // The two help spellings must print text starting with "Usage: norvane", and --version text
  // starting with "Norvane GPS ".
  const Case cases[] = {
      {"--help", "Usage: norvane", true}, {"-h", "Usage: norvane", true}, {"--version", "Norvane GPS ", false}};
  for (const Case& c : cases) {
    QProcess program;
    // no display at all: the text comes before any window is made
    test::StartProgram(program, home.path(), {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                       {QString::fromLatin1(c.arg)});
    ASSERT_TRUE(program.waitForFinished(10000)) << c.arg;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.arg;
    EXPECT_EQ(program.exitCode(), 0) << c.arg;
    QString out = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(QLatin1String(c.starts))) << c.arg << ": " << out.toStdString();
    if (c.help) {
      // The usage text must name the program directory as an absolute path.
      EXPECT_TRUE(out.contains(QDir(home.path()).absolutePath())) << out.toStdString();
    }
  }
  EXPECT_FALSE(QFileInfo::exists(home.path() + "/norv.xml"));  // nothing ran
}

TEST(Program, SigtermEndsItAlsoWhileAStartUpPromptIsOpen) {
  // auto-connect without a GPS to connect to: "GPS Opening failed" waits before the event loop
  QTemporaryDir home;
  QFile file(home.path() + "/norv.xml");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Settings with a single attribute, agc="1", on the norv element.
  file.write("<?xml version=\"1.0\"?>\n<root><cfg><norv agc=\"1\"/></cfg></root>\n");
  file.close();

  QProcess program;
  test::StartProgram(program, home.path());
  ASSERT_TRUE(program.waitForStarted());
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });
  // Waiting for the answer makes sure the signal is sent after start-up has set up its handling,
  // not before.
  ASSERT_TRUE(Answers(ChannelsOf(home).singleInstance));

  kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(SpinUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
  // Even with the prompt open the program exits with code 0.
  EXPECT_EQ(program.exitCode(), 0);
  // Reopens the same file for reading: the setting the test wrote must still be there after the
  // closing sequence.
  file.open(QIODevice::ReadOnly);
  EXPECT_TRUE(file.readAll().contains("agc=\"1\""));  // the settings survive the run
}

TEST(Program, UnderUmask000ItsSocketsAreTheUsersOnly) {
  QTemporaryDir home, runtime;
  LocalChannels channels = ChannelsOf(home, runtime.path());
  QProcess program;
  // The umask is 0 only while the child is being started, since a child inherits the mask of its
  // parent. It is restored right after, so the test's own files are not affected. The sockets must
  // still come out 0600.
  const mode_t old = umask(0);
  test::StartProgram(program, home.path(), {{"XDG_RUNTIME_DIR", runtime.path()}});
  bool started = program.waitForStarted();
  umask(old);
  ASSERT_TRUE(started);
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });
  ASSERT_TRUE(Answers(channels.singleInstance));
  // The Today socket can appear after the single-instance one answers, so its existence is awaited
  // separately before the modes are read.
  ASSERT_TRUE(SpinUntil([&] { return test::Facts(channels.today).socket; }));
  EXPECT_EQ(test::Facts(channels.singleInstance).mode, 0600u);
  EXPECT_EQ(test::Facts(channels.today).mode, 0600u);
  EXPECT_TRUE(EndsOnSigterm(program));
  std::string said = program.readAllStandardError().toStdString();
  EXPECT_EQ(said.find("norvane: "), std::string::npos) << said;  // nothing to say about the channels
}

TEST(Program, ATooLongXdgRuntimeDirIsSaidAndTheFallbackFolderServes) {
  QTemporaryDir home, parent;
  // A last component of 64 'r's makes the XDG runtime folder too long for the channel paths. chmod
  // 0700 gives it the private mode a runtime folder has.
  const QString runtime = parent.path() + "/" + QString(64, 'r');
  ASSERT_TRUE(QDir().mkdir(runtime));
  ASSERT_EQ(chmod(runtime.toLocal8Bit().constData(), 0700), 0);
  LocalChannels channels = ChannelsOf(home, runtime);
  ASSERT_TRUE(channels.Ok());
  // rfind with position 0 tests for a prefix: the channels must have moved to
  // /tmp/norvane-<effective uid>/.
  ASSERT_EQ(channels.singleInstance.rfind("/tmp/norvane-" + std::to_string(geteuid()) + "/", 0), 0u)
      << channels.singleInstance;

  QProcess program;
  test::StartProgram(program, home.path(), {{"XDG_RUNTIME_DIR", runtime}});
  ASSERT_TRUE(program.waitForStarted());
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });
  ASSERT_TRUE(Answers(channels.singleInstance));

  // a second start on the same folder is still caught
  QProcess second;
  // A second start with the same environment finds the first through the fallback socket and exits
  // on its own with code 0.
  test::StartProgram(second, home.path(), {{"XDG_RUNTIME_DIR", runtime}});
  ASSERT_TRUE(second.waitForStarted());
  ASSERT_TRUE(SpinUntil([&] { return second.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(second.exitCode(), 0);

  EXPECT_TRUE(EndsOnSigterm(program));
  std::string said = program.readAllStandardError().toStdString();
  // The first program must say on stderr why it left the XDG folder.
  EXPECT_NE(said.find("norvane: The folder " + FromQt(runtime) + " is too long"), std::string::npos) << said;
}

// --- the user's files ---

std::string ReadAll(const QString& path) {
  QFile file(path);
  // Gives an empty string when the file cannot be opened, so a missing file and an empty one read
  // alike.
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

mode_t ModeOf(const QString& path) {
  struct stat info {};
  // lstat does not follow a symbolic link. The mask 07777 keeps the permission bits together with
  // setuid, setgid and sticky, and a missing path gives 0.
  return lstat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Starts the program, waits until it answers as the running instance, ends it with SIGTERM and
// gives what it said on stderr; empty with a failure when it did not answer or end.
std::string RunUntilSigterm(const QString& home, const QStringList& arguments = {}, mode_t umaskWhileStarting = 077) {
  QProcess program;
  // Only the start runs under the given umask (077 by default), and the test's own mask comes back
  // right after.
  const mode_t old = umask(umaskWhileStarting);
  test::StartProgram(program, home, {}, arguments);
  bool started = program.waitForStarted();
  umask(old);
  EXPECT_TRUE(started);
  auto stop = qScopeGuard([&] {
    if (program.state() != QProcess::NotRunning) program.kill(), program.waitForFinished();
  });
  // EXPECT rather than ASSERT lets the function still return stderr. The guard kills the program
  // when it did not end.
  EXPECT_TRUE(Answers(ChannelsOf(home).singleInstance)) << "the program does not answer";
  EXPECT_TRUE(EndsOnSigterm(program)) << "SIGTERM did not end it";
  return program.readAllStandardError().toStdString();
}

TEST(Program, OutsideFilesThatCannotBeUsedAreToldAndItStaysResponsive) {
  QTemporaryDir home, other;
  const QString fifo = other.path() + "/track.log", huge = other.path() + "/huge.log",
                file = other.path() + "/home-file";
  // A named pipe with nothing to write into it, so opening it for reading would block.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  QFile(huge).open(QIODevice::WriteOnly);
  // 65 << 20 bytes is 65 MB, one above the 64 MB limit the message names. resize makes a sparse
  // file, so no disk space is used.
  ASSERT_TRUE(QFile(huge).resize(qint64(65) << 20));  // sparse
  QFile homeFile(file);
  ASSERT_TRUE(homeFile.open(QIODevice::WriteOnly));
  homeFile.write("mine");
  homeFile.close();
  struct Case {
    QString home;
    QStringList arguments;
    std::vector<std::string> said;
  };
  // Appended to every -log message: the program falls back to its built-in list.
  const std::string builtIn = " The built-in simulation list is used.";
  const std::string notAFolder = "The folder " + FromQt(file) + " is not a folder.";
  const Case cases[] = {
      // a FIFO would hold the start in open() before the window exists; /dev/zero would fill the memory
      {home.path(),
       {"-log", fifo},
       {"The -log file was not loaded: " + FromQt(fifo) + " is not a regular file but a FIFO." + builtIn}},
      {home.path(),
       {"-log", "/dev/zero"},
       {"The -log file was not loaded: /dev/zero is not a regular file but a device." + builtIn}},
      {home.path(),
       {"-log", huge},
       {"The -log file was not loaded: " + FromQt(huge) + " is larger than 64 MB." + builtIn}},
      // NORVANE_HOME naming a regular file: said at the start, and at the end that nothing was saved
      {file,
       {},
       {notAFolder + " The program does not use it: it runs on its default settings and saves nothing there.",
        "The settings were not saved to " + FromQt(file) + "/norv.xml. " + notAFolder}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FromQt(c.arguments.join(' ') + " " + c.home));
    const std::string said = RunUntilSigterm(c.home, c.arguments);
    // Each expected message must appear whole, prefixed "norvane: " and ending in a newline.
    for (const std::string& line : c.said) EXPECT_NE(said.find("norvane: " + line + "\n"), std::string::npos) << said;
  }
  // Using the regular file as NORVANE_HOME must leave its content "mine" untouched.
  EXPECT_EQ(ReadAll(file), "mine");
}

TEST(Program, AFreshFolderIsPrivateAndANorvXmlThatIsNoXmlIsKeptAside) {
  QTemporaryDir parent;
  const QString home = parent.path() + "/norvane";  // missing: the program makes it
  // Under umask 0 the modes 0700 and 0600 can only come from the program itself. A first run on a
  // fresh folder says nothing on stderr.
  std::string said = RunUntilSigterm(home, {}, 0);
  EXPECT_EQ(ModeOf(home), 0700u);
  EXPECT_EQ(ModeOf(home + "/norv.xml"), 0600u);
  EXPECT_EQ(said.find("norvane: "), std::string::npos) << said;

  QFile norv(home + "/norv.xml");
  // Replaces the saved settings with text that is not XML, for a second run under the default
  // umask.
  ASSERT_TRUE(norv.open(QIODevice::WriteOnly | QIODevice::Truncate));
  norv.write("this is not xml");
  norv.close();
  said = RunUntilSigterm(home);
  const std::string path = FromQt(home) + "/norv.xml";
  EXPECT_NE(said.find("norvane: " + path + " is not an XML document. It was moved to " + path +
                      ".bad, and a new norv.xml is begun with the default settings.\n"),
            std::string::npos)
      << said;
  // The bad content is kept byte for byte in norv.xml.bad.
  EXPECT_EQ(ReadAll(home + "/norv.xml.bad"), "this is not xml");
  // The new norv.xml begins with the XML declaration.
  EXPECT_EQ(ReadAll(home + "/norv.xml").rfind("<?xml", 0), 0u);  // the new one, saved at the end
}

TEST(Program, ASaveThatFailsAtExitSaysSo) {
  QTemporaryDir home;
  const QString path = home.path() + "/norv.xml";
  QFile norv(path);
  ASSERT_TRUE(norv.open(QIODevice::WriteOnly));
  // CRLF line ends make the comparison at the end check every byte, line ends included.
  norv.write("<?xml version=\"1.0\"?>\r\n<root><cfg><norv smv=\"2\"/></cfg></root>\r\n");
  norv.close();
  // A read-only file makes the save at exit fail, and the message must name both the target and
  // the reason.
  ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0444), 0);
  const std::string said = RunUntilSigterm(home.path());
  EXPECT_NE(
      said.find("norvane: The settings were not saved to " + FromQt(path) + ". " + FromQt(path) + " is read-only.\n"),
      std::string::npos)
      << said;
  // The refused save leaves the file exactly as it was written.
  EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\"?>\r\n<root><cfg><norv smv=\"2\"/></cfg></root>\r\n");
}

}  // namespace
}  // namespace norvane
