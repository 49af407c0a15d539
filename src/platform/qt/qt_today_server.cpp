#include "platform/qt/qt_today_server.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace norvane {

namespace {

// About fifty records waiting for a display that does not read.
constexpr qint64 kMaxUnread = 64 * 1024;

}  // namespace

QtTodayServer::QtTodayServer(QString name, uint32_t mainWindowId, std::function<TodayRecordBytes()> buildRecord)
    : name_(std::move(name)), buildRecord_(std::move(buildRecord)), feed_(mainWindowId) {}

QtTodayServer::~QtTodayServer() {
  // the sockets are the server's children and go with it; they must not call back meanwhile
  for (auto& [id, connection] : connections_) QObject::disconnect(connection.socket, nullptr, nullptr, nullptr);
  connections_.clear();
}

bool QtTodayServer::Listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);  // the fix is nobody else's business
  QLocalServer::removeServer(name_);
  if (!server_->listen(name_)) {
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { Accept(); });
  return true;
}

void QtTodayServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    int id = nextId_++;
    connections_[id].socket = socket;
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, id] { Read(id); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, id] {
      auto found = connections_.find(id);
      if (found == connections_.end()) return;
      found->second.socket->deleteLater();
      connections_.erase(found);
    });
    if (socket->bytesAvailable() > 0) Read(id);
  }
}

void QtTodayServer::Read(int id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = found->second;
  QByteArray bytes = connection.socket->readAll();
  connection.reader.Feed({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
  while (auto frame = connection.reader.Next()) {
    if (frame->kind != TodayFrameKind::TodayMessage) continue;  // displays only send Today messages
    auto send = feed_.OnTodayMessage(id, frame->wParam, frame->lParam, buildRecord_);
    if (!send) continue;
    auto target = connections_.find(send->connection);
    if (target == connections_.end()) continue;  // that display has gone: the record reaches nobody
    // a display that asks and never reads must not make the program's memory grow
    if (target->second.socket->bytesToWrite() > kMaxUnread) continue;
    target->second.socket->write(reinterpret_cast<const char*>(send->bytes.data()), qint64(send->bytes.size()));
  }
  // `connection` may not be used past a write: a write never removes entries, but stay safe
  found = connections_.find(id);
  if (found != connections_.end() && found->second.reader.Failed()) found->second.socket->disconnectFromServer();
}

}  // namespace norvane
