#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "app/today_protocol.h"

class QLocalServer;
class QLocalSocket;

namespace norvane {

// The Today channel (app/today_protocol.h) over a local socket: takes display connections,
// cuts their frames, answers announcements and requests on the GUI thread. A connection that
// sends a malformed frame is dropped.
class QtTodayServer {
 public:
  // `buildRecord` makes a fresh status record; it runs on the GUI thread for each request that
  // has a display to go to.
  QtTodayServer(QString name, uint32_t mainWindowId, std::function<TodayRecordBytes()> buildRecord);
  ~QtTodayServer();

  // Listens; a socket of that name left behind is removed first (the single-instance claim made
  // this program the only one of its program directory). False when the channel cannot be made.
  bool Listen();
  const TodayFeed& Feed() const { return feed_; }
  int Connections() const { return int(connections_.size()); }

 private:
  struct Connection {
    QLocalSocket* socket = nullptr;
    TodayFrameReader reader;
  };
  void Accept();
  void Read(int id);

  QString name_;
  std::function<TodayRecordBytes()> buildRecord_;
  TodayFeed feed_;
  std::unique_ptr<QLocalServer> server_;
  std::map<int, Connection> connections_;
  int nextId_ = 1;
};

}  // namespace norvane
