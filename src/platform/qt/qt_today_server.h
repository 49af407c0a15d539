#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/today_protocol.h"

class QLocalSocket;
class QObject;
class QTimer;

namespace norvane {

class Clock;
class QtLocalListener;

// The Today channel (app/today_protocol.h) over a local socket in the private runtime folder:
// takes display connections of the user's own processes only, cuts their frames, answers
// announcements and requests. Holds at most kTodayMaxConnections connections (a new one pushes
// out the oldest that is not the display), drops a connection whose frame stays unfinished for
// kTodayPartialFrameTimeoutMs and one that sends a malformed frame, and listens again when its
// socket fails or its file is removed. GUI thread only: every callback runs there.
class QtTodayServer {
 public:
  // `path` is the socket's path. `clock` times unfinished frames. `buildRecord` makes a fresh
  // status record for each request that has a display to go to.
  QtTodayServer(std::string path, uint32_t mainWindowId, Clock& clock, std::function<TodayRecordBytes()> buildRecord);
  ~QtTodayServer();

  // Listens; a socket file of the user's own that nobody listens on is removed first, nothing
  // else is. False when the channel cannot be made now (Why() says why); Check tries again.
  bool Listen();
  // Drops connections whose frame has waited too long, and listens again when the socket failed
  // or its file went. A timer of its own calls it every second once Listen was called; tests
  // call it after moving their clock.
  void Check();

  bool Listening() const;
  const std::string& Why() const { return why_; }
  const TodayFeed& Feed() const { return feed_; }
  int Connections() const { return int(connections_.size()); }
  // Connections closed unread because another user's process made them.
  int Refused() const;

  // Told when the channel is lost or made again (a sentence for the user).
  std::function<void(const std::string&)> onNote;

 private:
  struct Connection {
    QLocalSocket* socket = nullptr;
    TodayFrameReader reader;
  };
  void Accept(QLocalSocket* socket);
  void Read(int id);
  void Drop(int id);

  std::string path_;
  Clock& clock_;
  std::function<TodayRecordBytes()> buildRecord_;
  TodayFeed feed_;
  std::unique_ptr<QtLocalListener> listener_;
  std::unique_ptr<QObject> sockets_;  // parent of the connections
  std::unique_ptr<QTimer> check_;
  std::map<int, Connection> connections_;  // by id, which grows: the first is the oldest
  int nextId_ = 1;
  std::string why_;
  bool lastListened_ = true;
};

}  // namespace norvane
