/*
 * Shows the live map in the system browser. For the shipped page, Open starts a QTcpServer on a
 * free loopback port and sends the browser to a URL under a random token; Serve takes one request
 * per connection and Answer replies with the compiled-in page files or, at "position", the last
 * point RunScript parsed. Each request under the token renews the contact clock that IsOpen reads;
 * Close drops server, token and position. Any other URL goes straight to the opener.
 */
#include "platform/qt/qt_live_map.h"

#include <QDesktopServices>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>

#include "platform/qt/qt_convert.h"

// The page lives in this library; a static library's resources are registered by hand.
static void InitLiveMapResources() {
  Q_INIT_RESOURCE(livemap);
}

namespace norvane {

void InitLiveMapPage() {
  InitLiveMapResources();
}

namespace {

constexpr qint64 kQuietMs = 30000;     // no poll for this long: the page is gone
constexpr int kMaxRequestHead = 8192;  // a request head longer than this is dropped
constexpr int kRequestTimeoutMs = 5000;

// Every reply carries an exact Content-Length and Connection: close, to match Serve, which hangs
// up after one answer.
QByteArray Reply(const QByteArray& status, const QByteArray& type, const QByteArray& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n" + body;
}

QByteArray ContentType(const QString& name) {
  if (name.endsWith(".html")) return "text/html; charset=utf-8";
  if (name.endsWith(".js")) return "text/javascript; charset=utf-8";
  if (name.endsWith(".css")) return "text/css; charset=utf-8";
  if (name.endsWith(".png")) return "image/png";
  return "application/octet-stream";
}

}  // namespace

UrlOpener DesktopOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// The count must be 4 and the fourth item must be ')', so a missing parenthesis or a fourth number
// fails; "javascript:setposition(1.5,2,3)" yields {1.5, 2, 3}.
std::optional<std::array<double, 3>> ReadSetPosition(const std::string& script) {
  std::array<double, 3> p{};
  char end = 0;
  if (std::sscanf(script.c_str(), "javascript:setposition(%lf,%lf,%lf%c", &p[0], &p[1], &p[2], &end) == 4 && end == ')')
    return p;
  return std::nullopt;
}

QtLiveMap::QtLiveMap(UrlOpener opener) : opener_(std::move(opener)) {
  InitLiveMapPage();
}

QtLiveMap::~QtLiveMap() = default;

bool QtLiveMap::Open(const std::string& url) {
  Close();
  if (url.empty()) return false;
  const QString shipped = QString::fromLatin1(kShippedLiveMapPage);
  const QString asked = ToQt(url);
  if (!asked.startsWith(shipped)) {  // the user's own page: the browser shows it as it is
    browserUrl_ = QUrl(asked);
    return opener_(browserUrl_);
  }
  server_ = std::make_unique<QTcpServer>();
  if (!server_->listen(QHostAddress::LocalHost, 0)) {
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
  });
  const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
  // Each 64-bit value is written as 16 hex digits with leading zeros, so the token is always 32
  // characters.
  token_ = QByteArray::number(a, 16).rightJustified(16, '0') + QByteArray::number(b, 16).rightJustified(16, '0');
  QUrl page(
      QStringLiteral("http://127.0.0.1:%1/%2/g1.html").arg(server_->serverPort()).arg(QString::fromLatin1(token_)));
  // The query of the asked URL carries over to the served page, with follow=position added.
  QUrlQuery query(QUrl(asked).query());
  query.addQueryItem(QStringLiteral("follow"), QStringLiteral("position"));
  page.setQuery(query);
  browserUrl_ = page;
  position_.reset();
  // The clock starts at open, so IsOpen is true during the first kQuietMs, before the page has
  // polled.
  lastContact_.start();
  if (!opener_(page)) {
    Close();
    return false;
  }
  return true;
}

// Without a server, for instance for the user's own page, positions are dropped, as are scripts
// other than setposition.
void QtLiveMap::RunScript(const std::string& script) {
  if (!server_) return;
  if (auto p = ReadSetPosition(script)) position_ = p;
}

void QtLiveMap::Close() {
  server_.reset();  // its sockets are its children and go with it
  token_.clear();
  position_.reset();
}

bool QtLiveMap::IsOpen() const {
  // A server alone is not enough: once the page has not asked for kQuietMs, it counts as closed.
  return server_ && lastContact_.isValid() && lastContact_.elapsed() < kQuietMs;
}

void QtLiveMap::Serve(QTcpSocket* socket) {
  // one request per connection; a peer that says too much or too little is dropped
  auto buffer = std::make_shared<QByteArray>();
  // The timer is the socket's child, so it dies with it; otherwise a peer that has not finished
  // within 5 s is cut off.
  QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
    buffer->append(socket->readAll());
    // Only the head up to the blank line is used; until it arrives, bytes pile up to at most
    // kMaxRequestHead.
    const qsizetype end = buffer->indexOf("\r\n\r\n");
    if (end < 0) {
      if (buffer->size() > kMaxRequestHead) socket->abort();
      return;
    }
    const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    const QByteArray answer = parts.size() == 3 && parts[0] == "GET"
                                  ? Answer(parts[1])
                                  : Reply("405 Method Not Allowed", "text/plain", "GET only\n");
    socket->write(answer);
    socket->disconnectFromHost();
  });
}

QByteArray QtLiveMap::Answer(const QByteArray& target) {
  const QByteArray prefix = "/" + token_ + "/";
  // An empty token would make the prefix "//", so it is rejected first.
  if (token_.isEmpty() || !target.startsWith(prefix)) return Reply("404 Not Found", "text/plain", "Not found\n");
  lastContact_.start();
  QByteArray name = target.mid(prefix.size());
  // The query is cut off, so "position?t=5" still names the position.
  if (const qsizetype q = name.indexOf('?'); q >= 0) name.truncate(q);
  if (name == "position") {
    if (!position_) return Reply("204 No Content", "application/json", "");
    char json[160];
    std::snprintf(json, sizeof json, "{\"x\":%.7f,\"y\":%.7f,\"z\":%.2f}", (*position_)[0], (*position_)[1],
                  (*position_)[2]);
    return Reply("200 OK", "application/json", json);
  }
  // only the page's own files: no way out of the page's folder
  if (name.isEmpty() || name.contains("..") || name.startsWith('/') || name.contains('\\'))
    return Reply("404 Not Found", "text/plain", "Not found\n");
  // Files come only from the ":/livemap/" resources that InitLiveMapPage registers.
  QFile file(QStringLiteral(":/livemap/") + QString::fromUtf8(name));
  if (!file.open(QIODevice::ReadOnly)) return Reply("404 Not Found", "text/plain", "Not found\n");
  return Reply("200 OK", ContentType(file.fileName()), file.readAll());
}

}  // namespace norvane
