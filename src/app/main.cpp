// The norvane program: one window per program directory, the platform adapters, the program's
// logic, the Today channel and the event loop.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_platform.h"
#include "app/main_window_logic.h"
#include "app/single_instance.h"
#include "gps/gpsd_address.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_single_instance.h"
#include "platform/qt/qt_today_server.h"
#include "settings/program_dir.h"

namespace norvane {
namespace {

// What the user is told about the local channels and about their files (the program folder,
// norv.xml, the -log file): every sentence on stderr; those about a channel that is off and those
// about the files also in a box over the window, which does not hold up the start.
struct ChannelNotes {
  std::string shown;
  void Say(const std::string& text, bool show) {
    std::fprintf(stderr, "norvane: %s\n", text.c_str());
    if (show) shown += (shown.empty() ? "" : "\n\n") + text;
  }
  // Shows what was said since the last showing.
  void Show(QWidget* window) {
    if (shown.empty()) return;
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("NORV DEBUG"), ToQt(shown), QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);  // the window stays usable beside it
    box->show();
    shown.clear();
  }
  // After the event loop: a box that waits to be read (a signal closes it, see the quit handler).
  void ShowAndWait() {
    if (shown.empty()) return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("NORV DEBUG"), ToQt(shown), QMessageBox::Ok);
    shown.clear();
    box.exec();
  }
};

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt took the user's locale; "%f" and atof must keep the decimal point
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Norvane GPS"));
  QApplication::setQuitOnLastWindowClosed(false);  // the window's destruction ends the run

  std::vector<std::string> args(argv + 1, argv + argc);  // what Qt left of the command line
  const ProgramFolder folder = FindProgramFolder();
  const std::string& programDir = folder.path;

  // the sockets of both channels live in the user's private runtime folder
  LocalChannels channels = FindLocalChannels(programDir, files::RuntimePlaces::FromEnvironment());
  ChannelNotes notes;
  for (const std::string& note : folder.notes) notes.Say(note, true);
  for (const std::string& note : channels.notes) notes.Say(note, !channels.Ok());
  QtSingleInstance instance(channels.singleInstance);
  if (channels.Ok()) {
    QtSingleInstance::Claim claim = instance.ClaimOrFind();
    if (claim == QtSingleInstance::Claim::AnotherRunning) return 0;
    if (claim == QtSingleInstance::Claim::Unprotected) notes.Say(instance.Why(), true);
  }
  auto sayLater = [](const std::string& note) { std::fprintf(stderr, "norvane: %s\n", note.c_str()); };
  instance.onNote = sayLater;

  QtMainWindow window;
  DesktopPlatform desktop(window);
  Platform platform = desktop.Get();

  // What the program tells about the user's files: with the notes above while it starts, in a
  // box of its own while it runs, and at the end in a box that waits, unless a signal ended the
  // run (a logout must not wait on a box).
  enum class Stage { kStarting, kRunning, kEnding } stage = Stage::kStarting;
  bool endedBySignal = false;
  auto tell = [&](const std::string& text) {
    notes.Say(text, true);
    if (stage == Stage::kRunning) notes.Show(&window);
    if (stage == Stage::kEnding) {
      if (endedBySignal) notes.shown.clear();
      notes.ShowAndWait();
    }
  };
  MainWindowLogic logic = MakeMainWindowLogic(
      platform, window, programDir, args,
      [&desktop](const XMLDocument& document) {
        GpsdAddress gpsd = ReadGpsdAddress(document);
        desktop.location.SetAddress(gpsd.host, gpsd.port);
      },
      tell);
  instance.onSecondInstance = [&window] { window.SecondInstance(); };

  window.onDestroyed = [] { QCoreApplication::quit(); };
  // Ctrl+C or a logout runs the closing sequence (the settings are saved); the window ends even
  // when the logic would keep it. Open prompts are closed first (answered as cancelled), so that
  // a prompt of the start-up, before the event loop runs, cannot hold the program up.
  InstallQuitSignals([&window, &endedBySignal](int) {
    endedBySignal = true;
    for (int i = 0; i < 16; ++i) {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->close()) break;
    }
    window.close();
    if (!window.IsDestroyed()) window.Destroy();
  });
  // Today displays take an open channel as the sign that the program runs: it opens only once a
  // signal would run the closing sequence
  QtTodayServer today(channels.today, uint32_t(QCoreApplication::applicationPid()), desktop.clock, [&logic] {
    TodayStatusInput input = logic.todayInput ? logic.todayInput() : TodayStatusInput{};
    return EncodeTodayStatus(BuildTodayStatus(input));
  });
  today.onNote = sayLater;
  // without it the program runs on, unseen by Today displays (it tries again every second)
  if (channels.Ok() && !today.Listen()) notes.Say(today.Why(), true);

  window.show();
  notes.Show(&window);
  stage = Stage::kRunning;
  window.Attach(*logic.events);
  if (logic.start && !window.IsDestroyed()) logic.start();
  if (!window.IsDestroyed()) app.exec();

  // a reader thread blocked in a Send must not hold up the program's shutdown
  desktop.uiThread.Close();
  stage = Stage::kEnding;
  if (logic.shutdown) logic.shutdown();
  return 0;
}

}  // namespace
}  // namespace norvane

int main(int argc, char** argv) {
  // --help and --version answer before anything else starts (no display needed)
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (norvane::FindInfoRequest(args)) {
    case norvane::InfoRequest::Help:
      std::fputs(norvane::UsageText(norvane::ProgramDirectory()).c_str(), stdout);
      return 0;
    case norvane::InfoRequest::Version:
      std::fputs(norvane::VersionText().c_str(), stdout);
      return 0;
    case norvane::InfoRequest::None:
      break;
  }
  return norvane::Run(argc, argv);
}
