#pragma once

#include <sys/types.h>

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace norvane {

// The user id of the process at the other end of a connected local socket (SO_PEERCRED: the
// client's at connect, the server's at listen), or -1 when it cannot be told.
long LocalPeerUid(qintptr fd);

// A listening local socket (AF_UNIX, stream) at a path in the private runtime folder, which hands
// on only connections of processes of its own user: others are closed unread. GUI thread only
// (its notifier and callbacks run there; nothing is shared with other threads).
class QtLocalListener {
 public:
  enum class Result {
    Listening,
    InUse,   // something is at the path (a live program, a dead socket, another user's file)
    Failed,  // the socket cannot be made (why tells)
  };

  // `uid` is the user whose peers are taken; the effective user id when -1.
  explicit QtLocalListener(std::string path, long uid = -1);
  ~QtLocalListener();  // Close()

  // Binds and listens; the socket file is made 0600 whatever the umask. Removes nothing.
  Result Listen(std::string& why);
  // As Listen, but a socket file of the user's own that nobody listens on (a program that died)
  // is removed first. Anything else at the path stays: a live socket is InUse, another user's
  // socket or a file that is not a socket is InUse with why saying so.
  Result ListenReplacingDead(std::string& why);

  bool Listening() const { return fd_ >= 0; }
  // True while listening and the socket file at the path is still the one this listener made.
  bool Bound() const;
  // Stops listening; removes the socket file when it is still the one this listener made.
  void Close();
  const std::string& Path() const { return path_; }
  long Uid() const { return uid_; }
  // Connections closed because their peer was another user (or could not be told).
  int Refused() const { return refused_; }

  // A connection of the user's own: a connected socket without parent, owned by the callee.
  std::function<void(QLocalSocket*)> onConnection;
  // The listening socket failed and was closed (why says how); listen again to go on. Running out
  // of file descriptors is not a failure: accepting pauses for a moment and then goes on.
  std::function<void(const std::string&)> onFailed;

 private:
  void Accept();

  std::string path_;
  long uid_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  int refused_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<QTimer> resume_;
};

}  // namespace norvane
