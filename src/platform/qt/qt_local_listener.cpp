/*
 * Listens on a Unix-domain stream socket at a file path and hands on only connections whose peer
 * runs as the listener's user. Listen binds, makes the file 0600 and listens, recording the file's
 * device and inode so that Bound and Close can tell whether the file at the path is still theirs
 * before unlinking it. ListenReplacingDead removes a same-user socket file only after a connect
 * probe is refused. A QSocketNotifier runs Accept on the GUI thread, which closes foreign peers,
 * pauses while descriptors run out and reports other errors through onFailed.
 */
#include "platform/qt/qt_local_listener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "files/runtime_folder.h"

namespace norvane {
namespace {

// Accepting waits this long after the process ran out of file descriptors.
constexpr int kPauseMs = 100;
// Connections taken per wake-up of the notifier, so that a flood cannot hold up the GUI thread.
constexpr int kAcceptsPerWake = 64;

std::string Errno(int error) {
  return std::strerror(error);
}

bool Address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() > files::kMaxSocketPath) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Whether a program listens on the socket file at `path` (connect does not wait: a full backlog
// counts as listening).
enum class Liveness { Live, Dead, Unknown };
Liveness Probe(const std::string& path, std::string& why) {
  sockaddr_un address;
  if (!Address(path, address)) return Liveness::Unknown;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    int error = errno;
    why = Errno(error);
    return Liveness::Unknown;
  }
  int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int error = errno;
  close(fd);
  // A non-blocking connect gives EAGAIN when the listener's backlog is full, or EINPROGRESS;
  // either way a process holds the socket, so it counts as live.
  if (result == 0 || error == EAGAIN || error == EINPROGRESS) return Liveness::Live;
  // Refused means the file is there but nothing listens on it; other errors, such as EACCES, leave
  // the state Unknown.
  if (error == ECONNREFUSED) return Liveness::Dead;
  why = Errno(error);
  return Liveness::Unknown;
}

}  // namespace

long LocalPeerUid(qintptr fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // A failed or short read gives -1, which never equals uid_, since the constructor turns a
  // negative uid into the effective user id.
  if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) return -1;
  return static_cast<long>(credentials.uid);
}

QtLocalListener::QtLocalListener(std::string path, long uid)
    : path_(std::move(path)), uid_(uid < 0 ? static_cast<long>(geteuid()) : uid) {}

QtLocalListener::~QtLocalListener() {
  Close();
}

QtLocalListener::Result QtLocalListener::Listen(std::string& why) {
  // Closing first means a repeated Listen releases the old descriptor and socket file.
  Close();
  sockaddr_un address;
  if (!Address(path_, address)) {
    why = "The socket path " + path_ + " is too long (at most " + std::to_string(files::kMaxSocketPath) + " bytes).";
    return Result::Failed;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    int error = errno;
    why = "The socket " + path_ + " cannot be made: " + Errno(error) + ".";
    return Result::Failed;
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    if (error == EADDRINUSE) {
      why = "The socket path " + path_ + " is taken.";
      return Result::InUse;
    }
    why = "The socket " + path_ + " cannot be made: " + Errno(error) + ".";
    return Result::Failed;
  }
  // Only the user may connect, whatever the umask (the folder is closed to others as well).
  // Nobody can connect before listen, and nobody else can replace the file in the private folder.
  struct stat info {};
  // lstat checks that the path now holds a socket and not a symlink; its device and inode, saved
  // below, identify this listener's file.
  bool made = lstat(path_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
  if (!made || chmod(path_.c_str(), 0600) != 0 || listen(fd, SOMAXCONN) != 0) {
    int error = errno;
    if (made) unlink(path_.c_str());
    close(fd);
    why = "The socket " + path_ + " cannot be made: " + Errno(error) + ".";
    return Result::Failed;
  }
  fd_ = fd;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  notifier_ = std::make_unique<QSocketNotifier>(qintptr(fd_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Accept(); });
  return Result::Listening;
}

QtLocalListener::Result QtLocalListener::ListenReplacingDead(std::string& why) {
  Result result = Listen(why);
  if (result != Result::InUse) return result;
  struct stat info {};
  if (lstat(path_.c_str(), &info) != 0) {
    int error = errno;
    // The file disappeared between the failed bind and lstat, so one more plain Listen can
    // succeed.
    if (error == ENOENT) return Listen(why);  // gone meanwhile
    why = "The socket path " + path_ + " cannot be checked: " + Errno(error) + ".";
    return Result::Failed;
  }
  if (!S_ISSOCK(info.st_mode)) {
    why = path_ + " is not a socket; it is left as it is.";
    return Result::InUse;
  }
  if (static_cast<long>(info.st_uid) != uid_) {
    why = "The socket file " + path_ + " belongs to another user (user id " + std::to_string(info.st_uid) +
          "); it is not removed.";
    return Result::InUse;
  }
  std::string probeWhy;
  switch (Probe(path_, probeWhy)) {
    case Liveness::Live:
      why = "A running program listens at " + path_ + ".";
      return Result::InUse;
    case Liveness::Unknown:
      why = "The socket file " + path_ + " cannot be checked: " + probeWhy + ".";
      return Result::InUse;
    case Liveness::Dead:
      break;
  }
  // a program of the user's that ended without removing its socket
  if (unlink(path_.c_str()) != 0 && errno != ENOENT) {
    int error = errno;
    why = "The old socket file " + path_ + " cannot be removed: " + Errno(error) + ".";
    return Result::Failed;
  }
  return Listen(why);
}

bool QtLocalListener::Bound() const {
  struct stat info {};
  // Comparing device and inode keeps a file put at the same path later by another program from
  // being taken for this one.
  return fd_ >= 0 && lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void QtLocalListener::Close() {
  if (resume_) resume_->stop();
  notifier_.reset();
  if (fd_ < 0) return;
  if (Bound()) unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
}

void QtLocalListener::Accept() {
  // At most kAcceptsPerWake connections per wake; the rest wait in the backlog. The fd_ check ends
  // the loop if a callback closed the listener.
  for (int i = 0; i < kAcceptsPerWake && fd_ >= 0; ++i) {
    int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      int error = errno;
      // These errors concern only one connection, so the loop goes on with the next.
      if (error == EINTR || error == ECONNABORTED || error == EPROTO) continue;
      if (error == EAGAIN || error == EWOULDBLOCK) return;
      if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
        // the connection waits in the backlog until descriptors are free again
        notifier_->setEnabled(false);
        if (!resume_) {
          resume_ = std::make_unique<QTimer>();
          resume_->setSingleShot(true);
          QObject::connect(resume_.get(), &QTimer::timeout, resume_.get(), [this] {
            if (notifier_) notifier_->setEnabled(true);
          });
        }
        resume_->start(kPauseMs);
        return;
      }
      std::string why = "The socket " + path_ + " failed: " + Errno(error) + ".";
      // Closed before the callback, so onFailed finds the listener closed and may call Listen
      // again.
      Close();
      if (onFailed) onFailed(why);
      return;
    }
    // A peer whose uid cannot be read (-1) is refused as well, and counted in refused_.
    if (LocalPeerUid(fd) != uid_) {  // another user's process: not a word to it
      close(fd);
      ++refused_;
      continue;
    }
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
      delete socket;
      close(fd);
      continue;
    }
    if (onConnection) {
      onConnection(socket);
    } else {
      // With no handler, deleting the socket ends the connection.
      delete socket;
    }
  }
}

}  // namespace norvane
