#pragma once

#include <functional>
#include <memory>
#include <string>

class QObject;
class QTimer;

namespace norvane {

class QtLocalListener;

// One running program per program directory, over a local socket in the private runtime folder
// (app/single_instance.h finds its path). The running program answers 0xFEFEFEFE to connections
// of its own user only and is told through onSecondInstance; a starting program trusts the answer
// only from a program of its own user. GUI thread only.
class QtSingleInstance {
 public:
  enum class Claim {
    First,           // this program listens now
    AnotherRunning,  // a running program of this user answered: exit with 0
    Unprotected,     // neither: run on without the check (Why() says why, for the user)
  };
  enum class Probe {
    Answered,  // a program of this user answered 0xFEFEFEFE
    Silent,    // a program of this user took the connection but did not answer
    NoServer,  // nobody listens
    Foreign,   // another user's process listens: its answer is not read
  };

  // `path` is the socket's path; empty when there is no private folder for it.
  explicit QtSingleInstance(std::string path);
  ~QtSingleInstance();

  // Listens, or finds the program that does. A socket file of the user's own left behind by a
  // program that ended is removed; one of another user, or a live silent one, is left alone.
  Claim ClaimOrFind(int timeoutMs = 2000);
  bool Listening() const;
  const std::string& Why() const { return why_; }

  // Listens again when the socket failed or its file was removed (a cleaner of temporary
  // folders); a timer of its own calls it every few seconds while this program is the first.
  // False when listening again failed (Why() says why).
  bool Check();

  // Asks the program listening at `path`, blocking up to `timeoutMs` for each step. `peerUid`
  // gets the listener's user id when one was reached.
  static Probe Ask(const std::string& path, int timeoutMs, long* peerUid = nullptr);

  // Told on the GUI thread after a starting program of this user was answered.
  std::function<void()> onSecondInstance;
  // Told on the GUI thread when Check made the socket again or could not (a sentence for the user).
  std::function<void(const std::string&)> onNote;

 private:
  void TakeConnections();

  std::string path_;
  std::unique_ptr<QtLocalListener> listener_;
  std::unique_ptr<QObject> answered_;  // parent of the connections being answered
  std::unique_ptr<QTimer> check_;
  std::string why_;
  bool lastCheckListened_ = true;
};

}  // namespace norvane
