#include "platform/qt/qt_today_server.h"

#include <QLocalSocket>
#include <QTimer>

#include "platform/clock.h"
#include "platform/qt/qt_local_listener.h"

namespace norvane {

namespace {

// About fifty records waiting for a display that does not read.
constexpr qint64 kMaxUnread = 64 * 1024;
constexpr int kCheckMs = 1000;

}  // namespace

QtTodayServer::QtTodayServer(std::string path, uint32_t mainWindowId, Clock& clock,
                             std::function<TodayRecordBytes()> buildRecord)
    : path_(std::move(path)),
      clock_(clock),
      buildRecord_(std::move(buildRecord)),
      feed_(mainWindowId),
      listener_(std::make_unique<QtLocalListener>(path_)),
      sockets_(new QObject) {
  listener_->onConnection = [this](QLocalSocket* socket) { Accept(socket); };
  listener_->onFailed = [this](const std::string& why) {
    why_ = why + " Today displays cannot reach this program until it listens again.";
    lastListened_ = false;
    if (onNote) onNote(why_);
  };
}

QtTodayServer::~QtTodayServer() {
  check_.reset();
  // the sockets must not call back while they go
  for (auto& [id, connection] : connections_) QObject::disconnect(connection.socket, nullptr, nullptr, nullptr);
  connections_.clear();
  sockets_.reset();
  listener_.reset();
}

bool QtTodayServer::Listening() const {
  return listener_->Listening();
}

int QtTodayServer::Refused() const {
  return listener_->Refused();
}

bool QtTodayServer::Listen() {
  if (!check_) {
    check_ = std::make_unique<QTimer>();
    QObject::connect(check_.get(), &QTimer::timeout, check_.get(), [this] { Check(); });
    check_->start(kCheckMs);
  }
  std::string why;
  if (listener_->ListenReplacingDead(why) == QtLocalListener::Result::Listening) {
    why_.clear();
    return true;
  }
  why_ = why + " Today displays cannot reach this program.";
  return false;
}

void QtTodayServer::Check() {
  const uint32_t now = clock_.TickCount();
  std::vector<int> late;
  for (auto& [id, connection] : connections_)
    if (connection.reader.PartialOlderThan(now, kTodayPartialFrameTimeoutMs)) late.push_back(id);
  for (int id : late) Drop(id);

  if (!check_ || listener_->Bound()) return;
  bool listening = Listen();
  if (onNote && (listening || lastListened_))  // a failure is told once, not every second
    onNote(listening ? "The Today channel " + path_ + " was lost and is made again." : why_);
  lastListened_ = listening;
}

void QtTodayServer::Accept(QLocalSocket* socket) {
  socket->setParent(sockets_.get());
  if (connections_.size() >= kTodayMaxConnections) {
    // the oldest connection that is not the display goes; the display stays reachable
    for (auto& [id, connection] : connections_) {
      if (feed_.DisplayConnection() != id) {
        Drop(id);
        break;
      }
    }
  }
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

void QtTodayServer::Drop(int id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  QLocalSocket* socket = found->second.socket;
  connections_.erase(found);
  QObject::disconnect(socket, nullptr, nullptr, nullptr);
  socket->abort();
  socket->deleteLater();
}

void QtTodayServer::Read(int id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  QByteArray bytes = found->second.socket->readAll();
  found->second.reader.Feed({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())},
                            clock_.TickCount());
  // looked up again for each frame: nothing here may count on an entry surviving a write
  for (;;) {
    found = connections_.find(id);
    if (found == connections_.end()) return;
    std::optional<TodayFrame> frame = found->second.reader.Next();
    if (!frame) break;
    if (frame->kind != TodayFrameKind::TodayMessage) continue;  // displays only send Today messages
    auto send = feed_.OnTodayMessage(id, frame->wParam, frame->lParam, buildRecord_);
    if (!send) continue;
    auto target = connections_.find(send->connection);
    if (target == connections_.end()) continue;  // that display has gone: the record reaches nobody
    // a display that asks and never reads must not make the program's memory grow
    if (target->second.socket->bytesToWrite() > kMaxUnread) continue;
    target->second.socket->write(reinterpret_cast<const char*>(send->bytes.data()), qint64(send->bytes.size()));
  }
  if (found->second.reader.Failed()) Drop(id);
}

}  // namespace norvane
