#include "platform/qt/qt_single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/single_instance.h"

namespace norvane {

QtSingleInstance::QtSingleInstance(QString name) : name_(std::move(name)) {}

QtSingleInstance::~QtSingleInstance() = default;

bool QtSingleInstance::Listening() const {
  return server_ && server_->isListening();
}

bool QtSingleInstance::Listen() {
  // No socket options: with them Qt binds elsewhere and renames the socket into place, which
  // would silently take the name of a running program. A plain bind fails on a taken name.
  server_ = std::make_unique<QLocalServer>();
  if (!server_->listen(name_)) {
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      auto answer = EncodeLe32(kSingleInstanceAnswer);
      socket->write(reinterpret_cast<const char*>(answer.data()), qint64(answer.size()));
      socket->disconnectFromServer();  // after the answer has gone out
      if (onSecondInstance) onSecondInstance();
    }
  });
  return true;
}

QtSingleInstance::Claim QtSingleInstance::ClaimOrFind(int timeoutMs) {
  if (Listen()) return Claim::First;
  switch (Ask(name_, timeoutMs)) {
    case Probe::Answered:
      return Claim::AnotherRunning;
    case Probe::Silent:
      return Claim::Unprotected;
    case Probe::NoServer:
      QLocalServer::removeServer(name_);  // a stale socket
      return Listen() ? Claim::First : Claim::Unprotected;
  }
  return Claim::Unprotected;
}

QtSingleInstance::Probe QtSingleInstance::Ask(const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return Probe::NoServer;
  QDeadlineTimer deadline(timeoutMs);
  QByteArray answer;
  while (answer.size() < 4 && !deadline.hasExpired()) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime()))) break;
    answer += socket.read(4 - answer.size());
  }
  if (answer.size() < 4) answer += socket.read(4 - answer.size());  // what came with a disconnect
  socket.abort();
  auto* bytes = reinterpret_cast<const uint8_t*>(answer.constData());
  return IsSingleInstanceAnswer({bytes, size_t(answer.size())}) ? Probe::Answered : Probe::Silent;
}

}  // namespace norvane
