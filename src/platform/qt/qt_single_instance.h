#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace norvane {

// One running program per program directory, over a local socket (app/single_instance.h names
// it). The running program answers every connection with 0xFEFEFEFE and is told through
// onSecondInstance; a starting program that reads the answer exits.
class QtSingleInstance {
 public:
  enum class Claim {
    First,           // this program listens now
    AnotherRunning,  // a running program answered: exit with 0
    Unprotected,     // neither (the channel cannot be made): run on without the check
  };
  enum class Probe { Answered, Silent, NoServer };

  explicit QtSingleInstance(QString name);
  ~QtSingleInstance();

  // Listens, or finds the program that does. A socket left behind by a program that ended without
  // removing it is cleared. One that takes connections but does not answer within `timeoutMs`
  // belongs to a live (busy) program: it stays, and the claim is Unprotected.
  Claim ClaimOrFind(int timeoutMs = 2000);
  bool Listening() const;

  // Asks the program listening on `name`, blocking up to `timeoutMs` for each step.
  static Probe Ask(const QString& name, int timeoutMs);

  // Told on the GUI thread after a starting program was answered.
  std::function<void()> onSecondInstance;

 private:
  bool Listen();

  QString name_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace norvane
