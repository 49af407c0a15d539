/*
 * Routes SIGINT, SIGTERM and SIGHUP into the Qt event loop. The handler writes the signal number
 * as one byte into a socket pair, and a QSocketNotifier on the read end calls the stored function.
 * writeEnd, handler and notifier are shared by the whole process, and the pair is made only once.
 */
#include "platform/qt/qt_quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace norvane {

namespace {

int writeEnd = -1;

void OnSignal(int number) {
  // errno is saved and restored because write may change it under the code the signal interrupted.
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t written = write(writeEnd, &byte, 1);  // only async-signal-safe calls here
  errno = saved;
}

}  // namespace

bool InstallQuitSignals(std::function<void(int)> onSignal) {
  static std::function<void(int)> handler;
  static QSocketNotifier* notifier = nullptr;
  handler = std::move(onSignal);

  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  // Going back to the default actions keeps the socket pair and notifier for a later install.
  if (!handler) {
    action.sa_handler = SIG_DFL;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
    return true;
  }
  if (!notifier) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    fcntl(fds[1], F_SETFL, O_NONBLOCK);  // a burst of signals must not block the handler
    writeEnd = fds[1];
    notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd = fds[0]] {
      unsigned char byte = 0;
      if (read(readEnd, &byte, 1) == 1 && handler) handler(byte);
    });
  }
  action.sa_handler = OnSignal;
  // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
  return true;
}

}  // namespace norvane
