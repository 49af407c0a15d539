/*
 * Decides at start whether this program is the first of its user. ClaimOrFind tries to listen on
 * the socket path and, when the path is in use, asks the listener through Ask. The first program
 * then answers each connection in TakeConnections and starts a timer whose Check listens again if
 * the socket is lost. why_ holds the sentence for the user after an unprotected claim or a failed
 * Check.
 */
#include "platform/qt/qt_single_instance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTimer>

#include "app/single_instance.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_local_listener.h"

namespace norvane {

namespace {

constexpr const char* kOff = " This program starts without the single-instance check.";
constexpr int kCheckMs = 5000;

}  // namespace

QtSingleInstance::QtSingleInstance(std::string path)
    : path_(std::move(path)), listener_(std::make_unique<QtLocalListener>(path_)), answered_(new QObject) {}

QtSingleInstance::~QtSingleInstance() {
  listener_.reset();
  answered_.reset();
}

bool QtSingleInstance::Listening() const {
  return listener_->Listening();
}

void QtSingleInstance::TakeConnections() {
  listener_->onConnection = [this](QLocalSocket* socket) {
    // Parenting each socket to answered_ means any socket still open is deleted along with it.
    socket->setParent(answered_.get());
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto answer = EncodeLe32(kSingleInstanceAnswer);
    socket->write(reinterpret_cast<const char*>(answer.data()), qint64(answer.size()));
    socket->disconnectFromServer();  // after the answer has gone out
    if (onSecondInstance) onSecondInstance();
  };
  if (!check_) {
    check_ = std::make_unique<QTimer>();
    QObject::connect(check_.get(), &QTimer::timeout, check_.get(), [this] { Check(); });
    check_->start(kCheckMs);
  }
}

QtSingleInstance::Claim QtSingleInstance::ClaimOrFind(int timeoutMs) {
  why_.clear();
  if (path_.empty()) {
    why_ = std::string("There is no private folder for the single-instance socket.") + kOff;
    return Claim::Unprotected;
  }
  std::string why;
  QtLocalListener::Result result = listener_->Listen(why);
  // twice: a program that starts at the same moment may take the path between the two looks
  for (int round = 0; round < 2 && result == QtLocalListener::Result::InUse; ++round) {
    long peer = -1;
    switch (Ask(path_, timeoutMs, &peer)) {
      case Probe::Answered:
        return Claim::AnotherRunning;
      case Probe::Silent:
        why_ = "The program listening at " + path_ + " does not answer." + kOff;
        return Claim::Unprotected;
      case Probe::Foreign:
        why_ = "The socket " + path_ + " is held by a program of another user (user id " + std::to_string(peer) +
               "); it is not trusted." + kOff;
        return Claim::Unprotected;
      case Probe::NoServer:
        break;
    }
    result = listener_->ListenReplacingDead(why);
  }
  if (result == QtLocalListener::Result::Listening) {
    TakeConnections();
    return Claim::First;
  }
  why_ = why + kOff;
  return Claim::Unprotected;
}

bool QtSingleInstance::Check() {
  // check_ exists only after TakeConnections, so a program that never claimed the socket always
  // gets true here.
  if (!check_ || listener_->Bound()) return true;  // only the first program keeps its socket up
  std::string why;
  bool listening = listener_->ListenReplacingDead(why) == QtLocalListener::Result::Listening;
  if (!listening) why_ = why + " A second start of the program is not caught.";
  // Starting with lastCheckListened_ true, checks that fail, fail, then succeed give a note, then
  // nothing, then a note.
  if (onNote && (listening || lastCheckListened_))  // a failure is told once, not every round
    onNote(listening ? "The single-instance socket " + path_ + " was lost and is made again." : why_);
  lastCheckListened_ = listening;
  return listening;
}

QtSingleInstance::Probe QtSingleInstance::Ask(const std::string& path, int timeoutMs, long* peerUid) {
  QLocalSocket socket;
  socket.connectToServer(ToQt(path));
  if (!socket.waitForConnected(timeoutMs)) return Probe::NoServer;
  long peer = LocalPeerUid(socket.socketDescriptor());
  if (peerUid) *peerUid = peer;
  // A listener of another user is cut off before any of its bytes are read.
  if (peer != static_cast<long>(geteuid())) {
    socket.abort();
    return Probe::Foreign;
  }
  // The reply gets its own deadline after the connect, so the whole ask can take about twice
  // timeoutMs.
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
